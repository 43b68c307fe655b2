/*
 * Draws the mobile Zar: its body through MobileSprite, an additive light over the hull, and its
 * shells and impact flames. Construction runs build(), which loads the frame table and textures
 * that the draw calls only read afterwards. Body frames come from the fixed sequence table, while
 * light, shell and flame cells go through sheet() and cell_frame(), so a bad frame table costs the
 * lights and shots but not the body. Additive quads go to two separate passes, one for the hull
 * and one for shells, each opened by its begin call before drawing and emptied by its clear call.
 */
#include "art/zar_sprite.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/effect_entry.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/node.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/gelo_effects.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

// Impact flames run at their own rate, apart from SHOT_FPS for shells.
constexpr double FLAME_FPS = 30.0;

// A canvas without a node gives 0, the same value hull_view_ holds when no hull pass is open.
uint64_t identity_of(const engine::Canvas& view) { return view.node() != nullptr ? view.node()->instance_id() : 0; }

// The zero test also catches negative zeros, for which atan2 could return pi and turn a still
// shell half round.
float screen_angle(Vec2 v) {
  return v.x == 0.0f && v.y == 0.0f ? 0.0f : std::atan2(v.y, v.x);
}

// On failure the result is an empty table: sheet() then finds nothing, cell_frame() returns empty
// rectangles and effect_capacity() is 0, so each draw path skips its quad without a check of its
// own for a failed load.
FrameTable read_meta() {
  const auto path = MobileSprite::folder_file(ZarSprite::FOLDER, FrameTable::FILE);
  const auto text = path ? engine::files::read(*path, engine::json_io::PACKAGE_JSON_LIMIT) : std::nullopt;
  std::string problem = "missing or unreadable";
  if (text) {
    if (auto table = FrameTable::parse(*text, problem)) return std::move(*table);
  }
  engine::log::error("sprites", std::string(ZarSprite::FOLDER) + "/frames.json: " + problem +
                                    "; Zar is drawn without lights, shells or flames");
  return {};
}

}  // namespace

// Built on the first call and shared by every instance after that.
const MobileSprite::Sequences& ZarSprite::SEQUENCES() {
  static const Sequences table{
      {"idle", {0, 19, 20, true}},         {"idle_low", {38, 57, 18, true}},    {"moving", {20, 37, 17, true}},
      {"moving_low", {58, 79, 17, true}},  {"charging_0", {193, 202, 19, true}}, {"charging_1", {243, 250, 19, true}},
      {"charging_2", {374, 381, 14, true}}, {"recoil_0", {98, 112, 19, false}},  {"recoil_1", {291, 300, 19, false}},
      {"recoil_2", {382, 391, 20, false}}, {"hurt", {324, 348, 24, false}},     {"hurt_2", {349, 373, 24, false}},
      {"shock", {113, 132, 19, false}},    {"falling", {153, 172, 18, false}},  {"unable", {80, 97, 19, true}},
      {"using_item", {203, 222, 19, false}}, {"destroyed", {173, 192, 19, false}},
  };
  return table;
}

ZarSprite::ZarSprite() { build(); }

ZarSprite::ZarSprite(AvatarArt::Library& library) : MobileSprite(library) { build(); }

// Has to name the same files that build() loads: a sheet added there but not here would still
// work, but would miss the prefetch. A name that folder_file cannot resolve is left out.
std::vector<std::filesystem::path> ZarSprite::pictures() {
  std::vector<std::filesystem::path> out = configured_pictures(FOLDER);
  for (std::filesystem::path& flame : shot_asset_pictures(FOLDER)) out.push_back(std::move(flame));
  std::vector<std::string> names{std::string(LIGHT_SHEET)};
  for (size_t i = 0; i < BULLETS; ++i) names.push_back(bullet_sheet(i));
  for (size_t i = 0; i < BULLET_LIGHTS; ++i) names.push_back(bullet_light_sheet(i));
  for (const std::string& name : names) {
    if (auto path = folder_file(FOLDER, name)) out.push_back(std::move(*path));
  }
  return out;
}

std::vector<std::filesystem::path> ZarSprite::explosion_pictures() { return shot_asset_pictures(FOLDER); }

// Shared by both constructors. Textures are stored by weapon index, so bullets_[0] is Bullet1.png.
// A sheet that fails to load may leave its pointer null, which is why the draw methods test each
// texture before use.
void ZarSprite::build() {
  configure(FOLDER, CELL, PIVOT, SEQUENCES(), HULL_WIDTH, GROUND_CONTACT);
  meta_ = read_meta();
  load_shot_assets(FOLDER);
  for (size_t i = 0; i < bullets_.size(); ++i) bullets_[i] = load_sheet(FOLDER, bullet_sheet(i));
  for (size_t i = 0; i < lights_.size(); ++i) lights_[i] = load_sheet(FOLDER, bullet_light_sheet(i));
  hull_light_ = load_sheet(FOLDER, LIGHT_SHEET);
}

bool ZarSprite::offers(SpriteOperation operation) const {
  switch (operation) {
    case SpriteOperation::begin_hull_glow:
    case SpriteOperation::clear_hull_glow:
    case SpriteOperation::begin_projectiles:
    case SpriteOperation::clear_projectiles: return true;
    default: return false;
  }
}

// Shifts the base placement by 5 in x and 4 in y, so a base offset of (10, -20) becomes (15, -16).
Vec2 ZarSprite::rider_offset(int64_t frame) const { return MobileSprite::rider_offset(frame) + RIDER_ADJUST; }

// The gelo pose is settled first and ignores weapon and health. Every other pose falls through to
// the base table unless the idle bubble is showing.
int64_t ZarSprite::frame_index(std::string_view pose, double age, int64_t weapon, bool low_health) const {
  if (pose == "gelo") {
    const GeloPoseDefinition gelo = gelo_effects::pose(VEHICLE);
    return classic_shot_timing::frame(gelo.frames, gelo.steps(), age, false);
  }
  // Low health leaves the bubble out, so the base class can choose its frame for that condition
  // without interruption.
  if (pose == "idle" && !low_health) {
    const double cycle = std::fmod(std::max(age, 0.0), BUBBLE_PERIOD);
    // Twenty frames at 20 per second take 1 s, so the bubble starts at 5 s of each 6 s cycle. Age
    // 11.25 gives cycle 5.25, then 0.25 * 20 = 5 and frame 306. The min keeps rounding from
    // stepping past BUBBLE_LAST.
    const double start = BUBBLE_PERIOD - static_cast<double>(BUBBLE_LAST - BUBBLE_FIRST + 1) / BUBBLE_FPS;
    if (cycle >= start) {
      return std::min(BUBBLE_FIRST + static_cast<int64_t>(std::floor((cycle - start) * BUBBLE_FPS)), BUBBLE_LAST);
    }
  }
  return MobileSprite::frame_index(pose, age, weapon, low_health);
}

// The request is mirrored once and the same copy serves body and light; passing the unmirrored
// request to either would turn them against each other.
void ZarSprite::draw(engine::Canvas& view, const SpritePose& request) {
  const SpritePose m = request.mirrored();
  MobileSprite::draw(view, m);
  draw_hull_glow(view, m);
}

// Remembers which view opened the pass, because draw_hull_glow() adds light only for that view. A
// canvas without a node is stored as 0 and therefore gets no light.
void ZarSprite::begin_hull_glow(engine::Canvas& view) {
  hull_glow_.begin(view);
  hull_view_ = identity_of(view);
}

void ZarSprite::clear_hull_glow() {
  hull_glow_.clear();
  hull_view_ = 0;
}

// Works out the light quad without drawing it. Expects a request already mirrored, as draw()
// passes. Gives nothing when the texture or sheet entry is absent, the frame is outside the sheet,
// or the grid is unusable; a request without a frame uses frame 0.
std::optional<ZarSprite::Layer> ZarSprite::hull_light_layer(const SpritePose& request) const {
  const SheetEntry* entry = sheet(LIGHT_SHEET);
  const int64_t frame = request.frame.value_or(0);
  if (!hull_light_ || entry == nullptr || frame < 0 || frame >= entry->frames) return std::nullopt;
  const auto [source, cell_target] = cell_frame(LIGHT_SHEET, frame);
  if (!(source.size.x > 0.0f)) return std::nullopt;
  const auto amount = static_cast<float>(request.width / HULL_WIDTH);
  // The ground line is 24 below the position for widths under 150 and 23 percent of the width from
  // there on. The hotspot is raised by the scaled gap between pivot and contact row: width 102
  // gives amount 2 and hotspot y = 24 - 3 * 2 = 18.
  const auto ground = static_cast<float>(request.width < 150.0 ? 24.0 : 0.23 * request.width);
  const Vec2 hotspot(0.0f, ground - static_cast<float>(GROUND_CONTACT - PIVOT.y) * amount);
  Layer layer;
  layer.source = source;
  layer.target = Rect2(hotspot + cell_target.position * amount, cell_target.size * amount);
  layer.transform = Transform2D::trs(request.position, static_cast<float>(request.rotation),
                                     {static_cast<float>(-request.facing), 1.0f});
  layer.additive = true;
  layer.frame = frame;
  return layer;
}

// Drawing the sprite into another view, or with no pass open, shows the body alone.
void ZarSprite::draw_hull_glow(engine::Canvas& view, const SpritePose& request) {
  if (hull_view_ == 0 || hull_view_ != identity_of(view)) return;
  const std::optional<Layer> layer = hull_light_layer(request);
  if (layer) hull_glow_.draw(view, *hull_light_, layer->target, layer->source, layer->transform, request.color);
}

// The pointer leads into meta_ and holds only while that table is unchanged; null means the name
// is not in it.
const SheetEntry* ZarSprite::sheet(std::string_view name) const {
  const auto found = meta_.sheets.find(name);
  return found != meta_.sheets.end() ? &found->second : nullptr;
}

// Cells are counted row by row: index 13 in a sheet of 5 columns is column 3, row 2. A negative
// index becomes 0, but there is no upper limit here, so callers keep the index within the sheet's
// frames.
std::pair<Rect2, Rect2> ZarSprite::cell_frame(std::string_view name, int64_t index) const {
  const SheetEntry* entry = sheet(name);
  if (entry == nullptr || entry->columns <= 0 || !(entry->cell.x > 0.0f) || !(entry->cell.y > 0.0f)) return {};
  const int64_t i = std::max<int64_t>(0, index);
  const Vec2 cell = entry->cell;
  return {Rect2(static_cast<float>(i % entry->columns) * cell.x, static_cast<float>(i / entry->columns) * cell.y, cell.x, cell.y),
          Rect2(-entry->origin, cell)};
}

void ZarSprite::begin_projectiles(engine::Canvas& view) { glow_.begin(view); }

void ZarSprite::clear_projectiles() { glow_.clear(); }

std::optional<ZarSprite::Layer> ZarSprite::ss_layer(const ShellState& shell, Vec2 position) const {
  const SheetEntry* entry = sheet("Bullet3.png");
  if (entry == nullptr || entry->frames <= 0) return std::nullopt;
  const auto step = static_cast<int64_t>(std::floor(std::max(0.0, shell.age) * SHOT_FPS));
  const int64_t heading = classic_ballistics::velocity_angle(shell.fp_velocity);
  Layer layer;
  layer.frame = step % entry->frames;
  std::tie(layer.source, layer.target) = cell_frame("Bullet3.png", layer.frame);
  // Headings strictly between 90 and 270 flip the quad vertically, since rotation alone would show
  // a leftward shot upside down. Heading uses the fixed-point velocity, while the rotation uses
  // the float one.
  layer.mirror = heading > 90 && heading < 270;
  layer.transform = Transform2D::trs(position, screen_angle(shell.velocity), {1.0f, layer.mirror ? -1.0f : 1.0f});
  layer.additive = true;
  return layer;
}

std::array<ZarSprite::Layer, 2> ZarSprite::shell_layers(const ShellState& shell, int64_t weapon) const {
  const std::string name = "Bullet" + std::to_string(weapon + 1);
  const SheetEntry* entry = sheet(name + ".png");
  // The fallback to cell 0 also keeps the list non-empty, which the modulo below depends on.
  static const std::vector<int64_t> FIRST{0};
  const std::vector<int64_t>* frames = &FIRST;
  if (entry != nullptr) {
    const auto found = entry->states.find(shell.underground ? "special" : "normal");
    if (found != entry->states.end() && !found->second.empty()) frames = &found->second;
  }
  // With a state list of 3, 4, 5 and age 0.25, step is 5 and 5 % 3 = 2 picks frame 5. Body and
  // light share that index so they stay in step.
  const auto step = static_cast<int64_t>(std::floor(std::max(0.0, shell.age) * SHOT_FPS));
  const int64_t index = (*frames)[static_cast<size_t>(step % static_cast<int64_t>(frames->size()))];
  std::array<Layer, 2> layers;
  std::tie(layers[0].source, layers[0].target) = cell_frame(name + ".png", index);
  std::tie(layers[1].source, layers[1].target) = cell_frame(name + "Light.png", index);
  layers[0].frame = layers[1].frame = index;
  layers[1].additive = true;
  return layers;
}

void ZarSprite::draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules&, Vec2 offset) {
  const int64_t weapon = shell.weapon;
  // The range check guards the array lookups below; lights_ has only two entries, and weapon 2
  // returns before reaching it.
  if (!shell.launched || weapon < 0 || weapon > 2) return;
  const Vec2 position = shell.hit_pos + offset;
  if (weapon == 2) {
    const std::optional<Layer> layer = ss_layer(shell, position);
    if (layer && bullets_[2]) glow_.draw(view, *bullets_[2], layer->target, layer->source, layer->transform);
    return;
  }
  const Transform2D turn = Transform2D::trs(position, screen_angle(shell.velocity), {1.0f, 1.0f});
  const std::array<Layer, 2> layers = shell_layers(shell, weapon);
  const auto w = static_cast<size_t>(weapon);
  if (bullets_[w] && layers[0].source.size.x > 0.0f) {
    view.set_draw_transform(turn);
    view.draw_texture_region(*bullets_[w], layers[0].target, layers[0].source, engine::WHITE);
  }
  // The light takes the turn as an argument, as it goes into the glow pass rather than through the
  // view's current transform.
  if (lights_[w] && layers[1].source.size.x > 0.0f) glow_.draw(view, *lights_[w], layers[1].target, layers[1].source, turn);
  view.set_draw_transform({});
}

std::string ZarSprite::flame_name(int64_t weapon) { return "Flame" + std::to_string(weapon + 1) + ".png"; }

int64_t ZarSprite::effect_capacity(int64_t weapon) const {
  if (weapon < 0 || weapon > 2) return 0;
  const SheetEntry* entry = sheet(flame_name(weapon));
  return entry != nullptr ? std::max<int64_t>(0, entry->frames) : 0;
}

void ZarSprite::draw_effect(engine::Canvas& view, const EffectEntry& effect, Vec2 offset) {
  const int64_t weapon = effect.weapon;
  const int64_t capacity = effect_capacity(weapon);
  const auto frame = static_cast<int64_t>(std::floor(std::max(0.0, effect.age) * FLAME_FPS));
  // The capacity test comes first on purpose: a negative weapon has capacity 0, so it returns
  // before any cast to an index. With 24 frames, age 0.5 shows frame 15 and nothing is drawn from
  // 0.8 s on.
  if (frame >= capacity || static_cast<size_t>(weapon) >= effects_.size() || !effects_[static_cast<size_t>(weapon)]) return;
  const auto [source, target] = cell_frame(flame_name(weapon), frame);
  if (!(source.size.x > 0.0f)) return;
  view.set_draw_transform(Transform2D::translation(effect.pos + offset));
  view.draw_texture_region(*effects_[static_cast<size_t>(weapon)], target, source, engine::WHITE);
  view.set_draw_transform({});
}
