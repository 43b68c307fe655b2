/*
 * Compares the sheet's two sources of regions: a catalog record that matches the asked grid and
 * picture, and a scan of the picture's transparency when the record does not. The region boxes in
 * the record differ from those in the picture, which shows which source was used. The last test
 * maps a region onto the opaque part of another texture and checks the recorded draw.
 */
#include "art/hd_sheet.hpp"

#include <string>

#include <gtest/gtest.h>

#include "rig_fixture.hpp"

namespace {

using engine::Rect2;
using rig_fixture::RigPackage;

TEST(HdSheet, TakesAMatchingCatalogRecordWithItsValidComponents) {
  RigPackage package;
  // The record's regions differ from the opaque boxes, so a scan would be seen.
  std::vector<Rect2> listed(6, Rect2(1, 1, 5, 5));
  package.write_catalog(RigPackage::parts_record("[96, 64]", "[3, 2]", rig_fixture::regions_json(listed)),
                        RigPackage::pilot_record());
  HdSheet sheet("hd/mobile_parts.png", 3, 2);
  ASSERT_TRUE(sheet.available());
  EXPECT_TRUE(sheet.catalog_valid());
  EXPECT_EQ(sheet.region(1, 2), Rect2(1, 1, 5, 5));
  // Only the component of four numbers wholly inside the picture is kept.
  ASSERT_EQ(sheet.components().size(), 1u);
  EXPECT_EQ(sheet.components().at("inside"), Rect2(1, 2, 3, 4));
  // Regions are asked for by row and column; row 2 and column 3 are the first ones past a grid of
  // two rows and three columns, and both give an empty box.
  EXPECT_EQ(sheet.region(2, 0), Rect2());
  EXPECT_EQ(sheet.region(0, 3), Rect2());
}

TEST(HdSheet, ARecordThatDoesNotMatchFallsBackToTheTransparencyScan) {
  std::vector<Rect2> short_list = RigPackage::part_boxes();
  short_list.pop_back();
  std::string malformed = rig_fixture::regions_json(RigPackage::part_boxes());
  // The 11 characters of the first region's text become a list of three numbers. The text must
  // occur in the json, as replace throws when find returns npos.
  malformed.replace(malformed.find("[2,4,28,20]"), 11, "[2,4,28]");
  const struct {
    const char* name;
    std::string record;
  } cases[] = {
      {"size one pixel off", RigPackage::parts_record("[96, 63]")},
      {"another grid", RigPackage::parts_record("[96, 64]", "[2, 3]")},
      {"one region short", RigPackage::parts_record("[96, 64]", "[3, 2]", rig_fixture::regions_json(short_list))},
      {"a region of three numbers", RigPackage::parts_record("[96, 64]", "[3, 2]", malformed)},
      {"no record at all", "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RigPackage package;
    package.write_catalog(c.record, RigPackage::pilot_record());
    HdSheet sheet("hd/mobile_parts.png", 3, 2);
    EXPECT_FALSE(sheet.catalog_valid());
    EXPECT_TRUE(sheet.components().empty());
    // The boxes are listed row by row: box 5 is row 1, column 2.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(sheet.region(i / 3, i % 3), RigPackage::part_boxes()[static_cast<size_t>(i)]);
  }
}

TEST(HdSheet, AMissingPictureIsUnavailableWithoutRegions) {
  RigPackage package;
  HdSheet sheet("hd/absent.png", 3, 2);
  EXPECT_FALSE(sheet.available());
  EXPECT_EQ(sheet.region(0, 0), Rect2());
}

TEST(HdSheet, APatchLandsOnTheOpaqueFootprintOfItsSource) {
  RigPackage package;
  HdSheet sheet("hd/mobile_parts.png", 3, 2);
  // The pilot picture's opaque box (3, 2, 10, 16) of its 16 x 20, mapped onto a target twice
  // as large.
  auto pilot = engine::Texture::from_image(rig_fixture::boxes(16, 20, {RigPackage::pilot_box()}));
  // At scale 2 the left edge is 100 + 3 * 2 = 106, the top is 50 + 2 * 2 = 54, and the size
  // doubles to 20 x 32.
  EXPECT_EQ(sheet.destination(*pilot, Rect2(0, 0, 16, 20), Rect2(100, 50, 32, 40)), Rect2(106, 54, 20, 32));
  const auto commands = rig_fixture::record([&](engine::Canvas& view) {
    EXPECT_TRUE(sheet.draw_patch(view, 0, 1, *pilot, Rect2(0, 0, 16, 20), Rect2(0, 0, 16, 20)));
    // A refused patch returns false and records nothing, hence the single command below.
    EXPECT_FALSE(sheet.draw_patch(view, 1, 2, *pilot, Rect2(0, 0, 16, 20), Rect2(0, 0, 16, 20)));
  });
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].source, RigPackage::part_boxes()[1]);
  EXPECT_EQ(commands[0].target, Rect2(3, 2, 10, 16));
}

}  // namespace
