// A sheet of what the eleven data-driven mobiles put in the air and on the ground, drawn by their
// sprites from the package: a row per mobile with the mobile, its three weapons in flight (real
// shells flown by the match rules, with their trails, ribbons and lights) and its three flames at
// three ages; a last row with Vovo's mines in their three states, the crawling mine, a crystal,
// the ZOraz satellite and the Davara ion. Saved as shells_classic.png for a person to look at.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/effect_entry.hpp"
#include "app/placed_mark.hpp"
#include "art/classic_sprite.hpp"
#include "art/mobile_looks.hpp"
#include "classic_kinds.hpp"
#include "engine/painter.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/gelo_effects.hpp"
#include "mobiles/mobiles.hpp"
#include "pose_sheet.hpp"
#include "rules/match.hpp"
#include "rules/satellite_record.hpp"
#include "rules/weapon_rules.hpp"

namespace shells_classic_screenshot_test {
namespace {

using engine::Vec2;

constexpr float ROW = 118.0f;
constexpr float SHOT_X[] = {250.0f, 470.0f, 690.0f};
constexpr float FLAME_X[] = {900.0f, 1030.0f, 1170.0f};
constexpr double FLAME_AGE[] = {0.1, 0.3, 0.55};

// The shells of one shot, flown by the rules until they are well on their way (for ZOraz and
// Davara until their children are out, when they come within the flight).
std::vector<ShellState> shells_in_flight(int64_t vehicle, int64_t weapon) {
  Match match;
  if (!match.start(vehicle, 1, 30 + vehicle, "davidi_town_a", "original", nullptr, {}, {}, {}, Match::PLAYER)) return {};
  for (ActorState& actor : match.actors) actor.hp = actor.max_hp = 1000000;
  const bool right = match.actors[1].pos.x > match.actors[0].pos.x;
  if (!match.fire(right ? 62.0 : 118.0, 66.0, weapon)) return {};
  const bool wants_child = (vehicle == 10 || vehicle == 15) && weapon < 2;
  std::vector<ShellState> best;
  for (int tick = 0; tick < 600 && match.phase == Match::PHASE_FLIGHT; ++tick) {
    match.tick(Match::STEP);
    std::vector<ShellState> launched;
    bool child = false;
    int64_t longest = 0;
    for (const ShellState& shell : match.projectiles) {
      if (!shell.launched || shell.beacon) continue;
      launched.push_back(shell);
      child = child || shell.child;
      longest = std::max(longest, shell.flight_ticks);
    }
    if (launched.empty()) continue;
    if (child && wants_child && longest >= 6) return launched;
    if (best.empty() && longest >= 14) best = launched;
    if (!best.empty() && !wants_child) return best;
  }
  return best;
}

// The draw point of a shot: the newest launched shell's.
Vec2 lead(const std::vector<ShellState>& shells) {
  Vec2 sum;
  for (const ShellState& shell : shells) sum = sum + shell.hit_pos;
  return sum * (1.0f / static_cast<float>(shells.size()));
}

struct Sheet {
  std::map<int64_t, std::unique_ptr<ClassicSprite>> sprites;
  std::map<int64_t, std::vector<std::vector<ShellState>>> shots;
};

void draw_row(engine::Canvas& view, const Sheet& sheet, int64_t vehicle, float y) {
  ClassicSprite& sprite = *sheet.sprites.at(vehicle);
  for (int64_t weapon = 0; weapon < 3; ++weapon) {
    const std::vector<ShellState>& shells = sheet.shots.at(vehicle)[static_cast<size_t>(weapon)];
    if (shells.empty()) continue;
    const Vec2 offset = Vec2(SHOT_X[weapon], y) - lead(shells);
    for (ShellState shell : shells) {
      shell.draw_fraction = 1.0;
      sprite.draw_projectile(view, shell, WeaponRules{}, offset);
    }
  }
  for (int64_t weapon = 0; weapon < 3; ++weapon) {
    EffectEntry effect;
    effect.weapon = weapon;
    effect.vehicle = vehicle;
    effect.pos = {FLAME_X[weapon], y + 10.0f};
    effect.age = FLAME_AGE[weapon];
    effect.primary_angle = 40;
    effect.secondary_angle = 200;
    sprite.draw_effect(view, effect, {});
  }
}

void draw_marks(engine::Canvas& view, const Sheet& sheet, float y) {
  std::vector<PlacedMark> marks;
  float x = 120.0f;
  for (const char* state : {"normal", "active", "move"}) {
    MineRecord mine;
    mine.pos = {x, y + 20.0f};
    mine.state = state;
    mine.state_age = 0.2;
    marks.emplace_back(mine);
    x += 90.0f;
  }
  MineRecord crawler;
  crawler.pos = {x, y + 20.0f};
  crawler.crawl = true;
  crawler.state = "move";
  marks.emplace_back(crawler);
  marks.emplace_back(CrystalMark{{x + 110.0f, y + 10.0f}, true});
  sheet.sprites.at(7)->draw_placed(view, marks, {}, {});

  SatelliteRecord zoraz;
  zoraz.pos = zoraz.previous_pos = {0, 0};
  zoraz.idle_tick = 5;
  sheet.sprites.at(10)->draw_satellite(view, zoraz, {800.0f, y}, 1.0);
  SatelliteRecord ion = zoraz;
  ion.kind = "davara";
  sheet.sprites.at(15)->draw_satellite(view, ion, {1000.0f, y}, 1.0);
}

TEST(ShellsClassic, HeadlessSheetOfTheShellsFlamesAndMarksOfTheElevenMobiles) {
  engine::Window::Options options;
  options.vsync = false;
  auto window = engine::Window::create(options);
  if (window == nullptr) GTEST_SKIP() << "no renderer available";
  engine::SceneTree tree(std::move(window));
  tree.set_clear_color(engine::Color::hex(0x6f94bd));
  classic_shot_timing::prewarm();
  gelo_effects::warmup();

  Sheet sheet;
  BattleArtService::SpriteMap bodies;
  for (const int64_t id : CLASSIC_VEHICLES) {
    auto sprite = std::make_unique<ClassicSprite>();
    sprite->setup(MobileLooks().look(id).kind);
    sheet.sprites.emplace(id, std::move(sprite));
    auto body = std::make_unique<ClassicSprite>();
    body->setup(MobileLooks().look(id).kind);
    body->rear = mobiles::definition(id).rear;
    bodies.emplace(id, std::move(body));
    for (int64_t weapon = 0; weapon < 3; ++weapon) {
      sheet.shots[id].push_back(shells_in_flight(id, weapon));
      EXPECT_FALSE(sheet.shots[id].back().empty()) << "vehicle " << id << " weapon " << weapon;
    }
  }

  // The mobiles, a label each, and one painter for the shells and their glow passes.
  std::vector<figure_sheet::Figure> figures;
  const std::vector<pose_sheet::Pose>& poses = pose_sheet::poses();
  float y = 60.0f;
  std::vector<figure_sheet::Figure> labels;
  for (const int64_t id : CLASSIC_VEHICLES) {
    labels.push_back(pose_sheet::label(Vec2(8.0f, y - 38.0f), mobiles::definition(id).name));
    figures.push_back({Vec2(70.0f, y + 24.0f), [&, id](engine::Canvas& view, Vec2 place) {
                         auto match = pose_sheet::match_of(id, 1, poses[0]);
                         BattleArt art;
                         art.bind_sprites(bodies);
                         art.reset(match->actors);
                         art.tick(*match, 0.3, false, 0, false, 0);
                         ActorContext context;
                         context.atlas = bodies.at(id).get();
                         context.elapsed = 0.3;
                         art.draw_actor(view, *match, 0, place - match->actors[0].pos, context);
                       }});
    const float row_y = y;
    figures.push_back({Vec2(0.0f, row_y), [&sheet, id](engine::Canvas& view, Vec2 place) {
                         ClassicSprite& sprite = *sheet.sprites.at(id);
                         sprite.begin_projectiles(view);
                         draw_row(view, sheet, id, place.y);
                       }});
    y += ROW;
  }
  labels.push_back(pose_sheet::label(Vec2(8.0f, y - 38.0f), "Mines, crystal, satellite, ion"));
  figures.push_back({Vec2(0.0f, y), [&sheet](engine::Canvas& view, Vec2 place) {
                       sheet.sprites.at(15)->begin_satellites(view);
                       draw_marks(view, sheet, place.y);
                     }});
  y += ROW * 0.7f;
  figures.insert(figures.end(), labels.begin(), labels.end());
  const auto picture = figure_sheet::render(tree, figures, static_cast<int>(y), ROW);
  ASSERT_TRUE(picture);
  ASSERT_TRUE(picture->save_png(std::filesystem::absolute("shells_classic.png")));
}

}  // namespace

}  // namespace shells_classic_screenshot_test
