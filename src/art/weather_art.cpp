/*
 * Turns match events into beams, debris, sparks and sounds, and draws them with the weather
 * columns and the orvath. The react method adds to the lists, tick ages and prunes them, and the
 * draw methods read them. Sparks follow the match's spark tick, while the rest age in seconds. A
 * reset belongs before each new map, and the orvath stays hidden until a tick has followed it.
 */
#include "art/weather_art.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/ui.hpp"
#include "art/client_weather_assets.hpp"
#include "engine/core/files.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_cache.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/vehicle_ids.hpp"
#include "rules/map_definition.hpp"
#include "rules/maps.hpp"
#include "rules/match.hpp"
#include "rules/match_event.hpp"
#include "rules/terrain.hpp"

namespace {

using namespace vehicle_ids;

using engine::Vec2;

constexpr double WEATHER_STEP = 0.05;
constexpr engine::Color LABEL_COLOR = engine::Color::hex(0x9cff8a);
constexpr std::string_view WEATHER_PACKAGE_PREFIX = "assets/";
constexpr float MARK_SIZE = 40.0f;
constexpr float FORCE_MARK_SIZE = 16.0f;
constexpr float FORCE_JITTER = 12.0f;
constexpr double LIGHTNING_WIDTH = 48.0;
constexpr double STRIP_WIDTH = 64.0;
constexpr double STRIP_HEIGHT = 256.0;

// Stands in for an empty path, which differs from a missing file: that one gives null. The stream
// is made once and shared, and is itself null if it could not be built.
Sound::SoundRef weather_silence() {
  static const Sound::SoundRef empty = [] {
    std::optional<engine::AudioStream> made = engine::AudioStream::from_samples({}, 1, 22050);
    return made ? std::make_shared<const engine::AudioStream>(std::move(*made)) : Sound::SoundRef{};
  }();
  return empty;
}

// Ages each entry before testing it, and walks backwards so that erasing one does not make the
// loop skip another.
template <class T>
void age_and_drop(std::vector<T>& list, double seconds, auto gone) {
  for (size_t i = list.size(); i-- > 0;) {
    list[i].age += seconds;
    if (gone(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool influenced_by(const ShellState& shell, std::string_view kind) {
  return std::find(shell.influenced.begin(), shell.influenced.end(), kind) != shell.influenced.end();
}

engine::Rect2 centred(Vec2 at, float size) { return {at.x - size / 2.0f, at.y - size / 2.0f, size, size}; }

}  // namespace

// The electric particle copies the force particle, and members are initialised in declaration
// order, so force_particle must stay declared ahead of it.
WeatherArt::WeatherArt()
    : noise(NOISE_SEED),
      rorurizuz(ClientWeatherAssets::texture("Rorurizuz")),
      force_particle(ClientWeatherAssets::texture("CrashTexture")),
      electric_particle(force_particle) {
  sounds["wind"] = load_sound(WIND_SOUND);
  sounds["rorurizuz"] = load_sound(RORURIZUZ_SOUND);
  classic_shot_timing::prewarm();
  sounds["orvath_native"] =
      load_sound(classic_shot_timing::stream(ORVATH_SOUND_VEHICLE, ORVATH_SOUND_WEAPON, "blast"));
}

WeatherArt::~WeatherArt() = default;

Sound::SoundRef WeatherArt::load_sound(std::string_view path) {
  if (path.empty()) return weather_silence();
  // The prefix is optional: "assets/x.wav" and "x.wav" lead to the same file.
  if (path.starts_with(WEATHER_PACKAGE_PREFIX)) path.remove_prefix(WEATHER_PACKAGE_PREFIX.size());
  const std::optional<std::filesystem::path> file = engine::files::resolve_package_path(path);
  if (!file || !engine::files::is_regular_file(*file)) return nullptr;
  std::optional<engine::AudioStream> stream = engine::AudioStream::load(*file);
  return stream ? std::make_shared<const engine::AudioStream>(std::move(*stream)) : nullptr;
}

std::string_view WeatherArt::name_of(std::string_view kind) {
  for (const auto& [type, name] : NAMES) {
    if (type == kind) return name;
  }
  return {};
}

engine::Rect2 WeatherArt::shell_mark_region(std::string_view kind, int64_t frame) {
  // The second modulo brings negative frames into range: -1 becomes column 7, and 9 becomes column
  // 1.
  const int64_t column = ((frame % 8) + 8) % 8;
  return {static_cast<float>(column * 32), kind == "force" ? 64.0f : 96.0f, 32.0f, 32.0f};
}

// Drops all that belongs to the previous map before reading the new one. Either early return
// leaves ground null with no frames, and then debris throws nothing and draw_particles draws
// nothing. The clock, the noise generator and the loaded sounds carry over.
void WeatherArt::reset(const MapDefinition& map) {
  clear_beams();
  native_orvath_art.clear();
  particles.clear();
  column_age.clear();
  orvath_position.reset();
  ground.reset();
  ground_frames = 0;
  ground_pivot = {24.0f, 24.0f};
  if (map.empty()) return;
  const std::string sheet = maps::path(map, "particle");
  if (sheet.empty() || !maps::is_packaged(sheet)) return;
  ground = engine::TextureCache::shared().load(maps::package_file(sheet));
  ground_frames = map.particle_frames;
  ground_pivot = map.particle_pivot;
}

// Unknown event types are ignored. With a null sound the visuals are still made and just the
// playing is skipped.
void WeatherArt::react(const MatchEvent& event, const Match& match, Sound* sound) {
  const std::string& type = event.type;
  if (type == "roza_spark_samples") {
    roza_sparks.accept(event);
  } else if (type == "serpo_spark_sweep") {
    serpo_sparks.accept(event);
  } else if (type == "explosion") {
    debris(event["position"].as_vec2(), event["removed"].as_int(0), event["angle"].as_real(std::numbers::pi / 2.0),
           match);
  } else if (type == "mobile_rorurizuz") {
    WeatherBeam bolt;
    bolt.kind = type;
    // Without a ttl in the event the beam keeps its own default.
    if (event.has("ttl")) bolt.ttl = event["ttl"].as_real();
    bolt.position = event["position"].as_vec2();
    bolt.direction = event["direction"].as_int();
    // The whole set of keys travels with the bolt, so rorurizuz_beam_art can read it when drawing.
    bolt.event = event.keys;
    beams.push_back(std::move(bolt));
  } else if (type == "orvath") {
    strike_beam(event);
    const Vec2 from = event["from"].as_vec2(), to = event["position"].as_vec2();
    // The debris is thrown along the beam's own direction, from its source to the hit.
    debris(to, event["removed"].as_int(0), std::atan2(to.y - from.y, to.x - from.x), match);
    // An event that does not mention contact counts as a hit and is heard.
    if (event["contact"].as_bool(true) && sound != nullptr) sound->play("explosion", sounds["orvath_native"]);
  } else if (type == "rorurizuz") {
    lightning(event);
    // y grows downwards, so minus a quarter turn throws the debris up.
    debris(event["position"].as_vec2(), event["removed"].as_int(0), -std::numbers::pi / 2.0, match);
    if (sound != nullptr) sound->play("explosion", sounds["rorurizuz"]);
  } else if (type == "weather") {
    if (event["weather"].is_string() && event["weather"].as_string() == "wind" && sound != nullptr) {
      sound->play("turn", sounds["wind"]);
    }
  }
}

void WeatherArt::strike_beam(const MatchEvent& event) {
  WeatherBeam beam;
  beam.kind = "orvath";
  beam.from = event["from"].as_vec2();
  beam.to = event["position"].as_vec2();
  beam.level = event["level"].as_int(1);
  beam.native = event["native"].as_bool(false);
  beam.ttl = event["ttl"].as_real(WeatherBeam::DEFAULT_TTL);
  beam.period = event["period"].as_int(1000);
  beam.rgb = event["rgb"].as_int(65280);
  // Set just when the event has the key, so an absent angle stays distinct from an angle of 0.
  if (event.has("native_angle")) beam.native_angle = event["native_angle"].as_int();
  beams.push_back(std::move(beam));
}

void WeatherArt::lightning(const MatchEvent& event) {
  WeatherBeam beam;
  beam.kind = "rorurizuz";
  beam.from = event["top"].as_vec2();
  beam.to = event["position"].as_vec2();
  // A random first strip keeps simultaneous bolts from flickering in step.
  beam.frame = noise.randi_range(0, 3);
  beams.push_back(std::move(beam));
}

void WeatherArt::debris(Vec2 position, int64_t removed, double angle, const Match& match) {
  // Leaves before any random number is drawn, so a hit that removes nothing does not disturb later
  // effects.
  if (!ground || ground_frames <= 0 || removed <= 0) return;
  // A sheet narrower than one cell has no cell to throw.
  if (ground_pivot.x * 2.0f <= 0.0f || static_cast<float>(ground->width()) < ground_pivot.x * 2.0f) return;
  // Wind is read once per burst; pieces in flight keep it even if the match's wind turns.
  const Vec2 wind = match.weather.wind_vector() * PARTICLE_WIND;
  // One piece for every 8 units removed, up to the cap: 100 gives 400 / 32 = 12, and fewer than 8
  // gives none.
  const int64_t count = std::min(PARTICLE_CAP, removed * 4 / 32);
  for (int64_t i = 0; i < count; ++i) {
    // The divisor narrows the cone from piece to piece: the first may go up to half a turn either
    // way from the angle, the second a quarter turn, the third a sixth. After PARTICLE_SPREAD
    // pieces the pattern starts again.
    const auto spread = static_cast<double>((i % PARTICLE_SPREAD) + 1);
    const double direction = angle + (static_cast<double>(noise.randf()) - 0.5) * (2.0 * std::numbers::pi) / spread;
    const double amount = noise.randf();
    DebrisParticle piece;
    piece.frame = noise.randi_range(0, ground_frames - 1);
    piece.spin = (static_cast<double>(noise.randf()) - 0.5) * PARTICLE_ROTATION;
    piece.growth = (static_cast<double>(noise.randf()) - 0.5) * PARTICLE_SCALE;
    piece.origin = position;
    const double reach = amount * PARTICLE_MAX_SPEED;
    piece.speed = {static_cast<float>(reach * std::cos(direction)),
                   static_cast<float>(PARTICLE_Y_SPEED + reach * std::sin(direction))};
    piece.acceleration = {wind.x, static_cast<float>(PARTICLE_Y_ACCELERATION) + wind.y};
    piece.rotation = direction;
    particles.push_back(piece);
  }
}

void WeatherArt::tick(double seconds, const Match& match) {
  roza_sparks.sync(match.spark_tick);
  serpo_sparks.sync(match.spark_tick);
  clock += seconds;
  std::map<int64_t, double> ages;
  // The map is rebuilt from the columns present now. A new column starts from 0 plus this step,
  // and one that has gone loses its age, so it would start afresh on its return.
  for (const WeatherColumn& column : match.weather.columns) ages[column.id] = column_age[column.id] + seconds;
  column_age = std::move(ages);
  // Without terrain the world has no size, so pieces vanish once 60 px below or 200 px to either
  // side of the origin.
  const Vec2 world = match.terrain ? match.terrain->world_size() : Vec2{};
  age_and_drop(particles, seconds, [&](const DebrisParticle& piece) {
    const Vec2 at = piece.position();
    // There is no limit at the top, since a piece thrown above the map can still fall back into
    // view.
    return at.y > world.y + 60.0f || at.x < -200.0f || at.x > world.x + 200.0f || piece.age > PARTICLE_LIFETIME;
  });
  age_and_drop(beams, seconds, [](const WeatherBeam& beam) { return beam.age > beam.lifetime(); });
  // Filled once after a reset and not updated afterwards; draw_orvath tests just whether it is set
  // and takes the place from the record.
  if (!orvath_position) orvath_position = match.weather.orvath.pos;
}

// Clears the sparks and their generators along with the beams, but leaves flying debris, which
// reset removes itself.
void WeatherArt::clear_beams() {
  orvath_glow.clear();
  column_glow.clear();
  beam_glow.clear();
  mark_glow.clear();
  roza_sparks.reset();
  serpo_sparks.reset();
  native_columns.clear();
  beams.clear();
  rorurizuz_beam_art.clear();
  native_beam_art.clear();
}

void WeatherArt::draw_columns(engine::Canvas& view, const Match& match, Vec2 offset) {
  if (engine::DrawList* list = column_glow.begin(view)) list->set_draw_index(COLUMN_GLOW_INDEX);
  const double height = match.terrain ? match.terrain->world_size().y : 0.0;
  native_columns.draw(view, match.weather.columns, column_age, offset, height);
}

Ui& WeatherArt::kit() {
  // Made on first use, so the kit is not built until a label is needed.
  if (!ui_) ui_ = std::make_unique<Ui>();
  return *ui_;
}

void WeatherArt::draw_orvath(engine::Canvas& view, const Match& match, Vec2 offset) {
  // Runs ahead of the early return, so the pass is begun even on frames that show no orvath.
  if (engine::DrawList* list = orvath_glow.begin(view)) list->set_draw_index(ORVATH_GLOW_INDEX);
  const Orvath& record = match.weather.orvath;
  if ((!record.active && !record.present) || !orvath_position) return;
  // How far the match is into its next weather step: 0.02 s accumulated out of 0.05 gives 0.4. The
  // clamp holds it at 1 if the match lags by more than a step.
  const double fraction = std::clamp(match.accumulator / WEATHER_STEP, 0.0, 1.0);
  // The label hangs on the position this call returns, so the body must be drawn first.
  const Vec2 at = native_orvath_art.draw(view, record, offset, fraction) + LABEL_OFFSET;
  const engine::Font* bold = kit().bold();
  // A missing font costs just the label; the orvath is already drawn.
  if (bold == nullptr) return;
  const engine::Font& font = bold->sized(LABEL_SIZE);
  char label[64];
  // The casts match %lld on platforms where int64_t is a plain long, and a label too long for the
  // buffer is cut short.
  std::snprintf(label, sizeof label, "LV %lld · %lld XP", static_cast<long long>(record.level),
                static_cast<long long>(record.native ? record.display_xp : record.xp));
  // The outline goes first so that the letters lie on top of it.
  view.draw_string_outline(font, at, label, LABEL_OUTLINE, Ui::INK);
  view.draw_string(font, at, label, LABEL_COLOR);
}

void WeatherArt::draw_shell_marks(engine::Canvas& view, const Match& match, Vec2 offset) {
  if (engine::DrawList* list = mark_glow.begin(view)) list->set_draw_index(MARK_GLOW_INDEX);
  roza_sparks.draw(view, offset);
  serpo_sparks.draw(view, offset);
  draw_marks(view, match, offset);
}

void WeatherArt::draw_marks(engine::Canvas& view, const Match& match, Vec2 offset) {
  if (!force_particle) return;
  // Runs at 15 frames a second over 8 frames: a clock of 1.0 s gives 15 % 8 = 7.
  const auto frame = static_cast<int64_t>(std::floor(clock * 15.0)) % 8;
  for (const ShellState& shell : match.projectiles) {
    // Shells of this vehicle are marked just while they are beacons.
    if (!shell.launched || (shell.vehicle.value_or(0) == ROZA && !shell.beacon)) continue;
    const Vec2 at = shell.hit_pos + offset;
    if (influenced_by(shell, "electricity")) {
      mark_glow.draw(view, *electric_particle, centred(at, MARK_SIZE), shell_mark_region("electricity", frame), {});
    }
    // Not an else branch: a shell under both influences shows both marks.
    if (!influenced_by(shell, "force")) continue;
    for (int k = 0; k < 3; ++k) {
      // The k terms shift the phase, so the three particles wander apart, each within 12 px of the
      // shell on either axis.
      const Vec2 jitter = Vec2{static_cast<float>(std::sin(clock * 23.0 + k * 2.1)),
                               static_cast<float>(std::cos(clock * 19.0 + k * 1.7))} *
                          FORCE_JITTER;
      // frame + k may pass 7, which shell_mark_region wraps: frame 7 with k = 2 shows column 1.
      mark_glow.draw(view, *force_particle, centred(at + jitter, FORCE_MARK_SIZE), shell_mark_region("force", frame + k),
                     {});
    }
  }
}

void WeatherArt::draw_beams(engine::Canvas& view, Vec2 offset) {
  if (engine::DrawList* list = beam_glow.begin(view)) list->set_draw_index(BEAM_GLOW_INDEX);
  std::vector<WeatherBeam> bolts, lasers;
  for (const WeatherBeam& beam : beams) {
    if (beam.kind == "mobile_rorurizuz") bolts.push_back(beam);
    if (!beam.native) continue;
    WeatherBeam copy = beam;
    // strike_beam fills in from and to but not position, so the end point is put there for the
    // laser art. The change is made to a copy, leaving the stored beam as it was.
    copy.position = beam.to;
    lasers.push_back(std::move(copy));
  }
  rorurizuz_beam_art.draw(view, bolts, offset);
  native_beam_art.draw(view, lasers, offset);
  draw_lightning(view, offset);
}

void WeatherArt::draw_lightning(engine::Canvas& view, Vec2 offset) {
  if (!rorurizuz) return;
  for (const WeatherBeam& beam : beams) {
    if (beam.kind != "rorurizuz") continue;
    const Vec2 from = beam.from + offset, to = beam.to + offset;
    const Vec2 along = to - from;
    const double length = std::hypot(along.x, along.y);
    // Under a pixel there is no usable direction and nothing to see.
    if (length < 1.0) continue;
    // The fade runs over the default lifetime, reaching zero there whatever ttl the beam has.
    const double fade = std::clamp(1.0 - beam.age / WeatherBeam::DEFAULT_TTL, 0.0, 1.0);
    // Steps 20 strips a second from the random first one: frame 2 at age 0.12 s gives (2 + 2) % 4
    // = 0.
    const int64_t strip = (beam.frame + static_cast<int64_t>(std::floor(beam.age * 20.0))) % 4;
    // The strip runs along local y, so a bolt straight down, at a quarter turn, needs no rotation.
    const double turn = std::atan2(along.y, along.x) - std::numbers::pi / 2.0;
    const engine::Transform2D placement = engine::Transform2D::trs(from, static_cast<float>(turn), {1.0f, 1.0f});
    const engine::Rect2 source{static_cast<float>(strip * STRIP_WIDTH), 0.0f, static_cast<float>(STRIP_WIDTH),
                               static_cast<float>(STRIP_HEIGHT)};
    // Length is stretched to reach the target while the width stays fixed, centred on the bolt's
    // line.
    const engine::Rect2 target{static_cast<float>(-LIGHTNING_WIDTH / 2.0), 0.0f, static_cast<float>(LIGHTNING_WIDTH),
                               static_cast<float>(length)};
    beam_glow.draw(view, *rorurizuz, target, source, placement, {1.0f, 1.0f, 1.0f, static_cast<float>(fade)});
  }
}

void WeatherArt::draw_particles(engine::Canvas& view, Vec2 offset) {
  if (!ground) return;
  const Vec2 cell = ground_pivot * 2.0f;
  if (cell.x <= 0.0f || cell.y <= 0.0f) return;
  const auto columns = static_cast<int64_t>(std::floor(static_cast<float>(ground->width()) / cell.x));
  if (columns <= 0) return;
  for (const DebrisParticle& piece : particles) {
    // Frames run row by row: with 4 columns, frame 6 is column 2 of row 1.
    const engine::Rect2 source{static_cast<float>(piece.frame % columns) * cell.x,
                               static_cast<float>(piece.frame / columns) * cell.y, cell.x, cell.y};
    // The floor of 0.1 keeps a shrinking piece from reaching zero size or turning inside out.
    const auto scale = static_cast<float>(std::max(0.1, 1.0 + piece.growth * piece.age));
    const auto turn = static_cast<float>(piece.rotation + piece.spin * piece.age);
    view.set_draw_transform(engine::Transform2D::trs(piece.position() + offset, turn, {scale, scale}));
    // Starting at minus the pivot puts the cell's centre on the piece's position, so it spins
    // about its middle.
    view.draw_texture_region(*ground, {-ground_pivot.x, -ground_pivot.y, cell.x, cell.y}, source);
  }
  // Later drawing on this view would otherwise inherit the last piece's turn and scale.
  view.set_draw_transform({});
}
