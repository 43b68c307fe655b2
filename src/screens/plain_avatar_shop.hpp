#pragma once

#include "screens/avatar_shop_service.hpp"

// Until the avatar shop exists: the test wallet's gold and cash and the way back.
class PlainAvatarShop final : public AvatarShopService {
 public:
  void setup(Game& host) override;
  // No purchase or attribute dialog exists yet, so neither is ever open.
  bool close_buy() override { return false; }
  bool close_attributes() override { return false; }
};
