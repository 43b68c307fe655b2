#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.hpp"
#include "hud/touch_input_service.hpp"

// The multi-touch router of a match. Every finger that goes down is given one action, a region's
// name or a gesture on the battlefield ("pan", "drag", "respawn"), and owns it until it goes up.
// Holding buttons (move, aim, charge, drag) speak at the press; the other buttons are taps that
// act at the release, and only when the finger is still inside the region of that name.
class TouchInput final : public TouchInputService {
 public:
  // Window pixels a respawn finger may slide, per dp, and still count as a tap.
  static constexpr float RESPAWN_SLOP_DP = 12.0f;

  bool handle(const engine::InputEvent& event, const TouchContext& context) override;
  void cancel_all(std::string_view reason) override;
  bool busy() const override;
  int held(std::string_view axis) const override;

 private:
  struct Finger {
    int id = -1;
    std::string action;
    engine::Vec2 start;
    float distance = 0.0f;  // the largest distance from `start` seen so far
  };

  bool press(const engine::InputEvent& event, const TouchContext& context);
  void claim(int id, std::string action, engine::Vec2 point);
  void motion(const Finger& finger, const engine::InputEvent& event);
  void release(const Finger& finger, const engine::InputEvent& event, const TouchContext& context);
  void forget_steering_fingers();
  Finger* owner(int id);

  std::vector<Finger> owners_;  // in the order the fingers were taken
};
