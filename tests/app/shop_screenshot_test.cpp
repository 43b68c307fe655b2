// The avatar shop through the real renderer (offscreen, software) in a 1280 by 800 window,
// saved as shop.png in the working folder so a person can look at it: the heads, a card
// selected, the preview wearing it, owned rows, the side controls and a status line.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/windowed_game_fixture.hpp"
#include "engine/gui/label.hpp"
#include "screens/avatar_shop.hpp"

namespace {

class ShopScreenshot : public WindowedGameFixture {};

TEST_F(ShopScreenshot, TheShopWithACardTriedOn) {
  if (!open({.data_prefix = "skv-shop-shot", .width = 1280, .height = 800})) GTEST_SKIP() << "no renderer available";
  Game& game = *game_;
  game.show_shop();
  auto* shop = dynamic_cast<AvatarShop*>(game.shop);
  ASSERT_NE(shop, nullptr);
  AvatarShopModel& model = *shop->model();
  const AvatarCatalog::Items page = model.filter(0, "", false, 0);
  ASSERT_GE(page.size(), 5u);
  ASSERT_TRUE(model.select(page[4]->key));
  ASSERT_TRUE(model.try_selected());
  shop->refresh(0, 0);
  shop->status_label()->set_text("Prévia temporária · compre para vestir");
  for (int i = 0; i < 20; ++i) tree_->step(1.0 / 60.0);
  const engine::Image shot = settle(*tree_);
  ASSERT_EQ(shot.width(), 1280);
  ASSERT_TRUE(shot.save_png(std::filesystem::absolute("shop.png")));
  expect_pixel(shot, 40, 400, AvatarShop::LETTERBOX);
}

}  // namespace
