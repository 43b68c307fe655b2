/*
 * Turns finger events into named commands. A press picks its action from the button region or the
 * battlefield under the finger, and begin records the finger as owner of that action; later drags
 * and the release follow the record, whatever lies under the finger by then. owners_ and order_
 * hold the same fingers and must change together. handle returns true when it took the event, even
 * if no command came of it.
 */
#include "hud/plain_touch_input.hpp"

#include <algorithm>
#include <array>

#include "engine/platform/input_event.hpp"

namespace {

// Buttons that only mean something while the player may act.
constexpr std::array<std::string_view, 8> NEEDS_TURN = {"move_left", "move_right", "aim_down", "aim_up",
                                                        "flip",      "pass",       "charge",   "drag"};

bool needs_turn(std::string_view action) {
  return action.starts_with("weapon_") || std::find(NEEDS_TURN.begin(), NEEDS_TURN.end(), action) != NEEDS_TURN.end();
}

// Where regions overlap, the first one in the context's order wins.
const std::string* region_at(const TouchContext& context, engine::Vec2 point) {
  for (const auto& [name, rect] : context.regions) {
    if (rect.has_point(point)) return &name;
  }
  return nullptr;
}

bool on_battlefield(const TouchContext& context, engine::Vec2 point) {
  if (!context.world_rect.has_point(point)) return false;
  return std::none_of(context.blocked_rects.begin(), context.blocked_rects.end(),
                      [&](const engine::Rect2& r) { return r.has_point(point); });
}

std::string world_gesture(const TouchContext& context) {
  // Camera mode comes first, so the finger pans even while a return point is awaited or drag mode
  // is on.
  if (context.camera_mode) return "pan";
  if (context.waiting) return "respawn";
  if (context.drag_mode && context.can_act) return "drag";
  return "pan";
}

int direction_of(std::string_view action) {
  if (action.ends_with("_left") || action.ends_with("_down")) return -1;
  return 1;
}

}  // namespace

bool PlainTouchInput::handle(const engine::InputEvent& event, const TouchContext& context) {
  if (event.type != engine::InputType::touch && event.type != engine::InputType::touch_drag) return false;
  if (event.type == engine::InputType::touch && event.pressed) return press(event, context);
  const auto it = owners_.find(event.finger);
  // A finger whose press was not taken stays unknown here, so its drags and release are passed on
  // too.
  if (it == owners_.end()) return false;
  if (event.type == engine::InputType::touch_drag) {
    motion(it->second, event);
    return true;
  }
  // Copied, because erasing destroys the entry that release still reads.
  const Finger finger = it->second;
  owners_.erase(it);
  std::erase(order_, event.finger);
  release(finger, event);
  return true;
}

bool PlainTouchInput::press(const engine::InputEvent& event, const TouchContext& context) {
  if (context.overlay) return false;
  if (owners_.contains(event.finger)) return true;
  const std::string* region = region_at(context, event.position);
  if (region == nullptr && !on_battlefield(context, event.position)) return false;
  const std::string action = region != nullptr ? *region : world_gesture(context);
  // Checked before busy, so pause works during a charge or drag and cancels it first. The pausing
  // finger is not recorded.
  if (action == "pause") {
    cancel_all("pause");
    emit_command("pause");
    return true;
  }
  if (busy()) return true;
  // A button that may not act now still swallows the press, so it does not fall through to other
  // handlers.
  if (needs_turn(action) && (!context.can_act || (action == "charge" && context.camera_mode))) return true;
  begin(event.finger, action, event.position);
  return true;
}

void PlainTouchInput::begin(int finger, std::string action, engine::Vec2 point) {
  if (action == "charge") {
    emit_command("charge_begin");
  } else if (action == "drag") {
    emit_command("drag_begin", static_cast<double>(point.x));
  } else if (action.starts_with("move_")) {
    emit_command("move", direction_of(action));
  } else if (action.starts_with("aim_")) {
    // Pan and respawn send nothing yet: pan reports on motion, respawn on release.
    emit_command("aim", direction_of(action));
  } else if (action != "pan" && action != "respawn") {
    emit_command(action);
  }
  // The action is moved away here, so the tests above have to come first.
  owners_[finger] = {std::move(action), point};
  order_.push_back(finger);
}

void PlainTouchInput::motion(const Finger& finger, const engine::InputEvent& event) {
  if (finger.action == "drag") {
    // The vector is no point: it carries the finger's x and its sideways step, so (500, 4) means
    // at 500 after moving 4.
    emit_command("drag_update", engine::Vec2(event.position.x, event.relative.x));
  } else if (finger.action == "pan" && !busy()) {
    emit_command("pan", event.relative);
  }
}

void PlainTouchInput::release(const Finger& finger, const engine::InputEvent& event) {
  if (finger.action == "charge") {
    emit_command(event.canceled ? "charge_cancel" : "charge_end");
  } else if (finger.action == "drag") {
    emit_command(event.canceled ? "drag_cancel" : "drag_end");
  } else if (finger.action == "respawn" && !event.canceled) {
    emit_command("respawn", event.position);
  } else if (finger.action.starts_with("move_")) {
    emit_command("move", 0);
  } else if (finger.action.starts_with("aim_")) {
    emit_command("aim", 0);
  }
}

void PlainTouchInput::cancel_all(std::string_view /*reason*/) {
  for (const int id : order_) {
    const std::string& action = owners_[id].action;
    if (action == "charge") emit_command("charge_cancel");
    if (action == "drag") emit_command("drag_cancel");
  }
  owners_.clear();
  order_.clear();
  // Sent even when no finger was held, so both axes end at 0.
  emit_command("move", 0);
  emit_command("aim", 0);
}

bool PlainTouchInput::busy() const {
  return std::any_of(owners_.begin(), owners_.end(),
                     [](const auto& entry) { return entry.second.action == "charge" || entry.second.action == "drag"; });
}

int PlainTouchInput::held(std::string_view axis) const {
  int sum = 0;
  for (const auto& [id, finger] : owners_) {
    // Left and right held together give 0; two fingers on move_right add up to 2, which the clamp
    // brings to 1.
    if (finger.action.starts_with(std::string(axis) + "_")) sum += direction_of(finger.action);
  }
  return std::clamp(sum, -1, 1);
}
