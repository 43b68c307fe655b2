/*
 * Builds the dialog's controls once in the constructor, then edits the options' item list as
 * buttons are pressed. A tab refills the grid layer, a grid press appends an item, a press in the
 * equipped row removes one, and both edits rebuild that row from the list. Buttons that get
 * replaced are parked in `retired_`, because the callback replacing them may belong to one of
 * them. Hovering just records an id, which `draw_texts` turns into name, cost and description at
 * the next paint.
 */
#include "hud/select_item_popup.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/options.hpp"
#include "engine/core/files.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/texture_cache.hpp"
#include "hud/client_hud_assets.hpp"
#include "hud/item_art.hpp"
#include "rules/items.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color GREY{0.6f, 0.64f, 0.7f, 1.0f};
constexpr Color POPUP_OUTLINE{0.0f, 0.0f, 0.0f, 1.0f};
constexpr int POPUP_OUTLINE_WIDTH = 4;

// A layer that draws through its owner and never takes the pointer.
class PaintedLayer final : public engine::Control {
 public:
  // The function may hold a bare pointer to its owner, as the popup's does, so the layer must not
  // be painted once that owner is gone.
  explicit PaintedLayer(std::function<void(engine::Canvas&)> paint) : paint_(std::move(paint)) {
    set_mouse_filter(engine::MouseFilter::ignore);
  }
  void draw(engine::Canvas& canvas) override { paint_(canvas); }

 private:
  std::function<void(engine::Canvas&)> paint_;
};

engine::Control& plain_layer(engine::Control& parent, std::string name) {
  auto& layer = parent.add_child<engine::Control>();
  layer.name = std::move(name);
  // As large as the dialog and placed at its origin, so `local_point` gives the same spot in a
  // layer as in the popup.
  layer.set_size(SelectItemPopup::SIZE * SelectItemPopup::K);
  layer.set_mouse_filter(engine::MouseFilter::ignore);
  return layer;
}

Color category_color(std::string_view id) {
  const items::Rgb8 c = items::color(id);
  return Color::rgba8(c[0], c[1], c[2]);
}

Vec2 rounded(Vec2 p) { return {std::round(p.x), std::round(p.y)}; }

// True for press and release alike; the caller has to look at `event.pressed`.
bool left_button(const engine::InputEvent& event) {
  return event.type == engine::InputType::mouse_button && event.button == engine::mouse_button::LEFT;
}

}  // namespace

SelectItemPopup::SelectItemPopup(Options& options, ItemArtService& art) : options_(options), art_(art) {
  name = "SelectItemPopup";
  set_size(SIZE * K);
  set_mouse_filter(engine::MouseFilter::stop);
  std::vector<std::string> families(FONT_FAMILIES.begin(), FONT_FAMILIES.end());
  font_ = engine::Font::find(families, 400, FONT_SIZE);
  make_tabs();
  grid_layer_ = &plain_layer(*this, "Grid");
  equipped_layer_ = &plain_layer(*this, "Equipped");
  make_accept();
  auto& text = add_child<PaintedLayer>([this](engine::Canvas& canvas) { draw_texts(canvas); });
  text.name = "Texts";
  text.set_size(SIZE * K);
  text_layer_ = &text;
  // These two calls need the tab buttons and both item layers, so they must stay after the code
  // that creates them.
  select_tab(0);
  rebuild_equipped();
  center_on(CANVAS * 0.5f);
}

// Defined here because the header just forward-declares `engine::Font`, and destroying the
// `unique_ptr` to it needs the full type.
SelectItemPopup::~SelectItemPopup() = default;

// Moves the origin from the centre to the top-left corner, then scales: (-182, 157) becomes (18.5,
// 359) and then (29.6, 574.4).
Vec2 SelectItemPopup::local_point(Vec2 offset) { return (SIZE * 0.5f + offset) * K; }

// The scaled dialog measures 641.6 by 646.4, so centring on (640, 400) gives (319.2, 76.8),
// rounded to (319, 77).
void SelectItemPopup::center_on(Vec2 point) { set_position(rounded(point - SIZE * K * 0.5f)); }

// ---- Buttons ----

void SelectItemPopup::make_tabs() {
  for (size_t i = 0; i < TABS.size(); ++i) {
    auto& tab = add_child<engine::TextureButton>();
    tab.name = std::string("Tab") + std::to_string(i);
    // The step of 80 is less than the tab width of 82, so the two tabs overlap by 2 native units.
    const Vec2 centre = local_point(TAB_OFFSET + Vec2{TAB_STEP * static_cast<float>(i), 0.0f});
    tab.set_position(centre - TAB_SIZE * K * 0.5f);
    tab.set_size(TAB_SIZE * K);
    tab.set_stretch_mode(engine::StretchMode::scale);
    tab.set_focus_mode(engine::FocusMode::none);
    using Face = engine::TextureButton::Face;
    // The sheet holds two faces side by side. `select_tab` disables the current tab, so the
    // DISABLED face, the left one, is the look of the selected tab.
    const engine::TextureFace enabled = art_.region(ItemArt::TAB_SHEET, {82.0f, 0.0f, 82.0f, 30.0f});
    tab.set_face(Face::NORMAL, enabled);
    tab.set_face(Face::HOVER, enabled);
    tab.set_face(Face::PRESSED, enabled);
    tab.set_face(Face::DISABLED, art_.region(ItemArt::TAB_SHEET, {0.0f, 0.0f, 82.0f, 30.0f}));
    tab.on_pressed = [this, i] { select_tab(static_cast<int64_t>(i)); };
    tab_buttons_[i] = &tab;
  }
}

void SelectItemPopup::make_accept() {
  ClientHudAssets client;
  std::shared_ptr<const engine::Texture> base;
  // `base` stays null when the package has no such file, and `client.texture` is still asked for
  // the sheet.
  if (const auto file = engine::files::package_path(ACCEPT_BASE); engine::files::is_regular_file(file)) {
    base = engine::TextureCache::shared().load(file);
  }
  const std::shared_ptr<const engine::Texture> sheet = client.texture(ACCEPT_SHEET, base);
  auto& accept = add_child<engine::TextureButton>();
  accept.name = "Accept";
  accept.set_position(local_point(ACCEPT_OFFSET) - ACCEPT_SIZE * K * 0.5f);
  accept.set_size(ACCEPT_SIZE * K);
  accept.set_stretch_mode(engine::StretchMode::scale);
  accept.set_focus_mode(engine::FocusMode::none);
  accept.set_cursor_shape(engine::CursorShape::pointing_hand);
  accept.set_tooltip_text(ACCEPT_TOOLTIP);
  if (sheet != nullptr) {
    // The sheet counts as 80 native units wide, four faces of 20. One 160 pixels wide has density
    // 2, so its second face starts at x 40 and measures 40 by 50.
    const float density = static_cast<float>(sheet->width()) / 80.0f;
    for (int i = 0; i < 4; ++i) {
      const Rect2 face{20.0f * static_cast<float>(i) * density, 0.0f, 20.0f * density, 25.0f * density};
      // The cast relies on the first four `Face` values being 0 to 3 in the same order as the
      // faces on the sheet.
      accept.set_face(static_cast<engine::TextureButton::Face>(i), {sheet, face});
    }
  }
  accept.on_pressed = [this] {
    // Tested at the time of the press, so the owner can set `on_accepted` after construction;
    // calling an empty `std::function` would throw.
    if (on_accepted) on_accepted();
  };
  accept_button_ = &accept;
}

// Makes a button for either item layer and leaves `on_pressed` to the caller. Here `offset` is the
// button's top-left corner, whereas tabs and the accept button are placed by their centre.
engine::TextureButton& SelectItemPopup::item_button(engine::Control& layer, std::string_view id, Vec2 offset) {
  auto& button = layer.add_child<engine::TextureButton>();
  button.name = "Item_" + std::string(id);
  button.set_position(rounded(local_point(offset)));
  button.set_size(Vec2{static_cast<float>(art_.button_width(id)), static_cast<float>(ItemArt::BUTTON_HEIGHT)} * K);
  button.set_stretch_mode(engine::StretchMode::scale);
  button.set_focus_mode(engine::FocusMode::none);
  button.set_cursor_shape(engine::CursorShape::pointing_hand);
  button.set_meta("item_id", engine::Value(std::string(id)));
  art_.style_button(button, id, false, false);
  // The id is copied into the callback, since the characters behind the view may be gone by the
  // time the pointer enters.
  button.on_mouse_entered = [this, item = std::string(id)] { hover(item); };
  return button;
}

void SelectItemPopup::retire(engine::Control& layer) {
  // Destroys the previous batch before taking the new one. A button's callback must therefore not
  // cause two retirements, or the second would destroy the button that is still running.
  retired_.clear();
  while (!layer.children().empty()) retired_.push_back(layer.remove_child(*layer.children().back()));
}

void SelectItemPopup::select_tab(int64_t index) {
  // An index out of range leaves the current tab and its grid as they are.
  if (index < 0 || static_cast<size_t>(index) >= TABS.size()) return;
  tab_ = index;
  for (size_t i = 0; i < tab_buttons_.size(); ++i) tab_buttons_[i]->set_disabled(static_cast<int64_t>(i) == index);
  retire(*grid_layer_);
  // These are bare pointers to the buttons just retired, so the list must be emptied along with
  // the layer.
  grid_buttons_.clear();
  const Grid& grid = GRID[static_cast<size_t>(index)];
  const int64_t slots = index == 0 ? 2 : 1;
  int64_t n = 0;
  for (const std::string_view id : items::ORDER) {
    if (items::slots(id) != slots) continue;
    const Vec2 cell{static_cast<float>(n % grid.per_line) * grid.step.x, static_cast<float>(n / grid.per_line) * grid.step.y};
    engine::TextureButton& button = item_button(*grid_layer_, id, grid.first + cell);
    button.on_pressed = [this, item = std::string(id)] { add_item(item); };
    grid_buttons_.push_back(&button);
    ++n;
  }
}

void SelectItemPopup::add_item(std::string_view id) {
  // A refusal is silent. Duplicates are not checked, so the same item can be added again while
  // slots remain.
  if (items::used_slots(options_.items) + items::slots(id) > items::MAX_SLOTS) return;
  options_.items.emplace_back(id);
  rebuild_equipped();
}

void SelectItemPopup::remove_item(int64_t index) {
  if (index >= 0 && static_cast<size_t>(index) < options_.items.size()) {
    options_.items.erase(options_.items.begin() + index);
  }
  // Runs even for an index out of range, which leaves the list alone but still brings the row in
  // line with it.
  rebuild_equipped();
}

// Must follow every change to the item list, because the buttons carry list positions: once entry
// 0 is erased, the button of the old entry 1 has to remove entry 0.
void SelectItemPopup::rebuild_equipped() {
  retire(*equipped_layer_);
  equipped_buttons_.clear();
  Vec2 offset = EQUIPPED_OFFSET;
  for (size_t i = 0; i < options_.items.size(); ++i) {
    const std::string& id = options_.items[i];
    engine::TextureButton& button = item_button(*equipped_layer_, id, offset);
    button.on_pressed = [this, i] { remove_item(static_cast<int64_t>(i)); };
    equipped_buttons_.push_back(&button);
    // Neighbours overlap by one unit.
    offset.x += static_cast<float>(art_.button_width(id)) - 1.0f;
  }
}

// Keeps its own copy, so the details stay up after the pointer leaves or the button is retired.
void SelectItemPopup::hover(std::string_view id) { hovered_ = std::string(id); }

// ---- Dragging by the title ----

bool SelectItemPopup::gui_input(engine::InputEvent& event) {
  // Left button events are consumed anywhere on the dialog, but a drag starts only in the top 48
  // canvas units, and a release always ends it.
  if (left_button(event)) {
    if (event.pressed && event.position.y < TITLE_HEIGHT * K) {
      drag_window_ = true;
      drag_start_ = event.position;
    } else if (!event.pressed) {
      drag_window_ = false;
    }
    return true;
  }
  if (event.type == engine::InputType::mouse_motion && drag_window_) {
    // Whole units that keep the whole dialog on the canvas.
    const Vec2 limit{std::floor(CANVAS.x - size().x), std::floor(CANVAS.y - size().y)};
    // `event.position` is relative to the dialog, which moves along, so `drag_start_` stays fixed:
    // pressed at (50, 20) and now at (60, 25), the dialog moves by (10, 5).
    const Vec2 moved = rounded(position() + event.position - drag_start_);
    // The limits come to 638 and 153. `std::clamp` needs them at zero or above, so the scaled
    // dialog must not outgrow CANVAS.
    set_position({std::clamp(moved.x, 0.0f, limit.x), std::clamp(moved.y, 0.0f, limit.y)});
    return true;
  }
  return false;
}

// ---- Drawing ----

// The background sheet stretched over the whole dialog.
void SelectItemPopup::draw(engine::Canvas& canvas) {
  const engine::TextureFace sheet = art_.region(ItemArt::BACKGROUND_SHEET, {Vec2{}, SIZE});
  if (!sheet.empty()) canvas.draw_texture_region(*sheet.texture, local_rect(), *sheet.region);
}

void SelectItemPopup::draw_text(engine::Canvas& canvas, const engine::Font& font, std::string_view text,
                                Vec2 top_left, Color color) const {
  // Callers give the top-left corner, while the canvas draws from the baseline, one ascent lower.
  const Vec2 baseline = rounded(top_left) + Vec2{0.0f, static_cast<float>(font.ascent())};
  canvas.draw_string_outline(font, baseline, text, POPUP_OUTLINE_WIDTH, POPUP_OUTLINE);
  canvas.draw_string(font, baseline, text, color);
}

void SelectItemPopup::draw_texts(engine::Canvas& canvas) const {
  if (font_ == nullptr) return;
  const engine::Font& small = *font_;
  const engine::Font& large = font_->sized(NAME_SIZE);
  for (size_t i = 0; i < TABS.size(); ++i) {
    const bool current = static_cast<int64_t>(i) == tab_;
    const Vec2 centre = local_point(TAB_OFFSET + Vec2{TAB_STEP * static_cast<float>(i), 0.0f});
    const Vec2 extent = small.measure(TABS[i]);
    Vec2 top_left = centre - extent * 0.5f;
    // The current tab's caption sits a third of its height higher than the other one.
    if (current) top_left.y -= extent.y / 3.0f;
    draw_text(canvas, small, TABS[i], top_left, current ? WHITE : GREY);
  }
  // `hover` accepts any string, so the id is checked before its definition, colour and delay are
  // looked up.
  const bool known = !hovered_.empty() && items::has_id(hovered_);
  const std::string name = known ? items::definition(hovered_).name : NO_ITEM;
  draw_text(canvas, large, name, local_point(NAME_OFFSET), known ? category_color(hovered_) : WHITE);
  draw_text(canvas, large, DELAY_LABEL, local_point(DELAY_LABEL_OFFSET), WHITE);
  const std::string cost = known ? std::to_string(std::lround(items::delay(hovered_))) : "---";
  // COST_OFFSET marks the right edge of the number, so a wider cost grows to the left.
  const Vec2 cost_at = local_point(COST_OFFSET) - Vec2{static_cast<float>(large.width(cost)), 0.0f};
  draw_text(canvas, large, cost, cost_at, WHITE);
  if (!known) return;
  const std::vector<std::string>& lines = items::definition(hovered_).description;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Lines are 12 native units apart, 19.2 on the canvas; the third starts at offset y 88 + 24 =
    // 112.
    const Vec2 offset = DESCRIPTION_OFFSET + Vec2{0.0f, LINE_HEIGHT * static_cast<float>(i)};
    draw_text(canvas, small, lines[i], local_point(offset), WHITE);
  }
}
