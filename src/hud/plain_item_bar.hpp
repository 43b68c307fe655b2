#pragma once

#include "hud/item_bar_service.hpp"

// Until the item bar exists: shows no item button; a press uses the slot on the player's turn,
// once a turn, and nothing is queued.
class PlainItemBar final : public ItemBarService {
 public:
  void build(Game&, engine::Node&) override { used_this_turn_ = false; }
  void sync(Game&) override {}
  void on_turn(Game& host, int64_t actor) override;
  void key(Game&, int64_t) override {}
  void press(Game& host, int64_t slot) override;
  bool blocked(const Game& host) const override;

 private:
  bool used_this_turn_ = false;
};
