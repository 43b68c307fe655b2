// The avatar shop through the real renderer (offscreen, software) in a 1280 by 800 window,
// saved in the working folder so a person can look at it: shop.png (the heads, a card
// selected, the preview wearing it, owned rows, the side controls and a status line),
// shop_purchase.png (the purchase dialog for a piece with both prices) and
// shop_attributes.png (the attribute dialog at a level with points to spend).
#include <filesystem>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/profile.hpp"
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

// The first piece of the heads that can be bought with either currency, selected on its page.
const AvatarItem* select_priced_head(AvatarShop& shop) {
  AvatarShopModel& model = *shop.model();
  for (const AvatarItem* item : model.filtered_items(0)) {
    if (item->gold_price <= 0 || item->cash_price <= 0 || !shop.can_buy(*item)) continue;
    const int64_t page = model.page_for(item->key, 0);
    model.filter(0, "", false, page);
    if (!model.select(item->key)) return nullptr;
    shop.refresh(0, page);
    return item;
  }
  return nullptr;
}

TEST_F(ShopScreenshot, ThePurchaseDialogForAPieceWithBothPrices) {
  if (!open({.data_prefix = "skv-shop-buy-shot", .width = 1280, .height = 800})) GTEST_SKIP() << "no renderer available";
  Game& game = *game_;
  game.show_shop();
  auto* shop = dynamic_cast<AvatarShop*>(game.shop);
  ASSERT_NE(shop, nullptr);
  const AvatarItem* piece = select_priced_head(*shop);
  ASSERT_NE(piece, nullptr) << "the package sells a head for gold or cash";
  ASSERT_TRUE(shop->model()->try_selected());
  shop->refresh(0, shop->model()->page);
  shop->open_buy();
  ASSERT_NE(shop->modal(), nullptr);
  for (int i = 0; i < 20; ++i) tree_->step(1.0 / 60.0);
  const engine::Image shot = settle(*tree_);
  ASSERT_EQ(shot.width(), 1280);
  ASSERT_TRUE(shot.save_png(std::filesystem::absolute("shop_purchase.png")));
  expect_pixel(shot, 40, 400, AvatarShop::LETTERBOX);
}

TEST_F(ShopScreenshot, TheAttributeDialogWithPointsToSpend) {
  if (!open({.data_prefix = "skv-shop-stats-shot", .width = 1280, .height = 800})) GTEST_SKIP() << "no renderer available";
  Game& game = *game_;
  engine::Dict record = game.profile->snapshot();
  record["xp"] = 7 * Profile::XP_PER_LEVEL;  // level 8: 70 points
  game.profile->restore(record);
  ASSERT_TRUE(game.profile->commit_attributes({int64_t{12}, int64_t{8}, int64_t{5}, int64_t{0}, int64_t{3},
                                               int64_t{0}, int64_t{2}, int64_t{0}}));
  game.show_shop();
  auto* shop = dynamic_cast<AvatarShop*>(game.shop);
  ASSERT_NE(shop, nullptr);
  shop->open_attributes();
  for (int i = 0; i < 4; ++i) shop->adjust(0, 1);
  shop->adjust(6, 1);
  ASSERT_TRUE(shop->attributes_panel()->visible());
  for (int i = 0; i < 20; ++i) tree_->step(1.0 / 60.0);
  const engine::Image shot = settle(*tree_);
  ASSERT_EQ(shot.width(), 1280);
  ASSERT_TRUE(shot.save_png(std::filesystem::absolute("shop_attributes.png")));
  expect_pixel(shot, 40, 400, AvatarShop::LETTERBOX);
}

}  // namespace
