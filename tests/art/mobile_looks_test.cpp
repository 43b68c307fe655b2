/*
 * Checks the table of mobile looks through its two ways in, by numeric id on an instance and by
 * kind string through static lookups. The first tests walk ids to kinds and back and try keys the
 * table does not hold, and the later ones go over LOOKS() row by row to pin which sprite class and
 * which optional columns each vehicle uses. The tests share no state and compare against literal
 * names, so changing a row usually means changing the expectations here.
 */
#include "art/mobile_looks.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mobiles/mobiles.hpp"

namespace {

TEST(MobileLooks, IdsOneToSixteenEachWithItsCatalogKind) {
  const MobileLooks looks;
  const std::vector<int64_t> ids = looks.ids();
  ASSERT_EQ(ids.size(), 16u);
  // Each id is compared with its index plus one, so the ids must come back ascending and without
  // gaps. Going from id to kind and back also catches two rows sharing a kind, because id_of could
  // answer with only one of their ids.
  for (size_t i = 0; i < ids.size(); ++i) {
    const int64_t id = ids[i];
    SCOPED_TRACE(id);
    EXPECT_EQ(id, static_cast<int64_t>(i) + 1);
    // The catalog names the classic vehicles only (ids 1 to 3 have no kind there).
    if (!mobiles::definition(id).kind.empty()) {
      EXPECT_EQ(looks.look(id).kind, mobiles::definition(id).kind);
    }
    EXPECT_EQ(MobileLooks::id_of(looks.look(id).kind), id);
  }
}

TEST(MobileLooks, LookupsOutsideTheTableAreEmpty) {
  const MobileLooks looks;
  // 0 and 17 sit just outside the valid range, and -1 is what id_of returns for an unknown kind,
  // so passing a failed lookup on to look gives an empty row.
  for (const int64_t id : {int64_t{0}, int64_t{17}, int64_t{-1}}) EXPECT_TRUE(looks.look(id).empty()) << id;
  EXPECT_EQ(MobileLooks::id_of("random"), -1);
  EXPECT_EQ(MobileLooks::id_of(""), -1);
  EXPECT_EQ(MobileLooks::id_of("razaz"), 16);
  EXPECT_TRUE(MobileLooks::by_kind("random").empty());
  EXPECT_TRUE(MobileLooks::rig_layout("random").empty());
  EXPECT_TRUE(MobileLooks::projectile_style("random").empty());
  EXPECT_TRUE(MobileLooks::using_aura("random").empty());
}

TEST(MobileLooks, ZarLeavesEveryOptionalKeyToItsDefault) {
  const MobileLook zar = MobileLooks::by_kind("zar");
  EXPECT_EQ(zar.sprite, MobileLooks::zar_sprite);
  EXPECT_FALSE(zar.native_animation);
  EXPECT_FALSE(zar.assets.has_value());
  EXPECT_FALSE(zar.smooth.has_value());
  EXPECT_EQ(zar.room_facing, 1.0);
  EXPECT_EQ(zar.rider_adjust, engine::Vec2());
  EXPECT_TRUE(zar.rig.empty());
  EXPECT_TRUE(zar.projectile.empty());
  EXPECT_TRUE(zar.using_aura.empty());
}

TEST(MobileLooks, EveryRowNamesOneOfTheSixSpriteClasses) {
  const std::array<std::string_view, 6> classes{MobileLooks::classic_sprite,   MobileLooks::classic_roza_sprite,
                                                MobileLooks::razaz_sprite,     MobileLooks::rorurizuz_sprite,
                                                MobileLooks::zuva_sprite,      MobileLooks::zar_sprite};
  std::vector<std::string_view> used;
  for (const MobileLook& look : MobileLooks::LOOKS()) {
    SCOPED_TRACE(look.kind);
    EXPECT_NE(std::find(classes.begin(), classes.end(), look.sprite), classes.end());
    used.push_back(look.sprite);
  }
  // The reverse direction: a class that no row uses fails as well.
  for (const std::string_view name : classes) EXPECT_NE(std::find(used.begin(), used.end(), name), used.end()) << name;
}

// Only the two HD vehicles carry layouts, only Vevavuv smooth sheets, only Razaz a turned room
// figure and a rider adjustment; the native frame tables are the table's own column.
TEST(MobileLooks, OptionalColumnsBelongToTheirVehiclesOnly) {
  const std::vector<std::string> native{"roza", "vevavuv", "rurada", "vovo", "rorurizuz", "kuzo", "zoraz", "razaz"};
  for (const MobileLook& look : MobileLooks::LOOKS()) {
    SCOPED_TRACE(look.kind);
    // Both sides of the checks below are booleans, so each one works in two directions: the named
    // vehicles must have the column set and every other row must keep its default.
    const bool hd = look.kind == "roza" || look.kind == "vevavuv";
    EXPECT_EQ(!look.rig.empty(), hd);
    EXPECT_EQ(!look.projectile.empty(), hd);
    EXPECT_EQ(!look.using_aura.empty(), hd);
    EXPECT_EQ(look.assets.has_value(), hd);
    EXPECT_EQ(look.smooth.has_value(), look.kind == "vevavuv");
    EXPECT_EQ(look.room_facing != 1.0, look.kind == "razaz");
    EXPECT_EQ(look.rider_adjust != engine::Vec2(), look.kind == "razaz");
    EXPECT_EQ(look.native_animation, std::find(native.begin(), native.end(), look.kind) != native.end());
  }
  EXPECT_EQ(MobileLooks::by_kind("razaz").room_facing, -1.0);
  EXPECT_EQ(MobileLooks::by_kind("razaz").rider_adjust, engine::Vec2(8, 0));
}

}  // namespace
