/*
 * Checks the titles and descriptions of rank codes and the strip cells their icons are cut from.
 * The icon tests write both native strips first, then add 4x strips with a catalog whose record or
 * picture size a case may spoil. Upright and lying icons have separate strips, and one can fall
 * back to native while the other stays at 4x.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "classic_fixture.hpp"
#include "screens/classic_ranks.hpp"

namespace {

TEST(ClassicRankArt, TitlesAndDescriptions) {
  // 99 is out of range and "x" is no number, so both give Chick, while the real 3.0 counts as the
  // code 3.
  const struct {
    engine::Value code;
    const char* title;
  } titles[] = {{20, "GM"}, {99, "Chick"}, {-4, "Silver Serpo"}, {3.0, "Golden Battle Axe Plus"}, {"x", "Chick"}};
  for (const auto& c : titles) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(classic_ranks::title(c.code), c.title);
  }
  EXPECT_EQ(classic_ranks::description(20), "GM — Administrador do Sistema");
  EXPECT_EQ(classic_ranks::description(19), "Chick");
  EXPECT_EQ(classic_ranks::description(-2), "Blue Serpo");
}

// Native strips, and 4x strips of the given sizes whose catalog repeats (or changes) the record.
class ClassicRankArtTest : public ClassicFixture {
 protected:
  // Runs before every test, so there is always a native strip to fall back to.
  ClassicRankArtTest() {
    png("classic/ranks/rank1.png", 375, 25);
    png("classic/ranks/rank2.png", 625, 15);
  }
  // The change reaches only the record of "rank1"; "rank2" stays valid and shows that one bad
  // entry doesn't spoil the other. The sizes passed in apply to the PNGs, not to the catalog.
  void write_hd(int w1, int h1, int w2, int h2, const std::function<void(Json&)>& change = [](Json&) {}) const {
    Json one = asset_entry(record("ranks/rank1.png", 15, 25, 25));
    Json two = asset_entry(record("ranks/rank2.png", 25, 15, 25));
    change(one["source"]["record"]);
    json("hd/classic/lobby_smooth_4x/catalog.json",
         {{"version", 1}, {"scale", 4}, {"assets", {{"rank1", one}, {"rank2", two}}}});
    png("hd/classic/lobby_smooth_4x/ranks/rank1.png", w1, h1);
    png("hd/classic/lobby_smooth_4x/ranks/rank2.png", w2, h2);
  }
};

TEST_F(ClassicRankArtTest, IconsAreCellsOfTheNativeStrips) {
  const engine::TextureFace gm = classic_ranks::icon(20);
  EXPECT_EQ(width_of(gm), 375);
  // Codes start at -4, so the cell is the code plus 4: 20 is cell 24, at 24 * 15 = 360, and -4 is
  // cell 0. Chick, 19, is cell 23.
  EXPECT_EQ(gm.region, engine::Rect2(360, 0, 15, 25));
  const engine::TextureFace serpo = classic_ranks::icon(-4, true);
  EXPECT_EQ(width_of(serpo), 625);
  EXPECT_EQ(serpo.region, engine::Rect2(0, 0, 25, 15));
  EXPECT_EQ(classic_ranks::icon(21).region, engine::Rect2(23 * 15, 0, 15, 25)) << "out of range is Chick";
}

TEST_F(ClassicRankArtTest, TheSubstituteOnlyAtFourTimesWithAnIdenticalRecord) {
  struct Case {
    const char* name;
    int w1, h1, w2, h2;
    std::function<void(Json&)> change;
    bool upright_hd, lying_hd;
  };
  const Case cases[] = {
      {"exact", 1500, 100, 2500, 60, [](Json&) {}, true, true},
      {"frames as a real", 1500, 100, 2500, 60, [](Json& r) { r["frames"] = 25.0; }, true, true},
      {"upright one pixel short", 1500, 99, 2500, 60, [](Json&) {}, false, true},
      {"lying one pixel wide", 1500, 100, 2501, 60, [](Json&) {}, true, false},
      {"an extra key", 1500, 100, 2500, 60, [](Json& r) { r["order"] = Json::array(); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // icon() is a free function with no object to make anew, so it has to notice the files
    // rewritten for each case.
    write_hd(c.w1, c.h1, c.w2, c.h2, c.change);
    const engine::TextureFace upright = classic_ranks::icon(20);
    EXPECT_EQ(width_of(upright), c.upright_hd ? 1500 : 375);
    // Cell 24 on either strip: 24 * 60 = 1440 at 4x, 24 * 15 = 360 natively.
    EXPECT_EQ(upright.region, c.upright_hd ? engine::Rect2(1440, 0, 60, 100) : engine::Rect2(360, 0, 15, 25));
    const engine::TextureFace lying = classic_ranks::icon(-4, true);
    EXPECT_EQ(width_of(lying), c.lying_hd ? 2500 : 625);
    EXPECT_EQ(width_of(classic_ranks::icon(-4, true, false)), 625) << "use_hd false reads the native strip";
  }
}

}  // namespace
