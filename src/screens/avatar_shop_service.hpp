#pragma once

#include "engine/gui/control.hpp"

class Game;

// The avatar shop, a widget on the root panel; its exit calls `leave_shop` of the host.
class AvatarShopService : public engine::Control {
 public:
  virtual void setup(Game& host) = 0;
};
