// The room's random figure: its 0.6 s loop, its frame rectangles on the native strip and on the
// 4x sheet, and which 4x sheets it takes.
#include <string>

#include <gtest/gtest.h>

#include "art/room_random_sprite.hpp"
#include "avatar_fixture.hpp"
#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/render/texture.hpp"
#include "rig_fixture.hpp"

namespace {

using engine::Rect2;

TEST(RoomRandomSprite, TheIdleLoopLastsTwelveStepsOfATwentiethSecond) {
  const RoomRandomSprite figure;
  // Twelve steps of 0.05 s make 0.6 s, so 0.62 s has wrapped 0.02 s into the next round and shows
  // frame 0, while 0.55 s is the start of the last frame.
  EXPECT_EQ(figure.frame_index("idle", 0.62, 0, false), 0);
  EXPECT_EQ(figure.frame_index("idle", 0.55, 0, false), 11);
  EXPECT_EQ(figure.frame_index("recoil", 0.55, 2, true), 11) << "every pose falls back to idle";
}

TEST(RoomRandomSprite, ThePackagedFigureTakesItsFourTimesSheet) {
  const RoomRandomSprite figure;
  ASSERT_EQ(figure.density(), 4.0);
  ASSERT_NE(figure.paint_texture(), nullptr);
  EXPECT_EQ(figure.paint_texture()->width(), 1344);
  // Frame numbers wrap at twelve, so 13 is frame 1. A cell is the native 28 x 47 times 4, which
  // gives 112 x 188, and twelve of them fill the width of 1344.
  EXPECT_EQ(figure.frame_rect(13), Rect2(112, 0, 112, 188));
  EXPECT_EQ(figure.frame_rect(11), Rect2(1232, 0, 112, 188));
  EXPECT_TRUE(figure.original_art);
  EXPECT_EQ(figure.hd_rig()->kind(), "random");
  EXPECT_EQ(figure.rider_offsets().size(), 12u) << "one rider point per frame";
}

// A package holding the native strip and a 4x catalog and sheet of the given form.
struct Substitute {
  // Width and height are the real pixels of the written sheet. The two strings go into the catalog
  // as they are, and record_size is raw JSON, so that it can also hold reals.
  const char* name;
  int width, height;
  std::string entry_source_file;
  std::string record_size;
  bool taken;
};

// The sheet size stated here is fixed at 1344 x 188, whatever the case writes to disk. That is how
// the taller sheet comes to contradict its own catalog.
std::string catalog(const Substitute& s) {
  return R"({"version": 1, "scale": 4, "assets": {"room_random_mobile": {"file": "CharacterSpritesheet.png",
    "source": {"record": {"file": "CharacterSpritesheet.png", "size": )" + s.record_size +
         R"(, "frame_size": [28, 47], "frames": 12}, "file": ")" + s.entry_source_file +
         R"("}, "size": [1344, 188], "columns": 12, "rows": 1}}})";
}

TEST(RoomRandomSprite, AFourTimesSheetIsTakenOnlyWhenItVerifies) {
  const Substitute cases[] = {
      {"exact", 1344, 188, "assets/quorvelle/random/CharacterSpritesheet.png", "[336, 47]", true},
      {"record in reals", 1344, 188, "assets/quorvelle/random/CharacterSpritesheet.png", "[336.0, 47.0]", true},
      {"one pixel taller", 1344, 189, "assets/quorvelle/random/CharacterSpritesheet.png", "[336, 47]", false},
      {"another source", 1344, 188, "assets/classic/CharacterSpritesheet.png", "[336, 47]", false},
      {"another record", 1344, 188, "assets/quorvelle/random/CharacterSpritesheet.png", "[337, 47]", false},
  };
  // Each refused case breaks one condition alone: the pixels of the sheet, the source file named
  // by the entry, or the recorded size of the native strip. Sizes are compared as numbers, so
  // 336.0 matches 336.
  for (const Substitute& s : cases) {
    SCOPED_TRACE(s.name);
    FixturePackage package("skv-random");
    package.write("quorvelle/random/CharacterSpritesheet.png", *rig_fixture::boxes(336, 47, {{0, 0, 336, 47}}).encode_png());
    package.write("quorvelle/random/RiderPivot.json", "[[0, -14], [1, -14],]");
    package.write("hd/classic/room_random_4x/catalog.json", catalog(s));
    package.write("hd/classic/room_random_4x/CharacterSpritesheet.png",
                  *rig_fixture::boxes(s.width, s.height, {{0, 0, 10, 10}}).encode_png());
    // The figure must be built after all four files are written, because its choice of sheet is
    // already settled when it is first asked. A refused sheet is no failure: the figure falls back
    // to the native strip at density 1.
    const RoomRandomSprite figure;
    ASSERT_NE(figure.paint_texture(), nullptr);
    EXPECT_EQ(figure.density(), s.taken ? 4.0 : 1.0);
    EXPECT_EQ(figure.paint_texture()->width(), s.taken ? 1344 : 336);
    EXPECT_EQ(figure.frame_rect(13), s.taken ? Rect2(112, 0, 112, 188) : Rect2(28, 0, 28, 47));
    // The rider points do not depend on which sheet was taken, and the trailing comma in the
    // written list neither adds a point nor spoils the file.
    EXPECT_EQ(figure.rider_offsets().size(), 2u);
  }
}

TEST(RoomRandomSprite, TheRoomFigureIsDrawnFromTheSheetInUse) {
  RoomRandomSprite figure;
  SpritePose request;
  request.position = {100, 200};
  request.width = 52.0;
  request.frame = 3;
  request.age = 0.15;
  const auto commands = rig_fixture::record([&](engine::Canvas& view) { figure.draw(view, request); });
  ASSERT_FALSE(commands.empty());
  const engine::DrawCommand& body = commands.front();
  EXPECT_EQ(body.texture, figure.paint_texture()->id());
  // The source is measured in pixels of the 4x sheet, frame 3 * 112 = 336, while the target below
  // stays in native units. A denser sheet must therefore not change the size on screen: 28 * 52 /
  // 60 is about 24.27.
  EXPECT_EQ(body.source, Rect2(336, 0, 112, 188));
  // 52 / 60 of the native 28 x 47 cell, its ground contact 24 px below the position.
  const float amount = 52.0f / 60.0f;
  EXPECT_NEAR(body.target.size.x, 28.0f * amount, 1e-4);
  EXPECT_NEAR(body.target.end().y, 24.0f + 2.0f * amount, 1e-4);
  EXPECT_GE(commands.size(), 3u) << "the rider strips in front without an avatar";
}

}  // namespace
