#pragma once

#include "engine/gui/control.hpp"
#include "screens/avatar_shop_model.hpp"

class Game;

// The avatar shop, a widget on the root panel; its exit calls `leave_shop` of the host.
class AvatarShopService : public engine::Control {
 public:
  virtual void setup(Game& host, AvatarShopModel model) = 0;
  // Each closes its dialog when it is open and answers whether it was.
  virtual bool close_buy() = 0;
  virtual bool close_attributes() = 0;
};
