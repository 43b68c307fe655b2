#pragma once

#include <cstdint>

namespace engine {
class Node;
}
class Game;

// The battle item bar: one button per item slot of the player and the eclipse lock mark.
class ItemBarService {
 public:
  virtual ~ItemBarService() = default;

  virtual void build(Game& host, engine::Node& parent) = 0;
  virtual void sync(Game& host) = 0;
  virtual void on_turn(Game& host, int64_t actor) = 0;
  // Presses the item button at that position among those shown.
  virtual void key(Game& host, int64_t position) = 0;
  // The item in `slot` pressed (a button, a key or a touch): used on the player's turn.
  virtual void press(Game& host, int64_t slot) = 0;
  // Items are refused now: locked by the weather, or one already used this turn.
  virtual bool blocked(const Game& host) const = 0;
};
