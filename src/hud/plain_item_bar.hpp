#pragma once

#include "hud/item_bar_service.hpp"

// Until the item bar exists: shows no item button.
class PlainItemBar final : public ItemBarService {
 public:
  void build(Game&, engine::Node&) override {}
  void sync(Game&) override {}
  void on_turn(Game&, int64_t) override {}
  void key(Game&, int64_t) override {}
};
