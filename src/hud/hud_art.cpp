/*
 * Loads the battle HUD's art and provides the drawing calls the rest of the class is built on.
 * Construction fills two maps under the same names: `originals` holds the base sheets, and
 * `textures` holds what is drawn, which is the client copy where one is verified and otherwise the
 * base. Callers give source rectangles in base-sheet pixels; `density` converts them to the pixels
 * of the drawn copy, so a replacement sheet may have another resolution. Sheets whose names start
 * with "Native" bypass both maps, are requested from `client_assets` by name and are cut at their
 * own pixels.
 */
#include "hud/hud_art.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/hud_state.hpp"
#include "art/jewel_art.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/files.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/texture_cache.hpp"
#include "hud/battle_hud_layout.hpp"
#include "mobiles/mobiles.hpp"
#include "screens/classic_lobby_art.hpp"
#include "screens/classic_ranks.hpp"

namespace {

using engine::Rect2;
using engine::Vec2;
constexpr double K = battle_hud_layout::K;

// The crosshair sheet for one mobile, shot and side; shot "S2" and side "Enemy" give a name ending
// in "S2Enemy.png".
std::string wedge_name(std::string_view mobile, std::string_view shot, std::string_view side) {
  return "Crosshair" + std::string(mobile) + std::string(shot) + std::string(side) + ".png";
}

Rect2 scaled(Rect2 r, double by) {
  const auto f = static_cast<float>(by);
  return {r.position.x * f, r.position.y * f, r.size.x * f, r.size.y * f};
}

// Where a button's frames lie in a one-row sheet. `selected` counts from `first`, not from the
// sheet's start, so both are added to reach the cell.
struct ButtonCells {
  std::string sheet;
  Vec2 cell;
  int first = 0;
  int selected = 0;
};

}  // namespace

// `client_assets` is a member and so is already constructed, with its catalog read, when
// `load_sheet` asks it for replacements here.
HudArt::HudArt() {
  for (const std::string_view name : BASE_SHEETS) {
    load_sheet(std::string(name), name == "WeatherIcons.png" ? WEATHER_FOLDER : BASE_FOLDER);
  }
  for (const FontSheet& f : FONTS) load_sheet(std::string(f.sheet), BASE_FOLDER);
  // Six wedge sheets per mobile: three shots times two sides.
  for (const auto& [id, mobile] : mobiles::ALL()) {
    for (const std::string_view shot : SHOT_NAMES) {
      for (const std::string_view side : SIDES) load_sheet(wedge_name(mobile.name, shot, side), BASE_FOLDER);
    }
  }
  // A missing path, a missing file or a failed load leaves `clock_sound` null; construction goes
  // on without it.
  if (const auto file = ClassicLobbyArt::package_file(CLOCK_SOUND); file && engine::files::is_regular_file(*file)) {
    if (auto sound = engine::AudioStream::load(*file)) {
      clock_sound = std::make_shared<const engine::AudioStream>(std::move(*sound));
    }
  }
  const std::array<std::string, 3> families{"Noto Sans", "Trebuchet MS", "Avenir Next"};
  font = engine::Font::find(families, 700, 16);
  // The HUD's own jewel art, for the jewel panel's score glyphs.
  jewel_art = std::make_unique<JewelArt>();
}

// Defined here because the header only forward-declares Font and JewelArtService, and their
// unique_ptr members need the complete types to delete them.
HudArt::~HudArt() = default;

// Both maps get an entry even when nothing was loaded, so a found name can still hold a null
// pointer and lookups must test both.
void HudArt::load_sheet(const std::string& name, std::string_view folder) {
  TextureRef base;
  if (const auto file = ClassicLobbyArt::package_file(std::string(folder) + name)) {
    base = engine::TextureCache::shared().load(*file);
  }
  originals[name] = base;
  textures[name] = client_assets.texture(name, base);
}

// ---- Buttons ----

engine::BaseButton& HudArt::make_button(engine::Node& parent, std::string_view kind, int64_t index) {
  auto& button = parent.add_child<engine::TextureButton>();
  const Rect2 place = battle_hud_layout::button_rect(kind, index);
  // Only shot buttons carry their index in the name, as in "shot0"; the other kinds use the bare
  // kind.
  button.name = std::string(kind) + (kind == "shot" ? std::to_string(index) : "");
  button.set_position(place.position);
  button.set_custom_minimum_size(place.size);
  button.set_size(place.size);
  button.set_stretch_mode(engine::StretchMode::scale);
  button.set_focus_mode(engine::FocusMode::none);
  // Both tags must be set before `style_button` runs, since it picks the sheet from them and would
  // treat an untagged button as "skip".
  button.set_meta("kind", engine::Value(kind));
  button.set_meta("index", engine::Value(index));
  style_button(button, false);
  return button;
}

void HudArt::style_button(engine::BaseButton& base, bool activated) {
  // Recorded before the cast, so a button that is not a TextureButton still keeps its state
  // although it gets no faces.
  base.set_meta("activated", engine::Value(activated));
  auto* button = dynamic_cast<engine::TextureButton*>(&base);
  if (button == nullptr) return;
  const std::string kind = base.has_meta("kind") ? base.meta("kind").as_string() : "skip";
  // Clamped to the three shots, so the index can't lead to a cell beyond the third group.
  const int64_t index = std::clamp<int64_t>(base.has_meta("index") ? base.meta("index").as_int() : 0, 0, 2);
  ButtonCells cells;
  if (kind == "shot") {
    const std::string client = "NativeShot" + std::to_string(index + 1) + ".png";
    // The client art has one sheet per shot, starting at cell 0; the base sheet holds all shots in
    // a row, five cells each. For index 1 the base group starts at cell 5, and its selected frame
    // is cell 5 + 4 = 9, at x 9 * 37 = 333.
    cells = client_assets.has(client) ? ButtonCells{client, {35, 34}, 0, 4}
                                      : ButtonCells{"ShotSelector.png", {37, 37}, static_cast<int>(5 * index), 4};
  } else {
    const bool options = kind == "options";
    const std::string client = options ? "NativeOptions.png" : "NativeSkip.png";
    // These kinds have four frames, so the selected look and the disabled face share frame 3.
    cells = client_assets.has(client) ? ButtonCells{client, {40, 30}, 0, 3}
                                      : ButtonCells{options ? "Options.png" : "SkipTurn.png", {60, 23}, 0, 3};
  }
  const auto face = [&](int frame) {
    return atlas(cells.sheet, {static_cast<float>(cells.first + frame) * cells.cell.x, 0.0f, cells.cell.x, cells.cell.y});
  };
  button->set_face(engine::TextureButton::NORMAL, face(activated ? cells.selected : 0));
  // An activated button gets the same frame for hover as for normal, so pointing at it does not
  // make it look unselected.
  button->set_face(engine::TextureButton::HOVER, face(activated ? cells.selected : 1));
  button->set_face(engine::TextureButton::PRESSED, face(2));
  button->set_face(engine::TextureButton::DISABLED, face(3));
}

int64_t HudArt::actor_rank(const HudState& state, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(state.actor_ranks.size())) return classic_ranks::CHICK;
  return classic_ranks::normalize(engine::Value(state.actor_ranks[static_cast<size_t>(index)]));
}

// Keyed by the normalized code, so codes that normalize alike share one icon. The returned
// reference stays valid when other ranks are added, because map insertion does not move existing
// elements.
const engine::TextureFace& HudArt::rank_icon(int64_t code) {
  const int64_t rank = classic_ranks::normalize(engine::Value(code));
  auto it = rank_icons.find(rank);
  if (it == rank_icons.end()) it = rank_icons.emplace(rank, classic_ranks::icon(engine::Value(rank), true, false)).first;
  return it->second;
}

// ---- Primitives ----

const engine::Texture* HudArt::shown(std::string_view name) const {
  // Null both for an unknown name and for a sheet that failed to load. The pointer is borrowed
  // from `textures`.
  const auto it = textures.find(name);
  return it == textures.end() ? nullptr : it->second.get();
}

// Only widths are compared and the result is applied to both axes, so a replacement must keep the
// base sheet's proportions. A copy 200 wide over a base 100 wide gives 2, and the source {10, 0,
// 20, 5} is then cut at {20, 0, 40, 10}.
double HudArt::density(std::string_view name) const {
  const auto base = originals.find(name);
  const engine::Texture* copy = shown(name);
  if (base == originals.end() || !base->second || copy == nullptr || base->second->width() == 0) return 1.0;
  return static_cast<double>(copy->width()) / base->second->width();
}

void HudArt::blit(engine::Canvas& view, std::string_view name, Rect2 target, Rect2 source,
                  engine::Color modulate) const {
  if (const engine::Texture* texture = shown(name)) {
    view.draw_texture_region(*texture, target, scaled(source, density(name)), modulate);
  }
}

engine::TextureFace HudArt::atlas(std::string_view name, Rect2 source) {
  // Client-only sheets have no base to compare with, so their source rectangle is used unscaled.
  if (name.starts_with("Native")) {
    auto sheet = client_assets.texture(name);
    return sheet ? engine::TextureFace{sheet, source} : engine::TextureFace{};
  }
  const auto it = textures.find(name);
  if (it == textures.end() || !it->second) return {};
  return {it->second, scaled(source, density(name))};
}

void HudArt::sprite(engine::Canvas& view, std::string_view name, Vec2 centre, Vec2 scale,
                    std::optional<Rect2> source, engine::Color tint, double rotation) const {
  // The unit scale here is deliberate: `scale` is applied once, to the box size in
  // `placed_sprite`.
  const engine::Transform2D place = engine::Transform2D::trs(centre, static_cast<float>(rotation), {1.0f, 1.0f});
  placed_sprite(view, name, view.draw_transform() * place, scale, source, tint);
}

// `place` replaces the view's transform instead of adding to it, so a caller that wants the
// current one kept must multiply it in, as `sprite` does.
void HudArt::placed_sprite(engine::Canvas& view, std::string_view name, const engine::Transform2D& place,
                           Vec2 scale, std::optional<Rect2> source, engine::Color tint) const {
  const auto base = originals.find(name);
  if (base == originals.end() || !base->second || shown(name) == nullptr) return;
  // The size comes from the base sheet, so a sharper client copy covers the same area on screen.
  const Rect2 region = source.value_or(Rect2{0.0f, 0.0f, base->second->size().x, base->second->size().y});
  const Vec2 size{region.size.x * scale.x, region.size.y * scale.y};
  const engine::Transform2D saved = view.draw_transform();
  view.set_draw_transform(place);
  // The box is centred on the origin, which makes any rotation in `place` turn the sprite about
  // its middle.
  blit(view, name, {-size.x / 2, -size.y / 2, size.x, size.y}, region, tint);
  view.set_draw_transform(saved);
}

void HudArt::native_rect(engine::Canvas& view, std::string_view name, Rect2 box, std::string_view fallback,
                         std::optional<Rect2> source) {
  // `source` applies to the client sheet alone; the fallback below ignores it and stretches its
  // whole sheet into the box.
  if (const auto sheet = client_assets.texture(name)) {
    view.draw_texture_region(*sheet, box, source.value_or(Rect2{{}, sheet->size()}));
    return;
  }
  if (fallback.empty()) return;
  const auto base = originals.find(fallback);
  if (base == originals.end() || !base->second) return;
  blit(view, fallback, box, {{}, base->second->size()});
}

void HudArt::native_digits(engine::Canvas& view, std::string_view name, int64_t value, Vec2 right_top, Vec2 cell,
                           double advance, int slots, std::string_view fallback_font) {
  const auto sheet = client_assets.texture(name);
  if (!sheet) {
    draw_number(view, fallback_font, value, right_top, Anchor::right, K);
    return;
  }
  // Negative values show as 0, because the sheet is indexed by digit only; a caller that needs a
  // sign draws it separately. The text has at least one character, so the division below is
  // defined.
  const std::string text = std::to_string(std::max<int64_t>(0, value));
  // Numbers longer than `slots` shrink to stay within the same width: six digits in five slots are
  // drawn at 5/6 size.
  const double factor = std::min(1.0, static_cast<double>(slots) / static_cast<double>(text.size()));
  const Vec2 box{static_cast<float>(cell.x * K * factor), static_cast<float>(cell.y * K * factor)};
  const double step = advance * K * factor;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto from_right = static_cast<double>(text.size() - 1 - i);
    // Positions count back from the right edge, so the last digit ends exactly at `right_top.x`
    // whatever the length.
    const auto x = static_cast<float>(right_top.x - box.x - from_right * step);
    const int digit = text[i] - '0';
    view.draw_texture_region(*sheet, {x, right_top.y, box.x, box.y}, {digit * cell.x, 0.0f, cell.x, cell.y});
  }
}

const HudArt::FontSheet* HudArt::font_sheet(std::string_view kind) {
  const auto it = std::find_if(FONTS.begin(), FONTS.end(), [&](const FontSheet& f) { return f.key == kind; });
  return it == FONTS.end() ? nullptr : &*it;
}

std::string HudArt::number_text(int64_t value, int digits) {
  // Adding 1 before negating, then adding it back as unsigned, avoids the overflow that plain
  // negation has for the smallest int64_t.
  std::string magnitude = std::to_string(value < 0 ? -(value + 1) + static_cast<uint64_t>(1) : value);
  // The padding counts digits without the sign: -5 with two digits becomes "-05".
  if (static_cast<int>(magnitude.size()) < digits) magnitude.insert(0, static_cast<size_t>(digits) - magnitude.size(), '0');
  return (value < 0 ? "-" : "") + magnitude;
}

// Each character advances by its width less the 2-pixel overlap: two digits of "delay", 8 wide,
// measure 12. An unknown font measures 0.
double HudArt::number_width(std::string_view kind, int64_t value, int digits) {
  const FontSheet* f = font_sheet(kind);
  if (f == nullptr) return 0.0;
  return static_cast<double>(f->width - 2) * static_cast<double>(number_text(value, digits).size());
}

void HudArt::draw_number(engine::Canvas& view, std::string_view kind, int64_t value, Vec2 position, Anchor anchor,
                         double scale, int digits, engine::Color color, int row) const {
  const FontSheet* f = font_sheet(kind);
  if (f == nullptr) return;
  const std::string text = number_text(value, digits);
  const double width = number_width(kind, value, digits) * scale;
  double x = position.x;
  if (anchor == Anchor::right) x -= width;
  if (anchor == Anchor::middle) x -= width / 2;
  const Vec2 glyph{static_cast<float>(f->width * scale), static_cast<float>(f->height * scale)};
  for (size_t i = 0; i < text.size(); ++i) {
    // In the "timer" font, with five columns, digit 7 is cell 7: column 2, row 1, so its source
    // starts at x 132, y 82. `row` moves the cut down by whole glyph rows.
    const int cell = text[i] == '-' ? (f->minus_first ? 0 : 10) : (text[i] - '0') + (f->minus_first ? 1 : 0);
    const Rect2 source{static_cast<float>((cell % f->columns) * f->width),
                       static_cast<float>((cell / f->columns + row) * f->height), static_cast<float>(f->width),
                       static_cast<float>(f->height)};
    const auto gx = static_cast<float>(x + static_cast<double>(i) * (f->width - 2) * scale);
    blit(view, f->sheet, {gx, position.y, glyph.x, glyph.y}, source, color);
  }
}
