// The packaged lobby: every picture and strip the lobby asks for, at its size, with the frames
// the lobby shows, placed so that no strip covers its neighbour, and the licence texts.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/rect2.hpp"
#include "screens/classic_chrome.hpp"

namespace lobby_package_test {
namespace {

using Json = engine::json_io::Json;
using engine::Rect2;
using engine::Vec2;

// When the file gives no value the result is a default Json, so the failure is reported by the
// caller's assertions and not here.
Json manifest() {
  const auto json = engine::json_io::read_file(engine::files::package_path("classic/manifest.json"));
  return json ? *json : Json();
}

// Shared edges count as inside, which the 800 by 600 backdrop needs to pass as lying on a stage of
// the same size.
bool contains(const Rect2& outer, const Rect2& inner) {
  return inner.position.x >= outer.position.x && inner.position.y >= outer.position.y &&
         inner.position.x + inner.size.x <= outer.position.x + outer.size.x &&
         inner.position.y + inner.size.y <= outer.position.y + outer.size.y;
}

TEST(LobbyPackage, EveryImageIsPackagedAtItsSizeAndHoldsWhatLiesOnIt) {
  const Json images = manifest()["images"];
  ClassicChrome chrome;
  const struct {
    const char* key;
    Vec2 at;
  } placed[] = {{"lobby_back", {0, 0}}, {"lobby_chat", {23, 287}}, {"lobby_channel", {572, 287}},
                {"lobby_buddy_fill", {163, 551}}};
  std::map<std::string, Rect2> rects;
  for (const auto& p : placed) {
    ASSERT_TRUE(images.contains(p.key)) << "missing manifest image " << p.key;
    // The shape is asserted before the two numbers are read, because a failed ASSERT ends the test
    // and the reads below rely on both entries.
    const Json size = images[p.key]["size"];
    ASSERT_TRUE(size.is_array() && size.size() == 2) << p.key;
    EXPECT_FALSE(chrome.image(p.key).empty()) << "no picture for " << p.key;
    const Vec2 s{size[0].get<float>(), size[1].get<float>()};
    rects[p.key] = {p.at, s};
    EXPECT_TRUE(contains({{0, 0}, {800, 600}}, rects[p.key])) << p.key << " leaves the stage";
  }
  EXPECT_EQ(rects["lobby_back"].size, Vec2(800, 600));
  EXPECT_EQ(rects["lobby_buddy_fill"].size, Vec2(107, 45));
  // Together these two checks set the least size of the chat picture. From its corner at (23, 287)
  // it must reach x 42 + 493 = 535 and y 518 + 16 = 534, so it has to be at least 512 wide and 247
  // high.
  EXPECT_TRUE(contains(rects["lobby_chat"], {{42, 324}, {477, 188}})) << "chat history";
  EXPECT_TRUE(contains(rects["lobby_chat"], {{42, 518}, {493, 16}})) << "chat field";
  EXPECT_TRUE(contains(rects["lobby_channel"], {{589, 331}, {157, 18}})) << "roster row";
}

TEST(LobbyPackage, EveryStripHasItsFramesAndNoneCoversItsNeighbour) {
  ClassicChrome chrome;
  struct Row {
    std::vector<std::pair<std::string, Vec2>> strips;  // key, position, left to right
    // The least number of frames a strip of this row must have; longer strips pass too.
    int64_t frames;
  };
  std::vector<Row> rows{
      {{{"b_gamelist_viewall", {42, 246}}, {"b_gamelist_wait", {131, 246}}}, 5},
      {{{"b_gamelist_prev", {242, 246}}, {"b_gamelist_next", {292, 246}}, {"b_gamelist_friend", {371, 246}},
        {"b_gamelist_directgo", {460, 246}}},
       4},
      {{{"b_gamelist_exit", {40, 551}}, {"b_gamelist_ranking", {286, 551}}, {"b_gamelist_avatar", {409, 551}},
        {"b_gamelist_create", {532, 551}}, {"b_gamelist_join", {655, 551}}},
       4},
      {{}, 5},
  };
  // The tabs go into the last row, left empty above for them, so that row has to stay last. They
  // step by 24 px: tab 1 stands at x 292 and tab 8 at 292 + 24 * 7 = 460.
  for (int n = 1; n <= 8; ++n) {
    rows.back().strips.push_back({"b_gamechat_ch" + std::to_string(n), {292.0f + 24.0f * (n - 1), 293.0f}});
  }
  // The filter row runs on into the paging row, and SETTINGS sits between exit and ranking.
  std::vector<Rect2> filters;
  // SETTINGS has no strip in the table, so its rectangle is entered by hand, with the position and
  // size of lobby_buddy_fill.
  std::vector<Rect2> footer{{{163, 551}, {107, 45}}};
  for (const Row& row : rows) {
    for (const auto& [key, at] : row.strips) {
      ASSERT_GE(chrome.frame_count(key), row.frames) << "missing or short strip " << key;
      const Vec2 size = chrome.frame_size(key);
      EXPECT_GT(size.x, 0.0f) << key;
      for (int64_t i = 0; i < row.frames; ++i) EXPECT_FALSE(chrome.frame(key, i).empty()) << key << " frame " << i;
      const Rect2 r{at, size};
      EXPECT_TRUE(contains({{0, 0}, {800, 600}}, r)) << key << " leaves the stage";
      if (at.y == 246) filters.push_back(r);
      if (at.y == 551) footer.push_back(r);
      // The tabs join neither list checked below, so their overlap is ruled out here: a tab wider
      // than the 24 px step would cover the next one.
      if (key.rfind("b_gamechat_ch", 0) == 0) {
        EXPECT_LE(size.x, 24.0f) << key;
      }
      if (at.y == 551) {
        EXPECT_EQ(size, Vec2(107, 45)) << key;
      }
    }
  }
  for (std::vector<Rect2>* line : {&filters, &footer}) {
    // Sorting by x makes neighbours adjacent, so comparing pairs is enough. The footer needs it
    // because SETTINGS was entered first though it stands second: exit ends at 40 + 107 = 147,
    // before 163, and SETTINGS at 270, before 286.
    std::sort(line->begin(), line->end(), [](const Rect2& a, const Rect2& b) { return a.position.x < b.position.x; });
    for (size_t i = 1; i < line->size(); ++i) {
      EXPECT_LE((*line)[i - 1].position.x + (*line)[i - 1].size.x, (*line)[i].position.x)
          << "strip at x " << (*line)[i - 1].position.x << " covers the next";
    }
  }
}

TEST(LobbyPackage, TheLicenceTextsOfEveryShippedLibraryAndFont) {
  const std::vector<std::string> expected{"Noto-fonts.txt", "OpenSSL.txt",  "SDL2.txt",   "SDL2_image.txt",
                                          "SDL2_mixer.txt", "SDL2_ttf.txt", "fontconfig.txt", "libpng.txt",
                                          "nlohmann-json.txt"};
  const auto folder = engine::files::package_path("licenses");
  // The whole listing is compared, so an extra file fails as well as a missing one, and the names
  // must come back in this order, capitals before small letters.
  EXPECT_EQ(engine::files::list(folder), expected);
  for (const std::string& name : expected) {
    const auto text = engine::files::read(folder / name);
    ASSERT_TRUE(text.has_value()) << name;
    // A file that exists but is empty or holds something else would pass the listing, so a word
    // from the licence text is looked for.
    EXPECT_NE(text->find("Copyright"), std::string::npos) << name;
  }
}

}  // namespace

}  // namespace lobby_package_test
