// When the player may act, the player's actions, and the battle HUD's widgets and state.
#include "app/game.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/gui/base_button.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/control.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/platform/keys.hpp"
#include "hud/battle_hud_layout.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/terrain.hpp"
#include "rules/turn_order_entry.hpp"
#include "screens/classic_ranks.hpp"
#include "screens/paint_layer.hpp"

namespace {

constexpr int SCREEN_HUD_DRAW_ORDER = -1;  // above the battle, below the root's widgets
constexpr float STRIP_GROWTH = 8.0f;       // px above and below the power strip
constexpr engine::Vec2 TEXT_ROW_START{1062.0f, 0.0f};
constexpr float TEXT_ROW_RISE = 40.0f;     // px above the footer (or the jewel panel)
constexpr engine::Vec2 MOVE_SIZE{40.0f, 32.0f};
constexpr engine::Vec2 FLIP_SIZE{36.0f, 32.0f};
constexpr engine::Vec2 FIRE_SIZE{78.0f, 32.0f};
// Offsets from the start of the row. The buttons begin at x 1062, 1106, 1150 and 1190 and the last
// one ends at 1268, which leaves gaps of 4 px and stays inside the 1280 px layer. A change to one
// of the sizes above has to be matched here.
constexpr float RIGHT_STEP = 44.0f;
constexpr float FLIP_STEP = 88.0f;
constexpr float FIRE_STEP = 128.0f;
constexpr int TEXT_BUTTON_FONT_SIZE = 15;
constexpr engine::Color TEXT_BUTTON_TINT{1.0f, 1.0f, 1.0f, 0.82f};

// A button that has no "activated" entry yet counts as not selected.
bool activated(const engine::BaseButton& button) {
  return button.has_meta("activated") && button.meta("activated").as_bool();
}

// Accepts null because the widget pointers are null whenever the HUD is not built.
void set_disabled(engine::BaseButton* button, bool disabled) {
  if (button != nullptr) button->set_disabled(disabled);
}

// The format comes from the translations, so each one must keep %s first and %d second; anything
// else breaks the argument list. Text beyond 255 bytes is cut off.
std::string filled(const std::string& format, const std::string& name, int value) {
  char text[256];
  std::snprintf(text, sizeof text, format.c_str(), name.c_str(), value);
  return text;
}

// For formats with a single %s and no number.
std::string filled(const std::string& format, const std::string& name) {
  char text[256];
  std::snprintf(text, sizeof text, format.c_str(), name.c_str());
  return text;
}

}  // namespace

// The gate that the player's actions pass through. It needs a running match in the aiming phase,
// the player's turn and no jewel_waiting flag on the player's actor; on Android, a blocked
// lifecycle also closes it.
bool Game::player_can_act() const {
  if (android_enabled() && lifecycle.is_blocked()) return false;
  if (screen != "match" || paused || model.phase != Match::PHASE_AIM || model.active != Match::PLAYER) return false;
  return model.actors.empty() || !model.actors[Match::PLAYER].jewel_waiting;
}

// ---- The HUD's widgets ----

void Game::forget_hud_widgets() {
  // These pointers only borrow widgets that hang under root. They have to be cleared when those
  // widgets go, or the per-frame refresh would touch dead buttons.
  screen_hud = nullptr;
  weapon_buttons.clear();
  options_button = nullptr;
  pass_button = nullptr;
  move_left = nullptr;
  move_right = nullptr;
  flip_button = nullptr;
  fire_button = nullptr;
}

// Puts all battle widgets under root and keeps pointers to the ones refreshed later. The weapon
// buttons must exist before select_weapon(0), which styles them; that call does nothing if the
// computer has the first turn, and update_hud then sets the styles.
void Game::build_hud() {
  hud->reset(model);
  auto& layer = root->add_child<PaintLayer>();
  layer.name = "ScreenHud";
  layer.set_z_index(SCREEN_HUD_DRAW_ORDER);
  layer.set_rect({{0.0f, 0.0f}, {1280.0f, 800.0f}});
  // The layer holds no HUD data of its own: each paint asks for a fresh hud_state.
  layer.paint = [this](engine::Canvas& canvas) { _draw_screen_hud(canvas); };
  screen_hud = &layer;
  block_mouse(battle_hud_layout::HEADER, "HeaderBlocker");
  block_mouse(battle_hud_layout::FOOTER, "FooterBlocker");
  if (model.mode == "jewel") block_mouse(battle_hud_layout::JEWEL_PANEL, "JewelPanelBlocker");
  build_power_strip();
  build_weapon_buttons();
  engine::BaseButton& options = hud->make_button(*root, "options", 0);
  options.set_tooltip_text("Configuration (ESC / P)");
  options.on_pressed = [this] { show_options(); };
  options_button = &options;
  engine::BaseButton& skip = hud->make_button(*root, "skip", 0);
  skip.set_tooltip_text("Passar o turno (F8)");
  skip.on_pressed = [this] { pass_turn(); };
  pass_button = &skip;
  build_text_buttons();
  item_bar->build(*this, *root);
  select_weapon(0);
  // On Android the touch controls take the text buttons' place.
  if (android_enabled()) build_touch_controls();
}

// An empty widget that keeps clicks from the battle's mouse handling.
void Game::block_mouse(engine::Rect2 box, std::string_view name) {
  auto& blocker = root->add_child<engine::Control>();
  blocker.name = std::string(name);
  blocker.set_rect(box);
  blocker.set_mouse_filter(engine::MouseFilter::stop);
}

void Game::build_power_strip() {
  const engine::Rect2 strip = hud->strength_rect();
  auto& blocker = root->add_child<engine::Control>();
  blocker.name = "PowerStrip";
  // Widens the area that takes the mouse without changing the drawn strip: the top moves up by 8
  // px and the height grows by 16, so the extra is equal above and below.
  blocker.set_rect({strip.position - engine::Vec2{0.0f, STRIP_GROWTH}, strip.size + engine::Vec2{0.0f, 2.0f * STRIP_GROWTH}});
  blocker.set_mouse_filter(engine::MouseFilter::stop);
  engine::Control* self = &blocker;
  blocker.on_gui_input = [this, self](engine::InputEvent& event) {
    const bool press = event.type == engine::InputType::mouse_button && event.pressed && event.button == engine::mouse_button::LEFT;
    // A motion event is not about one button, so the mask of held buttons tells a drag from plain
    // hovering.
    const bool drag = event.type == engine::InputType::mouse_motion && (event.button_mask & engine::MOUSE_MASK_LEFT) != 0;
    if (!press && !drag) return false;
    // The event's position is local to this control, while the selector expects a position on the
    // screen.
    hud->set_selector_from_screen(self->to_canvas(event.position).x);
    return true;
  };
}

// Adds the buttons in weapon order, so a position in weapon_buttons is also the weapon's index.
// select_weapon and restyle_weapon_buttons depend on that.
void Game::build_weapon_buttons() {
  weapon_buttons.clear();
  const int64_t count = mobiles::weapon_count(model.actors[Match::PLAYER].vehicle);
  for (int64_t index = 0; index < count; ++index) {
    engine::BaseButton& button = hud->make_button(*root, "shot", index);
    // The index is captured by value, because the loop variable is gone by the time the button is
    // pressed.
    button.on_pressed = [this, index] { select_weapon(index); };
    const WeaponRules rules = model.weapon_rules(Match::PLAYER, index);
    button.set_tooltip_text(filled(i18n.text("%s · atraso %d"), i18n.text(rules.name), static_cast<int>(rules.delay)));
    weapon_buttons.push_back(&button);
  }
}

void Game::build_text_buttons() {
  // In jewel mode the panel takes space above the footer, so the row is measured from the panel's
  // top edge.
  const float top = model.mode == "jewel" ? battle_hud_layout::JEWEL_PANEL.position.y : battle_hud_layout::FOOTER.position.y;
  const engine::Vec2 start{TEXT_ROW_START.x, top - TEXT_ROW_RISE};
  // The move buttons have no click action: walk_direction asks every frame whether they are held,
  // so walking lasts as long as the press.
  move_left = &ui.button(*root, "←", start, MOVE_SIZE, nullptr);
  move_right = &ui.button(*root, "→", start + engine::Vec2{RIGHT_STEP, 0.0f}, MOVE_SIZE, nullptr);
  flip_button = &ui.button(*root, "F", start + engine::Vec2{FLIP_STEP, 0.0f}, FLIP_SIZE, [this] { flip(); });
  engine::Button& fire = ui.button(*root, "●", start + engine::Vec2{FIRE_STEP, 0.0f}, FIRE_SIZE, nullptr, true);
  fire.set_tooltip_text("Segure para carregar e solte para disparar (ou Espaço)");
  // Firing needs both ends of the press, the first to start the charge and the second to let it
  // go, so a single click action would not do.
  fire.on_button_down = [this] { begin_charge(); };
  fire.on_button_up = [this] { release_charge(); };
  fire_button = &fire;
  move_left->name = "MoveLeft";
  move_right->name = "MoveRight";
  flip_button->name = "Flip";
  fire_button->name = "Fire";
  for (engine::BaseButton* button : {move_left, move_right, flip_button, fire_button}) {
    button->add_theme_font_size_override("font_size", TEXT_BUTTON_FONT_SIZE);
    button->set_modulate(TEXT_BUTTON_TINT);
  }
}

// ---- Actions ----

void Game::select_weapon(int64_t index) {
  // The remaining checks index the actors and the weapon rules, so the screen and turn are tested
  // first. A refused choice leaves the weapon, the angle and the buttons as they were.
  if (screen != "match" || !player_can_act()) return;
  if (index < 0 || index >= mobiles::weapon_count(model.actors[Match::PLAYER].vehicle)) return;
  if (index == Match::SPECIAL_WEAPON && !model.can_use_special(Match::PLAYER)) return;
  aim->weapon = index;
  const engine::Vec2 limits = model.aim_limits(Match::PLAYER, index);
  // Each weapon has its own angle range. An angle of 80 becomes 70 when the new weapon allows 20
  // to 70.
  aim->angle = std::clamp(aim->angle, static_cast<double>(limits.x), static_cast<double>(limits.y));
  for (size_t i = 0; i < weapon_buttons.size(); ++i) {
    hud->style_button(*weapon_buttons[i], static_cast<int64_t>(i) == index);
  }
}

void Game::cycle_weapon() {
  if (model.actors.empty()) return;
  const int64_t count = mobiles::weapon_count(model.actors[Match::PLAYER].vehicle);
  if (count <= 0) return;
  // Wraps around at the end: with three weapons, 2 is followed by (2 + 1) % 3 = 0. The count was
  // checked above, so there is no division by zero.
  int64_t next = (aim->weapon + 1) % count;
  // select_weapon would refuse a special that is not ready and the cycle would stick there, so it
  // goes back to the first weapon.
  if (next == Match::SPECIAL_WEAPON && !model.can_use_special(Match::PLAYER)) next = 0;
  select_weapon(next);
}

void Game::begin_charge() { aim->begin_charge(*this); }

void Game::release_charge() { aim->release_charge(*this); }

void Game::begin_drag(double x) { aim->begin_drag(*this, x); }

void Game::update_drag(double x, double relative_x) { aim->update_drag(x, relative_x); }

void Game::release_drag() { aim->release_drag(*this); }

// Returns true only if the model accepted the item. The special weapon does not stay selected
// after that; weapon 1 takes its place.
bool Game::use_item(int64_t slot) {
  if (!player_can_act() || !model.use_item(slot)) return false;
  if (aim->weapon == Match::SPECIAL_WEAPON) select_weapon(1);
  return true;
}

void Game::pass_turn() {
  if (!player_can_act()) return;
  // Ends a charge in progress before the turn goes, so that it does not carry on past the pass.
  aim->set_charging(false);
  model.pass_turn();
}

void Game::shoot() {
  if (!player_can_act()) return;
  aim->set_charging(false);
  // The power and angle of this shot are kept for the HUD before the model fires. The HUD gets its
  // converted angle, while the model gets the raw aiming angle.
  hud->previous_power = aim->power;
  hud->previous_angle = hud->hud_angle(model, aim->angle, aim->weapon);
  model.fire(aim->angle, aim->power, aim->weapon);
}

void Game::flip() {
  if (!player_can_act()) return;
  // Changes only the sign, so the mobile turns on the spot and uses up no movement here.
  model.actors[Match::PLAYER].facing = -model.actors[Match::PLAYER].facing;
}

// ---- Refresh ----

void Game::update_hud() {
  if (screen != "match" || model.actors.empty()) return;
  const engine::Vec2 limits = model.aim_limits(Match::PLAYER, aim->weapon);
  // Repeated every frame because the weapon can change without select_weapon, as at the start of a
  // turn, and the limits come from the model.
  aim->angle = std::clamp(aim->angle, static_cast<double>(limits.x), static_cast<double>(limits.y));
  const bool idle = !player_can_act();
  for (engine::BaseButton* button : {pass_button, flip_button, move_left, move_right, fire_button}) {
    set_disabled(button, idle);
  }
  item_bar->sync(*this);
  restyle_weapon_buttons();
  // Worked out once here and kept, so that hud_state can hand it to each paint without asking for
  // a new preview.
  queue_entries = shown_queue();
}

// Brings the buttons into line with the aim and the model, whatever changed them. Only the special
// weapon's button can be disabled here.
void Game::restyle_weapon_buttons() {
  const bool special = model.can_use_special(Match::PLAYER);
  for (size_t i = 0; i < weapon_buttons.size(); ++i) {
    engine::BaseButton& button = *weapon_buttons[i];
    const auto index = static_cast<int64_t>(i);
    button.set_disabled(index == Match::SPECIAL_WEAPON && !special);
    const bool selected = index == aim->weapon;
    // Restyles a button only when its selection has changed, since this runs every frame.
    if (activated(button) != selected) hud->style_button(button, selected);
  }
  // A mobile may have too few weapons to own a special button, so the size is checked before
  // indexing.
  if (weapon_buttons.size() > static_cast<size_t>(Match::SPECIAL_WEAPON)) {
    const std::string name = i18n.text(model.weapon_rules(Match::PLAYER, Match::SPECIAL_WEAPON).name);
    weapon_buttons[Match::SPECIAL_WEAPON]->set_tooltip_text(
        filled(i18n.text("%s: liberado no primeiro turno; depois do uso, volta em quatro turnos próprios."), name));
  }
}

// The turn order to show. After the match it is empty; otherwise it previews the order as if the
// active side fired the weapon it has chosen.
std::vector<TurnOrderEntry> Game::shown_queue() const {
  if (model.phase == Match::PHASE_FINISHED) return {};
  const bool cpu_aims = model.phase == Match::PHASE_AIM && model.active == Match::CPU;
  // Until the computer has a plan there is no chosen weapon to preview, so the order stands as it
  // is.
  if (cpu_aims && !cpu.plan()) return model.current_order();
  const int64_t weapon = model.active == Match::PLAYER ? aim->weapon : cpu.weapon(0);
  return model.initiative_preview(weapon);
}

std::vector<TurnOrderEntry> Game::current_order() const { return model.current_order(); }

// Collects a snapshot for one paint, so the drawing reads plain values. The profile and the
// options may be absent, and defaults then take their place.
HudState Game::hud_state() const {
  HudState state;
  state.power = aim->power;
  state.angle = hud->hud_angle(model, aim->angle, aim->weapon);
  state.movement = HudState::movement_ratio(model.movement_left, model.movement_budget());
  // A debt is shown as 0, and so is a match without actors.
  state.gold = model.actors.empty() ? 0 : std::max<int64_t>(0, model.actors[Match::PLAYER].gold_state.gold);
  state.queue = queue_entries;
  state.drag = options && options->drag_aiming();
  // Uses walk_held, so opposite keys held together still count as moving here, although step_frame
  // reports no movement for them.
  state.moving = model.phase == Match::PHASE_AIM && model.active == Match::PLAYER && walk_held();
  state.player_name = profile ? profile->nickname() : std::string();
  // The second rank belongs to the computer and is fixed; the first falls back to the same rank
  // without a profile.
  state.actor_ranks = {profile ? profile->rank() : classic_ranks::CHICK, classic_ranks::CHICK};
  state.weapon = aim->weapon;
  // The raw aiming angle, next to the converted one in state.angle.
  state.aim = aim->angle;
  state.paused_cpu = false;
  return state;
}

std::string Game::animation_state(int64_t index) const {
  return art->state_name(model, index, aim->charging, cpu.charging(model));
}

void Game::_draw_screen_hud(engine::Canvas& layer) {
  // A paint can come when the match has been left or its terrain is not there yet, and the drawing
  // needs both.
  if (screen != "match" || screen_hud == nullptr || !model.terrain) return;
  hud->draw_screen(layer, model, hud_state());
}
