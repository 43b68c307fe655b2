// Weather in a battle of the real main node on the plain services. A headless match of forty
// turns with every weather draws every frame without an error line; and a picture of four
// battle frames, weather_battle.png in the working folder, shows the columns, Orvath in its
// three states with its label, a strike's beam, a bolt, the sparks, shell marks and crater
// debris, so a person can look at them.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_services.hpp"
#include "app/windowed_game_fixture.hpp"
#include "art/client_weather_assets.hpp"
#include "art/weather_art.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/image.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_tree.hpp"
#include "mobiles/razaz_effect.hpp"
#include "rules/actor_state.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"
#include "temp_dir.hpp"

namespace weather_battle_test {
namespace {

using engine::Vec2;

// The long match runs at 30 steps a second; the picture tests below step at 60.
constexpr double FRAME = 1.0 / 30.0;

// Blocks until the computer player's search has finished or none is running, sleeping so that the
// search can go on meanwhile. A null game returns at once, and the wait ends after 30 s so that a
// stuck search cannot hang the test run.
void wait_for_search(Game* game) {
  if (game == nullptr) return;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (game->cpu.searching() && !game->cpu.search_finished() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Starts a match on the room's default map with every weather; nobody can lose.
void start_weather_match(Game& g, int64_t seed) {
  // The seeds and the weather are set before the match starts, so that whatever the start draws
  // from them repeats from run to run. The hit points are raised afterwards, on the actors of the
  // running match, and together with their maximum so that hp never exceeds it.
  g.show_menu();
  g.room_rng.seed(3);
  g.impact_rng.seed(4);
  g.match_seed = seed;
  g.set_weather("all");
  g.opening = Match::PLAYER;
  g.start_match();
  for (ActorState& actor : g.model.actors) actor.hp = actor.max_hp = 1000000;
}

// The cast to a reference throws std::bad_cast if the game runs on another kind of weather art,
// which ends the test at once instead of reading the wrong type.
WeatherArt& weather_of(Game& g) { return dynamic_cast<WeatherArt&>(*g.weather_art); }

bool draws_texture(const std::vector<engine::DrawCommand>& commands, uint64_t texture) {
  for (const auto& c : commands) {
    if (c.texture == texture) return true;
  }
  return false;
}

// What forty turns showed, frame by frame.
struct Seen {
  // The two counters are compared at the end: they are equal only if Orvath was drawn in each
  // frame. The sets collect kinds, so repeats do not matter.
  int frames = 0;
  int frames_with_orvath = 0;
  std::set<std::string> columns, beams;
  bool debris = false;
};

class WeatherBattle : public ::testing::Test {
 protected:
  // The data folder is redirected before the Os and the game exist, so neither can pick up the
  // user's own folder while being built.
  void SetUp() override {
    data_ = unique_temp_dir("skv-weather-battle");
    std::filesystem::remove_all(data_);
    ::setenv("XDG_DATA_HOME", data_.string().c_str(), 1);
    os_ = std::make_unique<engine::Os>(engine::Os({}, {"pc", "linux"}));
    audio_ = std::make_unique<engine::Audio>();
    auto canvas = std::make_unique<engine::RecordingCanvas>();
    // The tree takes ownership of the canvas and of the game. The two raw pointers kept here are
    // valid only until the tree is reset.
    recording_ = canvas.get();
    tree_ = std::make_unique<engine::SceneTree>(std::move(canvas));
    game_ = &static_cast<Game&>(tree_->set_root(std::make_unique<Game>(*os_, plain_services(), *audio_)));
  }
  void TearDown() override {
    // The search belongs to the game, so it has to end before the tree destroys it. The tree goes
    // before the audio and the Os because the game was built with references to both, and the
    // folder goes last.
    wait_for_search(game_);
    tree_.reset();
    audio_.reset();
    os_.reset();
    std::filesystem::remove_all(data_);
  }

  // Advances one frame, then reads the commands that this frame recorded along with the state of
  // the model and the art. Short-lived beams and particles would be missed if the frames were
  // sampled less often.
  void step(Seen& seen, uint64_t orvath_body) {
    tree_->step(FRAME);
    seen.frames += 1;
    seen.frames_with_orvath += draws_texture(recording_->commands(), orvath_body) ? 1 : 0;
    const WeatherArt& art = weather_of(*game_);
    for (const WeatherColumn& column : game_->model.weather.columns) seen.columns.insert(column.type);
    for (const WeatherBeam& beam : art.beams) seen.beams.insert(beam.kind);
    seen.debris = seen.debris || !art.particles.empty();
  }

  std::filesystem::path data_;
  std::unique_ptr<engine::Os> os_;
  std::unique_ptr<engine::Audio> audio_;
  std::unique_ptr<engine::SceneTree> tree_;
  engine::RecordingCanvas* recording_ = nullptr;
  Game* game_ = nullptr;
};

TEST_F(WeatherBattle, FortyTurnsWithEveryWeatherDrawEveryFrameWithoutAnErrorLine) {
  Game& g = *game_;
  const auto body = ClientWeatherAssets::texture("OrvathBody");
  ASSERT_TRUE(body);
  ::testing::internal::CaptureStderr();
  start_weather_match(g, 0);
  Seen seen;
  while (g.model.total_turns <= 40 && g.model.phase != Match::PHASE_FINISHED) {
    if (g.model.phase == Match::PHASE_AIM) {
      // The power varies from turn to turn within 55 to 84: turn 1 gives 62, and turn 5 gives 55 +
      // 35 % 30 = 60. Since 7 and 30 share no factor, a power repeats only after 30 turns.
      const double power = 55.0 + static_cast<double>((g.model.total_turns * 7) % 30);
      EXPECT_TRUE(g.model.fire(45.0, power, 0));
    }
    const int64_t turn = g.model.total_turns;
    // Steps until the turn number moves on. The limit of 3000 frames is 100 s of game time, so one
    // pass cannot run forever on a turn that does not end.
    for (int frame = 0; frame < 3000 && g.model.total_turns == turn && g.model.phase != Match::PHASE_FINISHED; ++frame) {
      step(seen, body->id());
    }
    // Frames pass far faster than real time here, so without this wait many of them could go by
    // while the computer is still thinking.
    wait_for_search(game_);
  }
  // Capturing ends before the checks, so their own messages reach the terminal. It began before
  // the match started, so errors from the start are included.
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_GT(g.model.total_turns, 40);
  EXPECT_EQ(errors.find("[error]"), std::string::npos) << errors;
  EXPECT_EQ(seen.frames_with_orvath, seen.frames);
  EXPECT_EQ(seen.columns, (std::set<std::string>{"force", "tornado", "electricity"}));
  EXPECT_TRUE(seen.beams.contains("orvath"));
  // Either kind of bolt will do, since which one turns up depends on how the match goes.
  EXPECT_TRUE(seen.beams.contains("mobile_rorurizuz") || seen.beams.contains("rorurizuz"));
  EXPECT_TRUE(seen.debris);
  std::printf("frames %d, beams seen %zu\n", seen.frames, seen.beams.size());
}

// Four frames of one battle, each with the game paused at its moment.
class WeatherBattleShots : public WindowedGameFixture {
 protected:
  void SetUp() override {
    if (!open({.data_prefix = "skv-weather-shots"})) GTEST_SKIP() << "no renderer available";
  }
  void TearDown() override {
    wait_for_search(game_);
    WindowedGameFixture::TearDown();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) tree_->step(1.0 / 60.0);
  }
  // The world point under a point of the screen.
  Vec2 world(Vec2 screen) const { return screen - game_->screen_offset(); }
  // Keeps the column under the screen point and takes the height from the terrain, so an effect
  // placed here sits on the surface even where a crater has lowered it.
  Vec2 ground(float screen_x) const {
    const Vec2 at = world({screen_x, 0});
    return {at.x, static_cast<float>(game_->model.terrain->surface_at(at.x, 0.0))};
  }
  // Puts the event at the end of the model's queue and has the game consume the queue at once, so
  // an effect can be staged without playing the shot that would cause it.
  void send(MatchEvent event) {
    game_->model.events.push_back(std::move(event));
    game_->consume_events();
  }
  // The pause holds the battle still during the step that draws the frame. If no frame can be
  // read, the result is an empty image, which the width check in the test then rejects.
  engine::Image picture() {
    game_->paused = true;
    tree_->step(1.0 / 60.0);
    std::optional<engine::Image> shot = tree_->read_frame();
    game_->paused = false;
    return shot ? std::move(*shot) : engine::Image();
  }
  // Orvath hovers far above the ground; for the picture it comes down into the view.
  void place_orvath(Vec2 screen) {
    // All three positions get the same point; with a differing previous position, drawing that
    // blends between the two would show Orvath on its way.
    Orvath& o = game_->model.weather.orvath;
    o.pos = o.display_pos = o.previous_display_pos = world(screen);
  }
  void column(const char* type, float screen_x, int64_t width) {
    WeatherColumn c;
    // Ids count up from 900 with the number of columns, so columns added one after another differ.
    // The count starts again once the list is cleared.
    c.id = 900 + static_cast<int64_t>(game_->model.weather.columns.size());
    c.type = type;
    c.x = static_cast<int64_t>(world({screen_x, 0}).x);
    c.native_width = width;
    // The scale is relative to a width of 128: a column 110 wide gets about 0.86.
    c.scale = static_cast<double>(width) / 128.0;
    game_->model.weather.columns.push_back(c);
  }
  void sparks(Vec2 from, Vec2 to, bool electric) {
    engine::List samples;
    // Both ends are included, which gives 25 points. Each adds four integers to one flat list, 100
    // in all, so a reader of the list must take them in groups of four.
    for (int i = 0; i <= 24; ++i) {
      const Vec2 p = from + (to - from) * (static_cast<float>(i) / 24.0f);
      for (const int64_t v : {static_cast<int64_t>(p.x), static_cast<int64_t>(p.y), int64_t{100},
                              int64_t{electric ? 1 : 0}}) {
        samples.emplace_back(v);
      }
    }
    send(match_event::make("roza_spark_samples", {{"tick", game_->model.spark_tick}, {"samples", samples}}));
  }
  void sweep(Vec2 from, Vec2 to, bool first) {
    const auto pair = [](Vec2 p) {
      return engine::List{static_cast<int64_t>(p.x), static_cast<int64_t>(p.y)};
    };
    // Calls share one key, so a sweep with first unset can carry on the earlier one. The test
    // starts the second stretch where the first ended.
    send(match_event::make("serpo_spark_sweep", {{"tick", game_->model.spark_tick},
                                                 {"key", "7:0"},
                                                 {"first", first},
                                                 {"from", pair(from)},
                                                 {"to", pair(to)}}));
  }
  // As the rules strike: Orvath turns to the target and fires from 50 px out.
  void strike(Vec2 target, int64_t removed) {
    Orvath& o = game_->model.weather.orvath;
    const Vec2 delta = target - o.pos;
    o.native_angle = razaz_effect::target_angle({static_cast<int32_t>(delta.x), static_cast<int32_t>(delta.y)});
    // Dividing by the length makes the offset exactly 50 long: a target 300 across and 400 down is
    // 500 away, so the beam starts at (30, 40) from Orvath. The target must not be Orvath's own
    // position, where the length is 0.
    const Vec2 from = o.pos + delta * (50.0f / std::hypot(delta.x, delta.y));
    send(match_event::make("orvath", {{"native", true},
                                      {"from", from},
                                      {"position", target},
                                      {"level", o.level},
                                      {"ttl", 1.0},
                                      {"period", int64_t{800}},
                                      {"rgb", int64_t{0x00C040}},
                                      {"native_angle", o.native_angle},
                                      {"removed", removed},
                                      {"contact", true}}));
  }
};

TEST_F(WeatherBattleShots, ColumnsOrvathBeamsSparksMarksAndDebris) {
  Game& g = *game_;
  start_weather_match(g, 12);
  frames(2);
  // The columns that came with the match are dropped so that only the ones placed by hand appear,
  // at known places.
  g.model.weather.columns.clear();
  // Under manual control the camera stays put, so the screen points used below keep meaning the
  // same world points.
  g.rig->manual = true;
  Orvath& orvath = g.model.weather.orvath;
  // Kept for the fourth picture, because the shot fired for the third may move the view.
  const Vec2 camera = g.rig->position;
  place_orvath({640, 170});
  frames(2);
  std::vector<engine::Image> shots;

  // 1: "normal", the three columns, crater debris in flight, a Serpo spray.
  orvath.active = false;
  column("force", 230, 110);
  column("tornado", 1060, 120);
  column("electricity", 420, 100);
  frames(20);
  send(match_event::make("explosion", {{"position", ground(820)}, {"removed", int64_t{520}}, {"angle", 1.5707963}}));
  sweep(world({700, 300}), world({760, 330}), true);
  frames(4);
  // Starts at (760, 330), where the first sweep ended, and is not marked as first, so the two form
  // one trail.
  sweep(world({760, 330}), world({830, 350}), false);
  frames(4);
  shots.push_back(picture());

  // 2: "active" with a strike's beam on a blast and its debris.
  orvath.active = true;
  frames(6);
  strike(ground(900), 400);
  // Eight frames are about 0.13 s, well within the beam's ttl of 1.0, so it is still there when
  // the picture is taken.
  frames(8);
  shots.push_back(picture());

  // 3: "fire", a Rorurizuz bolt, Roza sparks and the marks of a charged shell.
  g.model.weather.columns.clear();
  column("force", 300, 100);
  orvath.state = "fire";
  orvath.state_tick = 4;
  send(match_event::make("mobile_rorurizuz", {{"position", ground(1000)}, {"direction", int64_t{0}}, {"ttl", 0.5}}));
  sparks(world({520, 260}), world({640, 380}), true);
  sparks(world({560, 240}), world({700, 330}), true);
  frames(3);
  ASSERT_TRUE(g.model.fire(55.0, 70.0, 0));
  // Waits up to 5 s of game time for the shell to appear, since firing does not put it in flight
  // at once. Ten more frames carry it away from the launcher.
  for (int i = 0; i < 300 && g.model.projectiles.empty(); ++i) frames(1);
  frames(10);
  for (ShellState& shell : g.model.projectiles) shell.influenced = {"force", "electricity"};
  // The frames since the first setting may have moved Orvath's state on, so it is set again just
  // before the picture.
  orvath.state = "fire";
  orvath.state_tick = 6;
  shots.push_back(picture());

  // 4: the lightning that strikes an electric shell's impact, and a leaning bolt.
  for (int i = 0; i < 600 && g.model.phase != Match::PHASE_AIM; ++i) frames(1);
  wait_for_search(game_);
  // The shot has now played out, so the manual flag, the camera and Orvath's place are restored
  // before new screen points are turned into world points.
  g.rig->manual = true;
  g.rig->position = camera;
  place_orvath({760, 150});
  frames(2);
  const Vec2 struck = ground(640);
  // The top shares its x with the struck point, which makes this bolt vertical; the other one
  // leans through its direction of -1.
  send(match_event::make("rorurizuz", {{"position", struck}, {"top", Vec2{struck.x, 0}}, {"removed", int64_t{240}}}));
  send(match_event::make("mobile_rorurizuz", {{"position", ground(300)}, {"direction", int64_t{-1}}, {"ttl", 0.5}}));
  frames(5);
  shots.push_back(picture());

  engine::Image sheet(2560, 1600);
  for (size_t i = 0; i < shots.size(); ++i) {
    ASSERT_EQ(shots[i].width(), 1280);
    // Fills a grid of two by two, row by row: picture 3 has index 2 and goes to (0, 800), picture
    // 4 to (1280, 800).
    const int ox = static_cast<int>(i % 2) * 1280, oy = static_cast<int>(i / 2) * 800;
    for (int y = 0; y < 800; ++y) {
      for (int x = 0; x < 1280; ++x) sheet.set_pixel(ox + x, oy + y, shots[i].pixel(x, y));
    }
  }
  ASSERT_TRUE(sheet.save_png(std::filesystem::absolute("weather_battle.png")));
}

}  // namespace

}  // namespace weather_battle_test
