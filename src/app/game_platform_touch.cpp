// Touch play on Android: the touch buttons and their drawing, the router's context and
// commands, and the routing of touches before the widgets.
#include "app/game.hpp"

#include <cctype>
#include <cmath>

#include "app/platform_layout.hpp"
#include "engine/gui/base_button.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/fonts.hpp"
#include "hud/battle_hud_layout.hpp"
#include "hud/touch_controls.hpp"
#include "rules/items.hpp"
#include "screens/paint_layer.hpp"

namespace {

using battle_hud_layout::JEWEL_PANEL;
using battle_hud_layout::WORLD;

constexpr engine::Color TOUCH_FILL{0.04f, 0.12f, 0.2f, 0.88f};
constexpr engine::Color TOUCH_FILL_SELECTED{0.13f, 0.33f, 0.43f, 0.92f};
constexpr float TOUCH_RADIUS = 6.0f;
constexpr float TOUCH_BORDER = 1.0f;
constexpr float CAPTION_DP = 18.0f;
constexpr float SMALL_CAPTION_DP = 14.0f;

// Names left out, such as "weapons", "items", "camera" and "pause", do not depend on the turn.
// "weapons" does not match the "weapon_" prefix, as it has no underscore.
bool needs_turn(const std::string& name) {
  return name == "move_left" || name == "move_right" || name == "aim_down" || name == "aim_up" || name == "flip" ||
         name == "charge" || name == "pass" || name.starts_with("weapon_");
}

engine::Rect2 touch_scaled(const engine::Rect2& r, float by) { return {r.position * by, r.size * by}; }

// "item_3" with the prefix "item_" gives 3. The rest of the name must begin with a number, or
// `std::stoll` throws.
int64_t index_after(const std::string& name, std::string_view prefix) {
  return static_cast<int64_t>(std::stoll(name.substr(prefix.size())));
}

// The player's unused item in that slot of the square's name, or null.
const ItemSlot* usable_slot(const Match& match, const std::string& name) {
  if (match.actors.empty()) return nullptr;
  const std::vector<ItemSlot>& slots = match.actors[Match::PLAYER].items;
  const int64_t slot = index_after(name, "item_");
  // The layout may offer more squares than the player has items, so a slot past the end counts as
  // empty.
  if (slot < 0 || slot >= static_cast<int64_t>(slots.size())) return nullptr;
  const ItemSlot& item = slots[static_cast<size_t>(slot)];
  return item.used ? nullptr : &item;
}

}  // namespace

// ---- The router's view of the match ----

TouchRegions Game::touch_regions() const {
  // The layout is made in dp and scaled back to view pixels. At 3 pixels per dp, a safe width of
  // 2400 becomes 800 dp, and a 48 dp button comes back 144 pixels wide. A scale of zero or less
  // falls back to 1, which avoids the division by zero.
  const float per_dp = platform_pixels_per_dp > 0.0f ? platform_pixels_per_dp : 1.0f;
  const engine::Rect2 safe_dp = touch_scaled(platform_safe, 1.0f / per_dp);
  TouchRegions regions = touch_controls::regions(safe_dp, model.mode);
  // The open selector's squares are added to the fixed buttons, so drawing and touch routing both
  // get them from this one list.
  if (touch_selector == "weapon" || touch_selector == "item") {
    for (auto& entry : touch_controls::selection(safe_dp, touch_selector)) regions.push_back(std::move(entry));
  }
  for (auto& entry : regions) entry.second = touch_scaled(entry.second, per_dp);
  return regions;
}

// A fresh context is built for each touch event, so the router sees the turn, overlays and
// selector as they are at that moment.
TouchContext Game::touch_context() const {
  TouchContext context;
  context.can_act = player_can_act();
  context.overlay = effective_paused() || overlays->is_open() || text_field_focused();
  context.waiting = model.mode == "jewel" && !model.actors.empty() && model.actors[Match::PLAYER].jewel_waiting;
  context.drag_mode = options != nullptr && options->drag_aiming();
  context.camera_mode = camera_mode;
  context.regions = touch_regions();
  const float scale = presentation_scale();
  // The router works on view points, so the canvas rectangles are moved into the view: the corner
  // through the transform and the size by the scale.
  context.world_rect = {presentation.xform(WORLD.position), WORLD.size * scale};
  if (model.mode == "jewel") context.blocked_rects.push_back({presentation.xform(JEWEL_PANEL.position), JEWEL_PANEL.size * scale});
  context.pixels_per_dp = platform_pixels_per_dp;
  return context;
}

// ---- The touch layer ----

void Game::build_touch_controls() {
  if (!android_enabled() || root == nullptr) return;
  touch_turn = model.total_turns;
  // The touch regions take the place of these buttons, which are hidden but stay in the tree.
  for (engine::BaseButton* button : {move_left, move_right, flip_button, fire_button}) {
    if (button != nullptr) button->set_visible(false);
  }
  touch_layer = &root->add_child<PaintLayer>();
  touch_layer->name = "TouchLayer";
  touch_layer->set_rect({{0.0f, 0.0f}, CANVAS_SIZE});
  touch_layer->paint = [this](engine::Canvas& canvas) { draw_touch_layer(canvas); };
}

void Game::draw_touch_layer(engine::Canvas& canvas) {
  for (const auto& [name, rect] : touch_regions()) draw_touch_region(canvas, name, rect);
}

// `draw_touch_region` uses this to mute a button. While a touch is busy, everything but pause and
// charge is muted.
bool Game::touch_region_disabled(const std::string& name) const {
  if (touch->busy() && name != "pause" && name != "charge") return true;
  if (camera_mode && name == "charge") return true;
  if (needs_turn(name) && !player_can_act()) return true;
  // Items are not in `needs_turn`; the item bar decides whether they are blocked, once the slot is
  // known to hold an unused item.
  if (name.starts_with("item_")) return usable_slot(model, name) == nullptr || item_bar->blocked(*this);
  return false;
}

std::string Game::touch_caption(const std::string& name) const {
  // The table is built once, but the captions are translated at each call, so they follow the
  // current language.
  static const std::vector<std::pair<std::string_view, std::string_view>> FIXED = {
      {"move_left", "←"}, {"move_right", "→"}, {"aim_down", "−"}, {"aim_up", "+"},     {"flip", "F"},
      {"charge", "●"},    {"weapons", "ARMA"}, {"items", "ITEM"}, {"pause", "PAUSA"}, {"pass", "PASSAR"},
      {"weapon_0", "S1"}, {"weapon_1", "S2"},  {"weapon_2", "SS"}};
  for (const auto& [key, caption] : FIXED) {
    if (name == key) return i18n.text(caption);
  }
  if (name == "camera") {
    std::string caption = i18n.text(camera_mode ? "CÂMERA ATIVA" : "CÂMERA");
    // The line break lets a two-word caption stack in its narrow button. Replacing bytes leaves
    // accented letters whole, because no byte of a multi-byte UTF-8 character equals a space.
    for (char& c : caption) {
      if (c == ' ') c = '\n';
    }
    return caption;
  }
  if (name.starts_with("item_")) {
    const ItemSlot* item = usable_slot(model, name);
    if (item == nullptr) return "—";
    // Slots count from 0 and captions from 1, so "item_0" reads "1: " and the item's name.
    return std::to_string(index_after(name, "item_") + 1) + ": " + i18n.text(items::definition(item->id).name);
  }
  std::string upper = name;
  // The cast to unsigned char is required, as `std::toupper` is undefined for negative values
  // other than EOF.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

void Game::draw_touch_region(engine::Canvas& canvas, const std::string& name, const engine::Rect2& view_rect) {
  const float scale = presentation_scale();
  // The canvas is drawn through `presentation`, so the view rectangle is first taken back to
  // canvas units. At a scale of 1.5, a width of 150 becomes 100 and appears as 150 again.
  const engine::Rect2 rect(view_to_canvas(view_rect.position), view_rect.size / scale);
  const bool disabled = touch_region_disabled(name);
  const bool selected = (name == "camera" && camera_mode) || name == "weapon_" + std::to_string(aim->weapon);
  ui.box(selected ? TOUCH_FILL_SELECTED : TOUCH_FILL, TOUCH_RADIUS, disabled ? Ui::MUTED : Ui::STEEL, TOUCH_BORDER)
      ->draw(canvas, rect);
  const engine::Font* font = ui.font();
  if (font == nullptr) return;
  const bool small = name.starts_with("item_") || name == "camera";
  // Dividing by the scale keeps the caption's size on the device: 18 dp at 3 pixels per dp and a
  // scale of 1.5 is 36 canvas units, shown as 54 pixels. This is the upper limit handed to the
  // layout.
  const int largest = static_cast<int>((small ? SMALL_CAPTION_DP : CAPTION_DP) * platform_pixels_per_dp / scale);
  const touch_controls::CaptionLayout layout = touch_controls::caption_layout(*font, touch_caption(name), rect.size, largest);
  const engine::Font& sized = font->sized(layout.font_size);
  const float inner = rect.size.x - touch_controls::CAPTION_INSET;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const float width = static_cast<float>(sized.width(layout.lines[i]));
    // Half the inset is kept on each side and the line is centred in the rest. In a box 100 wide
    // with an inset of 8, a 52-wide line starts 4 + 20 = 24 from the left edge.
    const engine::Vec2 pen(rect.position.x + touch_controls::CAPTION_INSET * 0.5f + (inner - width) * 0.5f,
                           rect.position.y + layout.baseline + layout.line_height * static_cast<float>(i));
    canvas.draw_string(sized, pen, layout.lines[i], disabled ? Ui::MUTED : Ui::CREAM);
  }
}

// ---- Commands ----

void Game::apply_touch_commands() {
  // Commands are applied in the order the drained list holds them.
  for (const TouchCommand& command : touch->drain_commands()) apply_touch_command(command);
}

void Game::apply_touch_command(const TouchCommand& command) {
  const std::string& action = command.action;
  const float scale = presentation_scale();
  if (action == "move") {
    touch_move = static_cast<int>(command.value.as_int());
  } else if (action == "aim") {
    touch_aim = static_cast<int>(command.value.as_int());
  } else if (action == "charge_begin") {
    // Holding a move or aim button must not go on acting while the shot charges, so both are
    // zeroed first; a drag does the same.
    touch_move = 0;
    touch_aim = 0;
    begin_charge();
  } else if (action == "charge_end") {
    release_charge();
  } else if (action == "charge_cancel" || action == "drag_cancel") {
    aim->set_charging(false);
  } else if (action == "drag_begin") {
    touch_move = 0;
    touch_aim = 0;
    begin_drag(view_to_canvas({static_cast<float>(command.value.as_real()), 0.0f}).x);
  } else if (action == "drag_update") {
    const engine::Vec2 value = command.value.as_vec2();
    // The two parts differ: x is a position and goes through the whole transform, while y is a
    // length and is just divided by the scale.
    update_drag(view_to_canvas({value.x, 0.0f}).x, value.y / scale);
  } else if (action == "drag_end") {
    release_drag();
  } else if (action == "flip") {
    flip();
  } else if (action == "pass") {
    pass_turn();
  } else if (action == "pause") {
    show_pause();
  } else if (action == "camera") {
    camera_mode = !camera_mode;
  } else if (action == "weapons") {
    // A second press closes the selector, and pressing the other button switches straight to its
    // list.
    touch_selector = touch_selector == "weapon" ? "" : "weapon";
  } else if (action == "items") {
    touch_selector = touch_selector == "item" ? "" : "item";
  } else if (action == "pan") {
    const double factor = options != nullptr ? options->scroll_factor() : 1.0;
    rig->manual = true;
    // The camera moves against the finger, so the world follows it. A pan of 30 to the right at a
    // scale of 1.5 and a factor of 1 moves the camera 20 to the left, within the clamp.
    rig->position = clamp_camera(rig->position - command.value.as_vec2() / scale * static_cast<float>(factor));
  } else if (action == "respawn") {
    const engine::Vec2 point = view_to_canvas(command.value.as_vec2());
    // Points outside the world area are ignored. The rest turn into map positions: x = 300 with
    // the world's edge at 20 and the camera at 1000 gives 1280.
    if (battle_hud_layout::in_world(point, model.mode)) model.choose_respawn(Match::PLAYER, point.x - WORLD.position.x + rig->position.x);
  } else if (action.starts_with("weapon_")) {
    select_weapon(index_after(action, "weapon_"));
    touch_selector.clear();
  } else if (action.starts_with("item_")) {
    item_bar->press(*this, index_after(action, "item_"));
    touch_selector.clear();
  }
}

void Game::cancel_platform_input(std::string_view reason) {
  if (!android_enabled()) return;
  touch->cancel_all(reason);
  // Commands still queued are thrown away, or they would be applied with the next touch. The state
  // they could have changed is reset directly below, so no shot is released.
  touch->drain_commands();
  touch_move = 0;
  touch_aim = 0;
  aim->set_charging(false);
  dragging = false;
  touch_selector.clear();
}

// ---- Routing ----

void Game::_platform_input(engine::InputEvent& event) {
  if (!android_enabled()) return;
  // Back is taken before the screen check because it works on all screens, while touch routing
  // belongs to the match.
  if (event.type == engine::InputType::back) {
    event.handled = true;
    handle_back();
    return;
  }
  if (screen != "match") return;
  const bool touch_event = event.type == engine::InputType::touch || event.type == engine::InputType::touch_drag;
  if (!touch_event) {
    // Mouse events made from touches reach the widgets only through an overlay or the resume
    // card, and never for a touch the router took.
    if (event.emulated && (touch_mouse_consumed || (!overlays->is_open() && !lifecycle.is_blocked()))) {
      event.handled = true;
    }
    return;
  }
  // A new press starts with a clean flag. It has to be cleared before the router runs, which may
  // set it again for this same press.
  if (event.type == engine::InputType::touch && event.pressed) touch_mouse_consumed = false;
  if (touch->handle(event, touch_context())) {
    touch_mouse_consumed = true;
    // Applying at once means the next event's context already reflects an opened selector or a
    // switched camera mode.
    apply_touch_commands();
  }
  // Touches never reach the battlefield's mouse handling.
  event.handled = true;
}
