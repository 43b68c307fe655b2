#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/vec2.hpp"
#include "hud/touch_input_service.hpp"

// Until the full router exists: a press on a button queues its command at once ("move" and
// "aim" go back to 0 on release, the charge begins on press and fires on release), and on the
// battlefield a finger drags the aim (drag mode, the player's turn), picks the return point
// (jewel mode) or pans the camera.
class PlainTouchInput final : public TouchInputService {
 public:
  bool handle(const engine::InputEvent& event, const TouchContext& context) override;
  void cancel_all(std::string_view reason) override;
  bool busy() const override;
  int held(std::string_view axis) const override;

 private:
  struct Finger {
    std::string action;
    engine::Vec2 start;
  };

  bool press(const engine::InputEvent& event, const TouchContext& context);
  void begin(int finger, std::string action, engine::Vec2 point);
  void motion(const Finger& finger, const engine::InputEvent& event);
  void release(const Finger& finger, const engine::InputEvent& event);

  std::map<int, Finger> owners_;
  std::vector<int> order_;  // fingers in the order they were taken
};
