#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "hud/touch_command.hpp"
#include "hud/touch_context.hpp"

namespace engine {
struct InputEvent;
}

// The multi-touch router of a match: each finger that goes down gets one action (a button or a
// gesture on the battlefield) and keeps it until it goes up; presses, motions and releases
// become a queue of commands that the main node drains and carries out. It never acts on the
// match itself.
class TouchInputService {
 public:
  virtual ~TouchInputService() = default;

  // True when the event was taken.
  virtual bool handle(const engine::InputEvent& event, const TouchContext& context) = 0;
  // Every held charge or drag is cancelled, every finger forgotten, then "move" 0 and "aim" 0.
  virtual void cancel_all(std::string_view reason) = 0;
  // A finger holds a charge or a drag.
  virtual bool busy() const = 0;
  // -1, 0 or 1: the direction the held fingers give on "move" or "aim".
  virtual int held(std::string_view axis) const = 0;

  void emit_command(std::string action, engine::Value value = {}) {
    commands.push_back({std::move(action), std::move(value)});
  }
  std::vector<TouchCommand> drain_commands() {
    std::vector<TouchCommand> out = std::move(commands);
    commands.clear();
    return out;
  }

  std::vector<TouchCommand> commands;
};
