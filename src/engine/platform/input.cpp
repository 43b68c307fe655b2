/*
 * Turns each SDL event into at most one InputEvent in canvas coordinates and mirrors held keys,
 * mouse buttons and fingers for polling. translate hands the event to a key, mouse or touch
 * converter, which passes its result to note, where the held state is recorded; text and back
 * events bypass note. Window points go through the letterbox, so set_mapping has to be called when
 * the window changes. Fingers use two maps, SDL ids to small indices and indices to positions, and
 * a lift clears both entries.
 */
#include "engine/platform/input.hpp"

#include <SDL.h>

#include "engine/render/renderer.hpp"

namespace engine {
namespace {

constexpr Vec2 CANVAS_SIZE{static_cast<float>(CANVAS_WIDTH), static_cast<float>(CANVAS_HEIGHT)};

// The range check keeps the shift defined; a button outside 1 to 32 yields an empty mask and
// changes no held state. Button 3 gives 1 << 2 = 4.
uint32_t mask_of(int button) { return button >= 1 && button <= 32 ? 1u << (button - 1) : 0u; }

}  // namespace

// Starts as if the window had exactly the canvas size, until set_mapping supplies the real
// placement.
Input::Input() { set_mapping(CANVAS_SIZE, Letterbox::fit(CANVAS_SIZE, CANVAS_SIZE)); }

void Input::set_mapping(Vec2 window, const Letterbox& placement) {
  window_ = window;
  letterbox_ = placement;
}

std::vector<InputEvent> Input::translate(const SDL_Event& e) {
  std::optional<InputEvent> out;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out = from_key(e);
      break;
    case SDL_TEXTINPUT:
      out = InputEvent{};
      out->type = InputType::text;
      out->text = e.text.text;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      out = from_mouse(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      out = from_touch(e);
      break;
    default:
      break;
  }
  if (!out) {
    return {};
  }
  return {*out};
}

std::optional<InputEvent> Input::from_key(const SDL_Event& e) {
  const bool down = e.type == SDL_KEYDOWN;
  const int scancode = e.key.keysym.scancode;
  if (scancode == SDL_SCANCODE_AC_BACK) {
    // Only the first press makes a back event. Repeats and the release are dropped, and the key
    // never enters keys_.
    if (!down || e.key.repeat != 0) {
      return std::nullopt;
    }
    InputEvent back;
    back.type = InputType::back;
    back.pressed = true;
    return back;
  }
  InputEvent ev;
  ev.type = InputType::key;
  ev.scancode = scancode;
  ev.keycode = e.key.keysym.sym;
  ev.mods = e.key.keysym.mod;
  ev.pressed = down;
  ev.echo = e.key.repeat != 0;
  note(ev);
  return ev;
}

std::optional<InputEvent> Input::from_mouse(const SDL_Event& e) {
  InputEvent ev;
  if (e.type == SDL_MOUSEMOTION) {
    ev.type = InputType::mouse_motion;
    ev.position = window_to_canvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
    // A motion is a difference between points, so only the scale applies, not the letterbox
    // offset: 10 window pixels at scale 2 become 5 canvas units.
    ev.relative = Vec2{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)} / letterbox_.scale;
    ev.emulated = e.motion.which == SDL_TOUCH_MOUSEID;
  } else if (e.type == SDL_MOUSEWHEEL) {
    ev.type = InputType::mouse_wheel;
    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    ev.wheel = Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip;
    // The wheel event takes the last pointer position that note stored.
    ev.position = mouse_;
    ev.emulated = e.wheel.which == SDL_TOUCH_MOUSEID;
  } else {
    ev.type = InputType::mouse_button;
    ev.button = e.button.button;
    ev.pressed = e.type == SDL_MOUSEBUTTONDOWN;
    ev.clicks = e.button.clicks;
    ev.position = window_to_canvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
    ev.emulated = e.button.which == SDL_TOUCH_MOUSEID;
  }
  // Must run before the mask is copied, so that button_mask already includes this press or
  // excludes this release.
  note(ev);
  ev.button_mask = mouse_mask_;
  return ev;
}

std::optional<InputEvent> Input::from_touch(const SDL_Event& e) {
  const bool down = e.type == SDL_FINGERDOWN;
  // Only a finger going down may claim an index; motion and lift have to find an existing one.
  const int finger = finger_index(e.tfinger.touchId, e.tfinger.fingerId, down);
  if (finger < 0) {
    return std::nullopt;  // a finger that went down before we were listening
  }
  InputEvent ev;
  ev.finger = finger;
  // SDL reports finger positions as fractions of the window, so 0.5 in a 1280 wide window is 640
  // before the letterbox is applied.
  ev.position = window_to_canvas({e.tfinger.x * window_.x, e.tfinger.y * window_.y});
  if (e.type == SDL_FINGERMOTION) {
    ev.type = InputType::touch_drag;
    ev.relative = Vec2{e.tfinger.dx * window_.x, e.tfinger.dy * window_.y} / letterbox_.scale;
  } else {
    ev.type = InputType::touch;
    ev.pressed = down;
  }
  if (e.type == SDL_FINGERUP) {
    // The index is already in ev, so the id can be forgotten here; note then drops the position,
    // which frees the index for the next finger.
    fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
  }
  note(ev);
  return ev;
}

int Input::finger_index(int64_t touch_id, int64_t finger_id, bool allocate) {
  const auto key = std::make_pair(touch_id, finger_id);
  const auto it = fingers_.find(key);
  if (it != fingers_.end()) {
    return it->second;
  }
  if (!allocate) {
    return -1;
  }
  // Takes the lowest index without a position: with fingers 0 and 1 down, lifting 0 lets the next
  // finger become 0 while 1 keeps its index.
  int index = 0;
  while (finger_positions_.contains(index)) {
    ++index;
  }
  fingers_[key] = index;
  // Reserves the index at once; note fills in the real position when the touch event reaches it.
  finger_positions_[index] = {};
  return index;
}

void Input::note(const InputEvent& ev) {
  switch (ev.type) {
    case InputType::key:
      if (ev.pressed) {
        keys_.insert(ev.scancode);
      } else {
        keys_.erase(ev.scancode);
      }
      break;
    case InputType::mouse_button:
      mouse_mask_ = ev.pressed ? (mouse_mask_ | mask_of(ev.button)) : (mouse_mask_ & ~mask_of(ev.button));
      mouse_ = ev.position;
      break;
    case InputType::mouse_motion:
      mouse_ = ev.position;
      break;
    case InputType::touch:
      if (ev.pressed) {
        finger_positions_[ev.finger] = ev.position;
      } else {
        finger_positions_.erase(ev.finger);
      }
      break;
    case InputType::touch_drag:
      finger_positions_[ev.finger] = ev.position;
      break;
    default:
      break;
  }
}

// Reports fingers in index order at their last known positions, with pressed left false. Since
// both maps are emptied, later motion or lift events from these fingers find no index and are
// discarded.
std::vector<InputEvent> Input::cancel_touches() {
  std::vector<InputEvent> out;
  for (const auto& [finger, pos] : finger_positions_) {
    InputEvent ev;
    ev.type = InputType::touch;
    ev.position = pos;
    ev.finger = finger;
    ev.canceled = true;
    out.push_back(ev);
  }
  finger_positions_.clear();
  fingers_.clear();
  return out;
}

std::vector<InputEvent> Input::synthetic_touch(InputType type, int finger, Vec2 position, bool pressed,
                                               Vec2 relative) {
  InputEvent touch;
  touch.type = type;
  touch.finger = finger;
  touch.position = position;
  touch.pressed = type == InputType::touch && pressed;
  touch.relative = type == InputType::touch_drag ? relative : Vec2{};
  std::vector<InputEvent> out{touch};
  if (finger != 0) return out;
  InputEvent mouse;
  mouse.emulated = true;
  mouse.position = position;
  if (type == InputType::touch_drag) {
    mouse.type = InputType::mouse_motion;
    mouse.relative = relative;
    mouse.button_mask = MOUSE_MASK_LEFT;
  } else {
    mouse.type = InputType::mouse_button;
    mouse.button = 1;
    mouse.pressed = pressed;
    mouse.clicks = pressed ? 1 : 0;
    mouse.button_mask = pressed ? MOUSE_MASK_LEFT : 0;
  }
  out.push_back(mouse);
  return out;
}

bool Input::is_finger_down(int finger) const { return finger_positions_.contains(finger); }

// Leaves fingers alone, because their releases must be delivered as events through cancel_touches.
void Input::release_all() {
  keys_.clear();
  mouse_mask_ = 0;
}

}  // namespace engine
