/*
 * Keeps one picture button per item slot of the player and decides whether a press uses the item
 * at once, queues it or does nothing. build makes the buttons and the lock picture; clicks, keys
 * and the choice queued for the turn start then meet in press. press and on_turn share queued_,
 * removal_ and disabled_until_turn_, and sync turns these and the match model into positions,
 * faces and disabled states. The buttons go with the parent panel, so the raw pointers kept here
 * need a new build once that panel is replaced.
 */
#include "hud/item_bar.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/game.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui/texture_rect.hpp"
#include "hud/battle_hud_layout.hpp"
#include "hud/item_art.hpp"
#include "rules/items.hpp"

namespace {

// Offsets and sizes are kept in native units and multiplied by this just before they reach a
// control.
constexpr auto BAR_K = static_cast<float>(battle_hud_layout::K);

bool is_activated(const engine::Control& button) { return button.meta("activated").as_bool(); }

}  // namespace

// Each width is one unit short of the room layout reserves: 2 * 36 - 1 = 71 and 36 - 1 = 35, which
// leaves a one-unit gap between neighbours.
float ItemBar::button_width(std::string_view id) { return items::slots(id) == 2 ? 71.0f : 35.0f; }

const std::vector<ItemSlot>& ItemBar::player_items(const Game& host) {
  return host.model.actors[Match::PLAYER].items;
}

// ---- Building ----

void ItemBar::build(Game& host, engine::Node& parent) {
  // The old buttons went with the old root panel.
  buttons_.clear();
  lock_rect_ = nullptr;
  queued_ = -1;
  removal_ = -1;
  disabled_until_turn_ = false;
  const std::vector<ItemSlot>& items = player_items(host);
  for (size_t slot = 0; slot < items.size(); ++slot) make_button(host, parent, static_cast<int64_t>(slot), items[slot].id);
  make_lock(parent);
  // Runs after the loop because visible_slots skips slots that have no button yet.
  layout(host);
}

void ItemBar::make_button(Game& host, engine::Node& parent, int64_t slot, std::string_view id) {
  auto& button = parent.add_child<engine::TextureButton>();
  button.name = "Item" + std::to_string(slot);
  button.set_size(engine::Vec2{button_width(id), BUTTON_HEIGHT} * BAR_K);
  button.set_stretch_mode(engine::StretchMode::scale);
  button.set_focus_mode(engine::FocusMode::none);
  button.set_cursor_shape(engine::CursorShape::pointing_hand);
  char tooltip[160];
  const auto delay = static_cast<int>(std::lround(items::delay(id)));
  // The translated text serves as the format, so a translation must keep %s, %d and %d in this
  // order. A text too long for the buffer is cut, still terminated.
  std::snprintf(tooltip, sizeof tooltip, host.i18n.text(TOOLTIP).c_str(), items::definition(id).name.c_str(), delay,
                static_cast<int>(slot + 1));
  button.set_tooltip_text(tooltip);
  button.set_meta("item_id", engine::Value(std::string(id)));
  button.set_meta("slot", engine::Value(slot));
  art_.style_button(button, id, false, true);
  // The callback holds the bar and the game by reference, so both must outlive the button.
  button.on_pressed = [this, &host, slot] { press(host, slot); };
  buttons_.push_back(&button);
}

void ItemBar::make_lock(engine::Node& parent) {
  auto& lock = parent.add_child<engine::TextureRect>(
      art_.region(ItemArt::STATUS_SHEET, {engine::Vec2{}, ItemArt::STATUS_SIZE}));
  lock.name = "ItemLock";
  lock.set_position(STATUS_OFFSET * BAR_K);
  lock.set_size(STATUS_SIZE * BAR_K);
  lock.set_stretch_mode(engine::StretchMode::scale);
  // It keeps clicks from the buttons below it.
  lock.set_mouse_filter(engine::MouseFilter::stop);
  lock.set_tooltip_text(IGNORANCE_TOOLTIP);
  lock.set_visible(false);
  lock_rect_ = &lock;
}

std::vector<int64_t> ItemBar::visible_slots(const Game& host) const {
  std::vector<int64_t> out;
  const std::vector<ItemSlot>& items = player_items(host);
  // Stops at the shorter of the two lists, which keeps the indexes valid for both items and
  // buttons_ in layout.
  for (size_t slot = 0; slot < items.size() && slot < buttons_.size(); ++slot) {
    if (!items[slot].used) out.push_back(static_cast<int64_t>(slot));
  }
  return out;
}

void ItemBar::layout(const Game& host) {
  for (engine::TextureButton* button : buttons_) button->set_visible(false);
  const std::vector<ItemSlot>& items = player_items(host);
  // With unused items of one, two and one slots, the buttons start at x = 501, 537 and 609 before
  // scaling.
  float x = BAR_OFFSET.x;
  for (const int64_t slot : visible_slots(host)) {
    engine::TextureButton& button = *buttons_[static_cast<size_t>(slot)];
    button.set_position(engine::Vec2{x, BAR_OFFSET.y} * BAR_K);
    button.set_visible(true);
    x += SLOT_ADVANCE * static_cast<float>(items::slots(items[static_cast<size_t>(slot)].id));
  }
}

// ---- Presses ----

void ItemBar::press(Game& host, int64_t slot) {
  if (host.effective_paused() || host.screen != "match" || host.paused) return;
  if (slot < 0 || static_cast<size_t>(slot) >= buttons_.size()) return;
  const std::vector<ItemSlot>& items = player_items(host);
  if (static_cast<size_t>(slot) >= items.size() || host.model.phase == Match::PHASE_FINISHED) return;
  if (items[static_cast<size_t>(slot)].used || blocked(host)) return;
  if (host.player_can_act()) {
    // A refused use changes nothing here: a queued choice stays and the other items remain open.
    if (!host.use_item(slot)) return;
    removal_ = slot;
    queued_ = -1;
    disabled_until_turn_ = true;
    layout(host);
    return;
  }
  // Outside the player's own aiming time the press toggles the queued choice.
  queued_ = queued_ == slot ? -1 : slot;
}

bool ItemBar::blocked(const Game& host) const { return host.model.items_locked() || disabled_until_turn_; }

// Counts only the buttons shown: once slot 0 is used, position 0 presses slot 1.
void ItemBar::key(Game& host, int64_t position) {
  const std::vector<int64_t> shown = visible_slots(host);
  if (position < 0 || static_cast<size_t>(position) >= shown.size()) return;
  press(host, shown[static_cast<size_t>(position)]);
}

void ItemBar::on_turn(Game& host, int64_t actor) {
  if (actor != Match::PLAYER) return;
  removal_ = -1;
  // Must be cleared before the queued press below, which blocked would otherwise refuse.
  disabled_until_turn_ = false;
  layout(host);
  if (queued_ < 0) return;
  const int64_t slot = queued_;
  // Emptied before press, whose toggle would drop a slot that is still queued. If the player
  // cannot act yet, press queues it again.
  queued_ = -1;
  press(host, slot);
}

// ---- Every frame ----

void ItemBar::sync(Game& host) {
  const bool locked = host.model.items_locked();
  const bool native = host.model.weather.is_native;
  // Only a native weather's lock drops the queued choice; under another lock it stays until
  // on_turn tries it.
  if (native && locked) queued_ = -1;
  if (lock_rect_ != nullptr) {
    lock_rect_->set_tooltip_text(native ? ECLIPSE_TOOLTIP : IGNORANCE_TOOLTIP);
    lock_rect_->set_visible(locked);
  }
  if (buttons_.empty()) return;
  layout(host);
  restyle(host);
}

void ItemBar::restyle(const Game& host) {
  const std::vector<ItemSlot>& items = player_items(host);
  const bool finished = host.model.phase == Match::PHASE_FINISHED;
  const bool refused = blocked(host);
  for (size_t slot = 0; slot < buttons_.size(); ++slot) {
    engine::TextureButton& button = *buttons_[slot];
    if (slot >= items.size()) {
      button.set_visible(false);
      continue;
    }
    const auto index = static_cast<int64_t>(slot);
    const bool activated = index == queued_ || index == removal_;
    // The face is set again only when the state differs from the one style_button stored in the
    // button's meta.
    if (activated != is_activated(button)) art_.style_button(button, items[slot].id, activated, true);
    // While items are refused, the queued or just-used button stays enabled unless its item is
    // marked used.
    button.set_disabled(finished || (refused && !activated) || items[slot].used);
  }
}
