/*
 * Turns touches into commands by tying each accepted finger to one action from press to lift.
 * `handle` sends a new touch to `press`, which picks a button or a world gesture and may `claim`
 * it; later events of that finger go to `motion` or `release`. They share `owners_`: `held` sums
 * it into the move and aim directions, and `busy` finds a charge or drag in it, which shuts out
 * new touches other than pause. `owners_` must therefore be up to date before a direction is
 * emitted.
 */
#include "hud/touch_input.hpp"

#include <algorithm>
#include <array>

#include "engine/platform/input_event.hpp"

namespace {

// Regions and gestures that mean something only while the player may act.
constexpr std::array<std::string_view, 6> NEEDS_TURN = {"move_left", "move_right", "aim_down",
                                                        "aim_up",    "flip",       "pass"};
// Fingers that only hold a value while down: a release is no tap.
constexpr std::array<std::string_view, 5> HOLDS = {"pan", "move_left", "move_right", "aim_down", "aim_up"};

bool listed(std::string_view action, const auto& names) {
  return std::find(names.begin(), names.end(), action) != names.end();
}

// Charge and drag are missing from the list because `press` checks them itself, together with
// camera mode.
bool action_needs_turn(std::string_view action) { return action.starts_with("weapon_") || listed(action, NEEDS_TURN); }

bool is_steering(std::string_view action) {
  return action == "pan" || action.starts_with("move_") || action.starts_with("aim_");
}

const engine::Rect2* region_named(const TouchContext& context, std::string_view name) {
  for (const auto& [region, rect] : context.regions) {
    if (region == name) return &rect;
  }
  return nullptr;
}

// The first hit wins where rectangles overlap. The pointer leads into `context` and is valid no
// longer than its regions.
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

// The order is the priority: camera mode beats waiting, which beats dragging. Drag mode without
// the right to act falls back to panning.
std::string world_gesture(const TouchContext& context) {
  if (context.camera_mode) return "pan";
  if (context.waiting) return "respawn";
  if (context.drag_mode && context.can_act) return "drag";
  return "pan";
}

// Meant for move and aim names; whatever does not end in "_left" or "_down" counts as +1.
int direction_of(std::string_view action) {
  return action.ends_with("_left") || action.ends_with("_down") ? -1 : 1;
}

}  // namespace

bool TouchInput::handle(const engine::InputEvent& event, const TouchContext& context) {
  if (event.type != engine::InputType::touch && event.type != engine::InputType::touch_drag) return false;
  if (event.type == engine::InputType::touch && event.pressed) return press(event, context);
  Finger* finger = owner(event.finger);
  // The finger's press was refused, or `cancel_all` has dropped it since, so its later events are
  // not consumed.
  if (finger == nullptr) return false;
  // Keeps the farthest distance, not the last: a finger that strays 40 pixels and comes back still
  // counts as moved by 40.
  finger->distance = std::max(finger->distance, (event.position - finger->start).length());
  if (event.type == engine::InputType::touch_drag) {
    motion(*finger, event);
    return true;
  }
  // Copied because erasing invalidates `finger`, and erased before `release` so that `held` no
  // longer counts it. With fingers on left and right, lifting the left one then emits move 1.
  const Finger lifted = *finger;
  std::erase_if(owners_, [&](const Finger& f) { return f.id == lifted.id; });
  release(lifted, event, context);
  return true;
}

bool TouchInput::press(const engine::InputEvent& event, const TouchContext& context) {
  if (context.overlay) return false;
  if (owner(event.finger) != nullptr) return true;
  const std::string* region = region_at(context, event.position);
  if (region == nullptr && !on_battlefield(context, event.position)) return false;
  std::string action = region != nullptr ? *region : world_gesture(context);
  // Handled before the `busy` test so that pause works during a charge or drag. The cancel
  // commands are emitted ahead of the pause itself.
  if (action == "pause") {
    cancel_all("pause");
    emit_command("pause");
    return true;
  }
  // From here on a refused touch still returns true: it is consumed without starting anything.
  if (busy()) return true;
  if (action == "charge" || action == "drag") {
    // Checked before the steering fingers are dropped, so a refused charge or drag does not
    // interrupt them.
    if (!context.can_act || context.camera_mode) return true;
    forget_steering_fingers();
  }
  if (action_needs_turn(action) && !context.can_act) return true;
  claim(event.finger, std::move(action), event.position);
  return true;
}

void TouchInput::claim(int id, std::string action, engine::Vec2 point) {
  // Added before `held` is read below, so the new finger's own direction is part of the sum.
  owners_.push_back({id, action, point, 0.0f});
  if (action == "charge") {
    emit_command("charge_begin");
  } else if (action == "drag") {
    emit_command("drag_begin", static_cast<double>(point.x));
  } else if (action.starts_with("move_")) {
    emit_command("move", held("move"));
  } else if (action.starts_with("aim_")) {
    emit_command("aim", held("aim"));
  }
}

void TouchInput::motion(const Finger& finger, const engine::InputEvent& event) {
  if (finger.action == "drag") {
    // Not a point: the vector carries the finger's x and its latest x movement.
    emit_command("drag_update", engine::Vec2(event.position.x, event.relative.x));
  } else if (finger.action == "pan" && !busy()) {
    emit_command("pan", event.relative);
  }
}

void TouchInput::release(const Finger& finger, const engine::InputEvent& event, const TouchContext& context) {
  const std::string& action = finger.action;
  // A cancelled touch never fires, taps or respawns; a charge or drag ends with its cancel
  // command.
  if (event.canceled) {
    if (action == "charge") emit_command("charge_cancel");
    if (action == "drag") emit_command("drag_cancel");
  } else if (action == "charge") {
    emit_command("charge_end");
  } else if (action == "drag") {
    emit_command("drag_end");
  } else if (action == "respawn") {
    // The distance is in view pixels, so the dp limit is scaled first; at 2 pixels per dp it
    // doubles.
    if (finger.distance <= RESPAWN_SLOP_DP * context.pixels_per_dp) emit_command("respawn", event.position);
  } else if (!listed(action, HOLDS)) {
    // The button is looked up again in the current context, so a tap counts only if it still
    // exists and the finger lifts inside it.
    const engine::Rect2* region = region_named(context, action);
    if (region != nullptr && region->has_point(event.position)) emit_command(action);
  }
  // Also runs after a cancelled touch; without it the direction last emitted would stay in force.
  if (action.starts_with("move_")) emit_command("move", held("move"));
  if (action.starts_with("aim_")) emit_command("aim", held("aim"));
}

// A charge or a drag takes over from moving, aiming and panning; the main node clears both
// directions itself when the charge or drag begins, so nothing is said for these fingers.
void TouchInput::forget_steering_fingers() {
  std::erase_if(owners_, [](const Finger& f) { return is_steering(f.action); });
}

void TouchInput::cancel_all(std::string_view /*reason*/) {
  for (const Finger& finger : owners_) {
    if (finger.action == "charge") emit_command("charge_cancel");
    if (finger.action == "drag") emit_command("drag_cancel");
  }
  owners_.clear();
  // Sent even when no finger was steering, so no earlier direction outlives the cancel.
  emit_command("move", 0);
  emit_command("aim", 0);
}

bool TouchInput::busy() const {
  return std::any_of(owners_.begin(), owners_.end(),
                     [](const Finger& f) { return f.action == "charge" || f.action == "drag"; });
}

int TouchInput::held(std::string_view axis) const {
  int sum = 0;
  for (const Finger& finger : owners_) {
    const std::string_view action = finger.action;
    // The underscore must follow the axis name directly: "move" matches "move_left" but no longer
    // word that merely starts with it.
    if (action.size() > axis.size() && action.starts_with(axis) && action[axis.size()] == '_') {
      sum += direction_of(action);
    }
  }
  // Two fingers on the same button sum to -2 or 2 and still give a single step; opposite buttons
  // give 0.
  return std::clamp(sum, -1, 1);
}

// The pointer leads into `owners_`, so adding or erasing a finger may invalidate it.
TouchInput::Finger* TouchInput::owner(int id) {
  const auto it = std::find_if(owners_.begin(), owners_.end(), [&](const Finger& f) { return f.id == id; });
  return it == owners_.end() ? nullptr : &*it;
}
