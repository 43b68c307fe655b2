/*
 * Turns jewels, break effects and numbers into sprite layers cut from catalog sheets, then paints
 * them. A frame function picks an index, _layer turns it into source and target rectangles, and
 * draw_layers hands the result to the canvas together with the shared glow object. The layer
 * builders are const and never touch a canvas, so they can be used without one. A missing sheet or
 * frame gives an empty result instead of an error, and draw_lights has to open the glow pass
 * before it adds the first light.
 */
#include "art/jewel_art.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "app/effect_entry.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture_cache.hpp"
#include "mobiles/classic_shot_timing.hpp"

namespace {

using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

constexpr int64_t KINDS = 4;
constexpr int64_t ROOM_FACES = 4;

// A failed read becomes an empty text, which parses to a catalog without sheets; the art then
// draws nothing.
std::string catalog_text() {
  return engine::files::read(engine::files::package_path(JewelArt::CATALOG), engine::json_io::PACKAGE_JSON_LIMIT)
      .value_or("");
}

// The overlap of two rectangles; no area when they only touch.
Rect2 overlap(const Rect2& a, const Rect2& b) {
  const Vec2 start{std::max(a.position.x, b.position.x), std::max(a.position.y, b.position.y)};
  const Vec2 end{std::min(a.end().x, b.end().x), std::min(a.end().y, b.end().y)};
  // Rectangles that lie apart give a negative difference, which is raised to 0: spans 0 to 10 and
  // 20 to 30 start at 20, end at 10 and get width 0, not -10.
  return {start, {std::max(0.0f, end.x - start.x), std::max(0.0f, end.y - start.y)}};
}

int64_t sequence_frame(const JewelSequence& sequence, double age, bool looping) {
  // An empty sequence answers frame 0 here and never reaches the timing lookup.
  if (sequence.frames.empty()) return 0;
  return classic_shot_timing::frame(sequence.frames, sequence.durations, age, looping);
}

std::string upper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

JewelArt::JewelArt() : JewelArt(catalog_text(), FOLDER) {}

JewelArt::JewelArt(std::string_view catalog, std::string_view folder) : meta_(JewelArtCatalog::parse(catalog)) {
  for (const auto& [name, sheet] : meta_.sheets) {
    // Folder and name are simply joined, so the folder must end in its slash. A path that does not
    // resolve still gets an entry, holding null.
    const auto path = engine::files::resolve_package_path(std::string(folder) + name + ".png");
    // Drawn in jewel matches only: decoded when first drawn.
    textures_[name] = path ? engine::TextureCache::shared().load_on_first_use(*path) : nullptr;
  }
}

int64_t JewelArt::frame(const JewelEntity& jewel) const {
  // Kinds count from 0 and sheet names from 1, so type 0 reads "jewel1".
  const auto sheet = meta_.sheets.find("jewel" + std::to_string(kind(jewel) + 1));
  if (sheet == meta_.sheets.end()) return 0;
  const std::string_view pose = jewel.pose.empty() ? "normal" : std::string_view(jewel.pose);
  auto sequence = sheet->second.sequences.find(pose);
  if (sequence == sheet->second.sequences.end()) sequence = sheet->second.sequences.find("normal");
  if (sequence == sheet->second.sequences.end()) return 0;
  // Ticks become seconds here, the unit in which the timing lookup takes an age.
  const double age = static_cast<double>(jewel.pose_tick) * classic_shot_timing::STEP;
  return sequence_frame(sequence->second, age, sequence->second.looping);
}

std::optional<SpriteLayer> JewelArt::_layer(std::string_view sheet_name, int64_t index, const Transform2D& transform,
                                            bool additive, bool clipped) const {
  const auto sheet = meta_.sheets.find(sheet_name);
  // A grid without columns places no frame anywhere.
  if (sheet == meta_.sheets.end() || meta_.columns <= 0 || index < 0 || index >= sheet->second.frames) {
    return std::nullopt;
  }
  const Vec2 cell = sheet->second.cell;
  // Frames fill the grid row by row: with 5 columns, index 7 lies in column 2 of row 1, so its
  // source starts at (2 * cell.x, cell.y).
  const auto column = static_cast<float>(index % meta_.columns);
  const auto row = static_cast<float>(index / meta_.columns);
  SpriteLayer layer;
  const auto texture = textures_.find(sheet_name);
  // The layer keeps a bare pointer, so the texture must outlive it; textures_ holds the owner. The
  // pointer may be null, and the layer is returned all the same.
  layer.texture = texture == textures_.end() ? nullptr : texture->second.get();
  layer.sheet = std::string(sheet_name);
  layer.source = {{column * cell.x, row * cell.y}, cell};
  // The sheet's origin lands on local (0, 0), the point that the transform moves and turns about.
  layer.target = {-sheet->second.origin, cell};
  layer.transform = transform;
  layer.additive = additive;
  layer.frame = index;
  if (clipped) {
    const Rect2 visible = overlap(layer.target, CELL_CLIP);
    if (visible.size.x <= 0.0f || visible.size.y <= 0.0f) return std::nullopt;
    // The source shrinks by the same amount as the target, so the picture is cut and not squeezed.
    // An 80 x 80 cell with origin (40, 55) spans from (-40, -55); the clip leaves 63 x 63 from
    // (-32, -48), and the source start moves by (8, 7).
    layer.source = {layer.source.position + (visible.position - layer.target.position), visible.size};
    layer.target = visible;
  }
  return layer;
}

std::vector<SpriteLayer> JewelArt::layers(const JewelEntity& jewel, bool light, Vec2 offset) const {
  const int64_t k = kind(jewel);
  if (jewel.removed || k < 0 || k >= KINDS) return {};
  const std::string sheet = "jewel" + std::to_string(k + 1) + (light ? "l" : "");
  const Vec2 at = Vec2{static_cast<float>(jewel.pos.x), static_cast<float>(jewel.pos.y)} + offset;
  // Degrees become radians with the sign flipped: 90 gives about -1.571.
  const auto turn = static_cast<float>(-static_cast<double>(jewel.angle) * std::numbers::pi / 180.0);
  // The rotation applies first, so the jewel turns about its own anchor and not about the view's
  // origin.
  const Transform2D place = Transform2D::translation(at) * Transform2D::rotation(turn);
  // The index comes from the body sheet even when the light sheet is drawn, which keeps both in
  // step. A light sheet with too few frames yields no light for that index.
  auto layer = _layer(sheet, frame(jewel), place, light, true);
  if (!layer) return {};
  return {*layer};
}

void JewelArt::draw_layers(engine::Canvas& view, const std::vector<SpriteLayer>& list) {
  draw_sprite_layers(view, list, glow);
}

void JewelArt::draw(engine::Canvas& view, const std::vector<JewelEntity>& jewels, Vec2 offset) {
  for (const JewelEntity& jewel : jewels) draw_layers(view, layers(jewel, false, offset));
}

void JewelArt::draw_lights(engine::Canvas& view, const std::vector<JewelEntity>& jewels, Vec2 offset) {
  glow.begin(view);
  for (const JewelEntity& jewel : jewels) draw_layers(view, layers(jewel, true, offset));
}

int64_t JewelArt::effect_frame(const EffectEntry& effect) const {
  const auto sheet = meta_.sheets.find("jflame" + std::to_string(effect.kind + 1));
  if (sheet == meta_.sheets.end()) return -1;
  const auto sequence = sheet->second.sequences.find("flame");
  if (sequence == sheet->second.sequences.end()) return -1;
  const double tick = effect.age / classic_shot_timing::STEP;
  int64_t duration = 0;
  // A duration below one tick counts as one: 2, 0 and 3 add up to 6 ticks.
  for (const int64_t d : sequence->second.durations) duration += std::max<int64_t>(1, d);
  // The negated comparison also catches an age that is not a number, which would pass a plain test
  // for less than zero.
  if (!(tick >= 0.0) || tick >= static_cast<double>(duration)) return -1;
  return sequence_frame(sequence->second, tick * classic_shot_timing::STEP, false);
}

std::vector<SpriteLayer> JewelArt::effect_layers(const EffectEntry& effect, Vec2 offset) const {
  const int64_t index = effect_frame(effect);
  if (index < 0) return {};
  auto layer = _layer("jflame" + std::to_string(effect.kind + 1), index, Transform2D::translation(effect.pos + offset),
                      false);
  if (!layer) return {};
  return {*layer};
}

void JewelArt::draw_effects(engine::Canvas& view, const std::vector<EffectEntry>& effects, Vec2 offset) {
  for (const EffectEntry& effect : effects) {
    // The list may mix effects of several forms; those without the jewel flag are passed over.
    if (effect.jewel) draw_layers(view, effect_layers(effect, offset));
  }
}

std::vector<SpriteLayer> JewelArt::digit_layers(int64_t value, Vec2 position, double advance) const {
  // Negative values are raised to 0 first, so no minus sign appears and each character maps to a
  // frame from 0 to 9.
  const std::string digits = std::to_string(std::max<int64_t>(0, value));
  std::vector<SpriteLayer> out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // The place depends on the digit's index, so a missing glyph leaves a gap instead of pulling
    // later ones in. With an advance of 18, the glyphs of 120 stand at x + 0, x + 18 and x + 36.
    const Vec2 at = position + Vec2{static_cast<float>(static_cast<double>(i) * advance), 0.0f};
    if (auto layer = _layer("score_digits", digits[i] - '0', Transform2D::translation(at), false)) {
      out.push_back(*layer);
    }
  }
  return out;
}

void JewelArt::score_digits(engine::Canvas& view, int64_t value, Vec2 position, double advance) {
  draw_layers(view, digit_layers(value, position, advance));
}

engine::TextureFace JewelArt::room_frame(std::string_view mode, int64_t index) const {
  if (upper(mode) != "JEWEL") return {};
  // Only the source rectangle of this layer is used, so the empty transform has no effect.
  const auto layer = _layer("room_jewel", std::clamp<int64_t>(index, 0, ROOM_FACES - 1), {}, false);
  const auto texture = textures_.find("room_jewel");
  // Unlike _layer, this gives nothing when the texture is null, so a face with a source rectangle
  // also has a picture.
  if (!layer || texture == textures_.end() || !texture->second) return {};
  return {texture->second, layer->source};
}
