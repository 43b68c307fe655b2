/*
 * Checks the shared sprite base class: choosing a frame from a pose, placing the cell, layering
 * rider or avatar around the hull, and cutting explosion frames. The fixture writes small pictures
 * into a package and configures sprites on them, and the drawing tests record the canvas commands
 * and read textures, rectangles and transforms from those. Expected numbers follow from the
 * constants and picture sizes set here, so changing either means recomputing them.
 */
#include "art/mobile_sprite.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "art/rig_catalog.hpp"
#include "engine/render/texture.hpp"
#include "rig_fixture.hpp"

namespace mobile_sprite_test {
namespace {

using engine::Rect2;
using engine::Vec2;
using rig_fixture::RigPackage;

// PIVOT to CONTACT is 44 - 20 = 24 px in y, which is the distance the contact test expects at the
// native width of 60.
constexpr Vec2 CELL{60, 50};
constexpr Vec2 PIVOT{30, 20};
constexpr double CONTACT = 44.0;

// A sprite whose explosion cell the test chooses.
class CelledSprite final : public MobileSprite {
 public:
  using MobileSprite::MobileSprite;
  // Ignores the index, so a capacity of 0 for one effect but not another comes from the picture
  // and not from the cell.
  Vec2 effect_cell(int64_t) const override { return cell; }
  Vec2 cell;
};

class MobileSpriteTest : public ::testing::Test {
 protected:
  MobileSpriteTest() {
    // Two cells of 60 x 50, enough for the drawing tests, which look at the hull's texture and
    // placement rather than at its source cell.
    package_.write_png("quorvelle/vevavuv/CharacterSpritesheet.png",
                       rig_fixture::boxes(120, 50, {{0, 0, 120, 50}}));
    // Eleven cells of 44 x 28; the head strip below holds 22 cells of 38 x 24. The differing
    // heights let rider_body_id() tell the strips apart.
    package_.write_png("quorvelle/vevavuv/RiderBody.png", rig_fixture::boxes(484, 28, {{0, 0, 484, 28}}));
    package_.write_png("quorvelle/vevavuv/RiderHead.png", rig_fixture::boxes(836, 24, {{0, 0, 836, 24}}));
    // The comma after the last pair is not strict JSON; the pivot reader has to accept it.
    package_.write("quorvelle/vevavuv/RiderPivot.json", " [[3, -4], [5, -6],\n] \n");
    package_.write_png("quorvelle/vevavuv/Flame1.png", rig_fixture::boxes(100, 40, {{0, 0, 100, 40}}));
  }

  // Configured like a classic sprite: never through the rig.
  template <class Sprite = MobileSprite>
  std::unique_ptr<Sprite> sprite(std::string_view folder = "assets/quorvelle/vevavuv") {
    auto s = std::make_unique<Sprite>(package_.library());
    s->configure(folder, CELL, PIVOT, table(), 60.0, CONTACT);
    s->original_art = true;
    return s;
  }
  // A sequence is first frame, last frame, frames per second and whether it loops. There is no
  // "idle_low", and recoil and charging exist for one weapon each, so the fallbacks can be seen.
  static MobileSprite::Sequences table() {
    return {{"idle", {0, 11, 20.0, true}},
            {"destroyed", {98, 112, 19.0, false}},
            {"recoil_2", {40, 45, 10.0, false}},
            {"charging_0", {50, 55, 10.0, true}}};
  }
  // Finds the rider's body strip as the first textured command that is not the hull and is 28 px
  // high, or returns 0. The exact height holds at native scale, so call it on requests that keep
  // the default width.
  uint64_t rider_body_id(const std::vector<engine::DrawCommand>& commands, uint64_t body) const {
    for (const auto& c : commands) {
      if (c.texture != 0 && c.texture != body && c.target.size.y == 28.0f) return c.texture;
    }
    return 0;
  }

  RigPackage package_{"skv-mobile-sprite"};
};

// The frame is the first frame plus the whole steps of age times rate. Idle at 0.6 s gives 0.6 *
// 20 = step 12 of 12 frames and wraps to 0; destroyed at 5 s gives step 95 and stays on 112.
// Weapons are clamped to 0..2, so 7 reads "recoil_2" and -3 reads "charging_0", and an unknown
// pose plays idle.
TEST_F(MobileSpriteTest, FrameIndexPicksTheSequenceOfThePose) {
  const auto s = sprite();
  const struct {
    const char* pose;
    double age;
    int64_t weapon;
    bool low;
    int64_t frame;
  } cases[] = {
      {"idle", 0.6, 0, false, 0},          // step 12 wraps
      {"idle", 0.3, 0, false, 6},
      {"destroyed", 5.0, 0, false, 112},   // once, held on the last frame
      {"recoil", 0.25, 7, false, 42},      // "recoil_2"
      {"charging", 0.0, -3, false, 50},    // "charging_0"
      {"idle", 0.1, 0, true, 2},           // no "idle_low": "idle"
      {"unknown", 0.05, 0, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pose) + " at " + std::to_string(c.age));
    EXPECT_EQ(s->frame_index(c.pose, c.age, c.weapon, c.low), c.frame);
  }
  // Column 1 of row 1 means 20 cells to a row (21 = 20 + 1), although the test picture is just two
  // cells wide.
  EXPECT_EQ(s->frame_rect(21), Rect2(60, 50, 60, 50));
}

TEST_F(MobileSpriteTest, TheContactLineLiesAFixedDistanceBelowThePosition) {
  const auto s = sprite();
  // Scaling the 24 px alone would put the line at 24 * 200 / 60 = 80 for the wider request. The
  // expected 46 means the cell is shifted as well as scaled.
  for (const auto& [width, below] : {std::pair{60.0, 24.0f}, std::pair{200.0, 46.0f}}) {
    SCOPED_TRACE(width);
    SpritePose request;
    request.position = {100, 200};
    request.width = width;
    const auto commands = rig_fixture::record([&](engine::Canvas& view) { s->draw(view, request); });
    ASSERT_FALSE(commands.empty());
    const auto& body = commands.front();
    EXPECT_EQ(body.texture, s->paint_texture()->id());
    const auto amount = static_cast<float>(width / 60.0);
    EXPECT_FLOAT_EQ(body.target.position.y + static_cast<float>(CONTACT) * amount, below);
    EXPECT_FLOAT_EQ(body.target.size.x, CELL.x * amount);
    // The position is carried by the transform, so the target rectangle stays relative to it.
    EXPECT_EQ(body.transform.origin(), Vec2(100, 200));
    EXPECT_FLOAT_EQ(body.transform.a, -1.0f) << "the sheet faces left: a right-facing request is mirrored";
  }
}

TEST_F(MobileSpriteTest, AnAvatarThatDrawsHidesTheRiderStrips) {
  const auto s = sprite();
  const uint64_t body = s->paint_texture()->id();
  SpritePose request;
  // At this age the body strip shows cell 3 of 11 and the head strip cell 14 of 22, so the strips
  // advance separately.
  request.age = 0.35;
  const auto bare = rig_fixture::record([&](engine::Canvas& view) { s->draw(view, request); });
  ASSERT_EQ(bare.size(), 3u);
  EXPECT_EQ(bare[0].texture, body) << "the rider in front of the hull";
  EXPECT_EQ(bare[1].source, Rect2(44 * 3, 0, 44, 28));
  EXPECT_EQ(bare[2].source, Rect2(38 * 14, 0, 38, 24));

  // A context alone does not hide the strips: this set has nothing to draw, so the three commands
  // of the bare request must return.
  request.avatar_context = std::make_shared<const AvatarContext>(AvatarContext{RigPackage::missing_set(), 0.0, {}});
  const auto nothing_worn = rig_fixture::record([&](engine::Canvas& view) { s->draw(view, request); });
  EXPECT_EQ(nothing_worn.size(), 3u);
  EXPECT_NE(rider_body_id(nothing_worn, body), 0u);

  request.avatar_context = std::make_shared<const AvatarContext>(AvatarContext{RigPackage::drawn_set(), 0.0, {}});
  const auto worn = rig_fixture::record([&](engine::Canvas& view) { s->draw(view, request); });
  // More than one command proves that the avatar drew something; the hull alone would satisfy the
  // check on the last command.
  ASSERT_GT(worn.size(), 1u);
  EXPECT_EQ(worn.back().texture, body) << "the avatar behind the hull";
  EXPECT_EQ(std::count_if(worn.begin(), worn.end(), [&](const auto& c) { return c.texture == body; }), 1);
  EXPECT_EQ(rider_body_id(worn, body), 0u);
}

TEST_F(MobileSpriteTest, RiderPivotsAllowATrailingCommaAndClampTheFrame) {
  const auto s = sprite();
  EXPECT_EQ(s->rider_offsets(), (std::vector<Vec2>{{3, -4}, {5, -6}}));
  // With two pivots the index is clamped to 0..1: 99 reads the last pair and -2 the first.
  EXPECT_EQ(s->rider_offset(99), Vec2(5, -6));
  EXPECT_EQ(s->rider_offset(-2), Vec2(3, -4));
  EXPECT_EQ(rig_catalog::rider_pivots("[]"), std::vector<Vec2>{});
  // Entries that are not a pair of numbers are dropped without losing the good ones.
  EXPECT_EQ(rig_catalog::rider_pivots("[[1, 2], \"x\", [3]]"), (std::vector<Vec2>{{1, 2}}));
  // A folder without the file: every frame sits on the pivot.
  const auto bare = sprite("assets/quorvelle/none");
  // An empty list has no entry to clamp to, so the offset is zero for any frame asked here.
  EXPECT_EQ(bare->rider_offset(0), Vec2());
  EXPECT_EQ(bare->rider_offset(5), Vec2());
  // The kind is the folder's last part, and a rig object exists even when the folder holds no
  // files.
  EXPECT_EQ(bare->hd_rig()->kind(), "none");
}

TEST_F(MobileSpriteTest, ExplosionFramesNeedACellThatFitsTheSheet) {
  auto s = sprite<CelledSprite>();
  s->load_shot_assets("assets/quorvelle/vevavuv");
  // The fixture writes Flame1.png alone, yet there are three effects: a missing picture keeps its
  // slot, so index 1 still means Flame2.png.
  ASSERT_EQ(s->effects().size(), 3u);
  const struct {
    const char* name;
    Vec2 cell;
    int64_t capacity;
  } cases[] = {{"no cell", {0, 0}, 0}, {"wider than the sheet", {120, 20}, 0}, {"negative", {-10, 20}, 0},
               {"five by two", {20, 20}, 10}};
  // Capacity is whole columns times whole rows of the 100 x 40 picture: 20 x 20 gives 5 * 2 = 10,
  // and a width of 120 gives no column. Zero and negative cells must give 0 rather than reach the
  // division.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s->cell = c.cell;
    EXPECT_EQ(s->effect_capacity(0), c.capacity);
    EXPECT_EQ(s->effect_source(0, 7).has_value(), c.capacity > 0);
  }
  // Still uses the 20 x 20 cell of the last case: frame 7 is column 2 of row 1 in five columns.
  EXPECT_EQ(s->effect_source(0, 7), Rect2(40, 20, 20, 20));
  EXPECT_EQ(s->effect_capacity(1), 0) << "Flame2.png is missing";
  // The base class gives no explosion cell.
  EXPECT_EQ(sprite()->effect_capacity(0), 0);
}

TEST_F(MobileSpriteTest, TheBaseOffersNoOptionalOperationAndKeepsItsRig) {
  const auto s = sprite();
  // Walks the enum's values from 0 to pose_duration; an operation added after that one would not
  // be covered.
  for (int op = 0; op <= static_cast<int>(SpriteOperation::pose_duration); ++op) {
    EXPECT_FALSE(s->offers(static_cast<SpriteOperation>(op)));
  }
  ASSERT_NE(s->hd_rig(), nullptr);
  EXPECT_EQ(s->hd_rig()->kind(), "vevavuv");
  EXPECT_TRUE(s->hd_rig()->avatar_registered());
  EXPECT_EQ(s->pivot(), PIVOT);
  EXPECT_DOUBLE_EQ(s->contact_y(), CONTACT);
  EXPECT_DOUBLE_EQ(s->hull_width(), 60.0);
}

}  // namespace

}  // namespace mobile_sprite_test
