/*
 * Turns a set of equipment keys and an age in seconds into an ordered list of textured pieces,
 * then paints them. `draw` calls `sample`, which looks each key up in the shared catalog and picks
 * a high-resolution substitute, a legacy cell or converted layers; `draw_piece` then handles
 * light, plain and bent pieces. Sheets are loaded on demand into the library, which instances can
 * share, so the constructor's library must outlive the instance and the pieces it hands out.
 */
#include "screens/avatar_art.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/files.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"

namespace {

constexpr std::string_view AVATAR_PACKAGE_PREFIX = "assets/";
constexpr std::string_view LIGHT_SUFFIX = "l.img";
// Far beyond any clock the program runs; keeps the tick inside 64 bits.
constexpr double AGE_LIMIT_S = 1e12;

int64_t avatar_tick_of(double age) {
  // Written as a negated comparison so that NaN also gives tick 0, as zero and negative ages do.
  // An age of 0.25 s gives tick 2.
  if (!(age > 0.0)) return 0;
  return static_cast<int64_t>(std::floor(std::min(age, AGE_LIMIT_S) * AvatarArt::FRAMES_PER_SECOND));
}

std::optional<engine::Vec2> avatar_pair_of(const engine::Value& value) {
  const engine::List& list = value.as_list();
  if (list.size() != 2 || !list[0].is_number() || !list[1].is_number()) return std::nullopt;
  return engine::Vec2(static_cast<float>(list[0].as_real()), static_cast<float>(list[1].as_real()));
}

std::optional<engine::Rect2> rect_of(const engine::Value& value) {
  const engine::List& list = value.as_list();
  if (list.size() != 4) return std::nullopt;
  for (const engine::Value& side : list) {
    if (!side.is_number()) return std::nullopt;
  }
  return engine::Rect2(static_cast<float>(list[0].as_real()), static_cast<float>(list[1].as_real()),
                       static_cast<float>(list[2].as_real()), static_cast<float>(list[3].as_real()));
}

bool is_light_source(std::string source) {
  // The lambda takes unsigned char because `tolower` is undefined for negative values other than
  // EOF, which a plain char above 127 could become.
  std::transform(source.begin(), source.end(), source.begin(), [](unsigned char c) { return std::tolower(c); });
  return source.ends_with(LIGHT_SUFFIX);
}

// The frame a layer of `count` frames shows at the tick: 22- and 44-frame layers hold the
// body's half first and the other pieces' half second; every layer plays back and forth, so
// both end frames show twice in a row.
int64_t layer_frame(int64_t count, int64_t tick, bool body_half) {
  const bool halved = count == 22 || count == 44;
  const int64_t length = halved ? count / 2 : count;
  const int64_t start = halved && !body_half ? length : 0;
  // `count` must be above zero, or this divides by zero. With 22 frames and `body_half` false,
  // length and start are both 11: ticks 0 to 10 give frames 11 to 21, tick 11 gives 21 again, tick
  // 21 gives 11, and tick 22 starts over.
  const int64_t s = tick % (2 * length);
  return s < length ? start + s : start + 2 * length - 1 - s;
}

}  // namespace

AvatarArt::Library& AvatarArt::program_library() {
  // Never torn down: its textures must not outlive the texture registry at exit.
  static auto* library = new Library();
  return *library;
}

AvatarArt::AvatarArt(bool prefer_hd) : AvatarArt(program_library(), prefer_hd) {}

AvatarArt::AvatarArt(Library& library, bool prefer_hd) : library_(library), use_hd_(prefer_hd) {}

// A key without an alias comes back unchanged, so the result may still be a converted key.
std::string AvatarArt::hd_key(std::string_view key) const {
  for (const auto& [kvd, legacy] : KVD_HD_ALIASES) {
    if (key == kvd) return std::string(legacy);
  }
  return std::string(key);
}

const engine::Texture* AvatarArt::sheet(std::string_view package_path) {
  // A stored null counts as a hit, so a sheet that failed to load is not tried again. The lookup
  // uses the path as given, with or without its prefix.
  if (auto it = library_.sheets.find(package_path); it != library_.sheets.end()) return it->second.get();
  std::string_view relative = package_path;
  if (relative.starts_with(AVATAR_PACKAGE_PREFIX)) relative.remove_prefix(AVATAR_PACKAGE_PREFIX.size());
  std::unique_ptr<engine::Texture> texture;
  if (auto path = engine::files::resolve_package_path(relative); path && engine::files::is_regular_file(*path)) {
    texture = engine::Texture::load_png(*path);
  }
  // The map owns the texture through a pointer, so the returned address stays valid as more sheets
  // are added.
  return library_.sheets.emplace(std::string(package_path), std::move(texture)).first->second.get();
}

// The two kinds of piece fail differently. An unknown key or a legacy piece that cannot be drawn
// empties the whole result, while a converted piece that cannot be drawn adds nothing and the
// others still appear.
std::vector<AvatarArt::Piece> AvatarArt::sample(const EquipmentSet& equipment, double age, bool staring) {
  std::vector<Piece> pieces;
  const int64_t tick = avatar_tick_of(age);
  for (const int64_t category : DRAW_ORDER) {
    const AvatarItem* item = library_.catalog.find(equipment.pieces[static_cast<size_t>(category)]);
    if (item == nullptr) return {};
    if (item->source == AvatarCatalog::KVD_SOURCE) {
      // The choices run from best to last: a complete substitute, then the legacy piece with a
      // high-resolution still, then the converted frames. Without `use_hd_` only the last applies.
      if (use_hd_ && kvd_hd_.complete(*item)) {
        std::vector<Piece> layers = sample_substitute(*item);
        pieces.insert(pieces.end(), layers.begin(), layers.end());
        continue;
      }
      if (const AvatarItem* legacy = use_hd_ ? legacy_stand_in(*item) : nullptr) {
        if (!sample_legacy(*legacy, category, tick, staring, pieces)) return {};
        continue;
      }
      std::vector<Piece> layers = sample_kvd(*item, age, staring);
      pieces.insert(pieces.end(), layers.begin(), layers.end());
    } else if (!sample_legacy(*item, category, tick, staring, pieces)) {
      return {};
    }
  }
  return pieces;
}

bool AvatarArt::sample_legacy(const AvatarItem& item, int64_t category, int64_t tick, bool staring,
                              std::vector<Piece>& pieces) {
  const std::string atlas = item.row.contains("atlas") ? item.row.at("atlas").as_string() : std::string();
  // A row without an atlas is a piece with nothing to show, which counts as success and does not
  // stop the avatar.
  if (atlas.empty()) return true;
  const engine::Texture* texture = sheet(atlas);
  const auto cell = item.row.contains("frame_size") ? avatar_pair_of(item.row.at("frame_size")) : std::nullopt;
  // A cell with no area would leave no grid to count frames in.
  if (texture == nullptr || !cell || std::floor(cell->x) < 1.0f || std::floor(cell->y) < 1.0f) return false;
  const int64_t cell_w = static_cast<int64_t>(cell->x);
  const int64_t cell_h = static_cast<int64_t>(cell->y);
  const int64_t columns = std::max<int64_t>(1, texture->width() / cell_w);
  // Legacy cells loop forward instead of playing back and forth. At tick 25 the body shows cell 25
  // % 11 = 3 and the other pieces show 3 + 11 = 14; on a sheet five cells wide, cell 14 lies in
  // column 4, row 2.
  const int64_t frame = tick % LEGACY_HALF + (category == BODY || staring ? 0 : LEGACY_HALF);
  const int64_t x = frame % columns * cell_w;
  const int64_t y = frame / columns * cell_h;
  // A cell cut off by the sheet's edge is drawn at its remaining size. One wholly outside leaves
  // no width or height and fails the avatar.
  const int64_t w = std::min(cell_w, texture->width() - x);
  const int64_t h = std::min(cell_h, texture->height() - y);
  if (w <= 0 || h <= 0) return false;
  const engine::Vec2 pivot =
      (item.row.contains("pivot") ? avatar_pair_of(item.row.at("pivot")) : std::nullopt).value_or(engine::Vec2());
  const auto [anchor_x, anchor_y] = LEGACY_ANCHORS[static_cast<size_t>(category)];
  Piece piece;
  piece.category = category;
  piece.frame = frame;
  piece.texture = texture;
  piece.source = engine::Rect2(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
  // Puts the pivot on the category's anchor: a flag with pivot (20, 30) and anchor (11, -17)
  // starts at (-9, -47). One texel covers one avatar pixel.
  piece.target = engine::Rect2(anchor_x - pivot.x, anchor_y - pivot.y, static_cast<float>(w), static_cast<float>(h));
  // The still replaces only the paint and the rectangles, and its native rectangle is relative to
  // the cell's corner computed above. Without a still for this frame the legacy cell is kept.
  if (const auto still = use_hd_ ? hd_.piece(item.key, static_cast<int>(frame)) : std::nullopt) {
    piece.texture = still->paint;
    piece.source = still->source;
    piece.target = engine::Rect2(piece.target.position + still->native.position, still->native.size);
    piece.hd = true;
  }
  pieces.push_back(std::move(piece));
  return true;
}

const AvatarItem* AvatarArt::legacy_stand_in(const AvatarItem& item) const {
  const std::string legacy = hd_key(item.key);
  if (!hd_.piece(legacy, 0)) return nullptr;
  const AvatarItem* found = library_.catalog.find(legacy);
  // `hd_key` may have returned the converted key itself, which would find the converted item
  // again; the source test rejects it, since `sample_legacy` reads legacy rows.
  return found != nullptr && found->source != AvatarCatalog::KVD_SOURCE ? found : nullptr;
}

std::vector<AvatarArt::Piece> AvatarArt::sample_substitute(const AvatarItem& item) const {
  std::vector<Piece> behind;
  std::vector<Piece> front;
  for (size_t index = 0; index < item.layers.size(); ++index) {
    const auto layer = kvd_hd_.piece(item.key, static_cast<int>(index));
    // One missing layer gives up the whole piece, so no partial substitute is returned. `sample`
    // tests `complete` before coming here.
    if (!layer) return {};
    Piece piece;
    piece.category = item.category;
    piece.frame = 0;
    piece.texture = layer->paint;
    piece.source = layer->source;
    piece.target = layer->target;
    piece.hd = true;
    piece.effect = layer->effect;
    piece.opacity = layer->opacity;
    piece.mesh = layer->mesh;
    (layer->draw_behind ? behind : front).push_back(std::move(piece));
  }
  // Both lists keep the item's layer order, so only the split between behind and front changes
  // what covers what.
  behind.insert(behind.end(), front.begin(), front.end());
  return behind;
}

// All layers advance on the same tick. A layer with no sheet, no frames or a malformed rectangle
// or offset discards the layers already collected, so the piece appears whole or not at all.
std::vector<AvatarArt::Piece> AvatarArt::sample_kvd(const AvatarItem& item, double age, bool staring) {
  std::vector<Piece> pieces;
  const int64_t tick = avatar_tick_of(age);
  for (const engine::Value& layer : item.layers) {
    const std::string atlas = layer["atlas"].as_string();
    const engine::Texture* texture = atlas.empty() ? nullptr : sheet(atlas);
    const engine::List& frames = layer["frames"].as_list();
    // A layer without frames has nothing to play: the piece is left out like one without its sheet.
    if (texture == nullptr || frames.empty()) return {};
    const int64_t index = layer_frame(static_cast<int64_t>(frames.size()), tick, item.category == BODY || staring);
    const engine::Value& frame = frames[static_cast<size_t>(index)];
    const auto region = rect_of(frame["region"]);
    const auto offset = avatar_pair_of(frame["offset"]);
    if (!region || !offset) return {};
    Piece piece;
    piece.category = item.category;
    piece.frame = index;
    piece.texture = texture;
    piece.source = *region;
    // The recorded offset (5, 5) lands on the avatar's origin, and the region is drawn at its own
    // size.
    piece.target = engine::Rect2(offset->x - LAYER_SHIFT, offset->y - LAYER_SHIFT, region->size.x, region->size.y);
    if (is_light_source(layer["source"].as_string())) {
      piece.blend_light = true;
      piece.light_key = atlas + ":" + std::to_string(index);
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

bool AvatarArt::draw(engine::Canvas& view, const EquipmentSet& equipment, const engine::Transform2D& transform,
                     double age, engine::Color tint) {
  // Sampling comes before the view is touched, so a false return leaves the canvas and its
  // transform as they were.
  const std::vector<Piece> pieces = sample(equipment, age);
  if (pieces.empty()) return false;
  view.set_draw_transform(transform);
  for (const Piece& piece : pieces) draw_piece(view, piece, age, tint);
  // Puts back the default transform, not the one the caller had set before; a caller that needs
  // its own must set it again.
  view.set_draw_transform({});
  return true;
}

void AvatarArt::draw_piece(engine::Canvas& view, const Piece& piece, double age, engine::Color tint) const {
  engine::Color color = tint;
  color.a *= piece.opacity;
  // The factor swings between 0.6 and 1.0 over each period: 0.8 at age 0, 1.0 at 0.275 s, 0.6 at
  // 0.825 s. It multiplies the tint's alpha and the piece's opacity.
  if (piece.effect) color.a *= static_cast<float>(0.8 + 0.2 * std::sin(age * 2.0 * std::numbers::pi / PULSE_PERIOD_S));
  if (piece.blend_light) {
    const AvatarKvdHd::Light light = AvatarKvdHd::light_layer(*piece.texture, piece.source, piece.light_key);
    // A light layer without converted paint is skipped; the raw sheet is not drawn in its place.
    if (light.paint != nullptr) view.draw_texture_region(*light.paint, piece.target, light.source, color);
    return;
  }
  if (piece.mesh == nullptr) {
    view.draw_texture_region(*piece.texture, piece.target, piece.source, color);
    return;
  }
  // The mesh's texture coordinates span the piece's source; the canvas wants the texture's.
  const engine::Vec2 size(static_cast<float>(piece.texture->width()), static_cast<float>(piece.texture->height()));
  // Works on a copy because the mesh is shared and constant, while coordinates and color belong to
  // this draw.
  std::vector<engine::Vertex> vertices = piece.mesh->vertices;
  for (engine::Vertex& v : vertices) {
    // For a source starting at texel 64 and 32 wide in a texture 128 wide, u = 0.5 becomes (64 +
    // 16) / 128 = 0.625.
    v.uv = engine::Vec2((piece.source.position.x + v.uv.x * piece.source.size.x) / size.x,
                        (piece.source.position.y + v.uv.y * piece.source.size.y) / size.y);
    v.color = color;
  }
  view.draw_triangles(piece.texture, vertices, piece.mesh->indices);
}
