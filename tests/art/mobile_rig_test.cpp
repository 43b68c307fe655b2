/*
 * Exercises a rig built from a kind name and an atlas library: whether it is usable, what state it
 * samples for a pose, an age and a weapon, and which atlas cells it draws in which order. Most
 * tests run on a RigPackage whose catalog can be rewritten between rigs, and they read drawing
 * back as recorded commands instead of pixels. The last test leaves the fixture aside and reads
 * the packaged files.
 */
#include "art/mobile_rig.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "art/mobile_looks.hpp"
#include "art/rig_catalog.hpp"
#include "engine/core/files.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/mobiles.hpp"
#include "rig_fixture.hpp"

namespace {

using engine::Rect2;
using engine::Vec2;
using rig_fixture::RigPackage;

class MobileRigTest : public ::testing::Test {
 protected:
  // Every call builds a new rig, which is how a test gets one that sees a catalog rewritten in
  // between.
  MobileRig rig(std::string kind) { return MobileRig(std::move(kind), package_.library()); }
  RigPackage package_;
};

TEST_F(MobileRigTest, UsableOnlyWithALayoutAndCataloguedAtlases) {
  EXPECT_TRUE(rig("vevavuv").available());
  // Roza verifies two parts, so its transparent wheel cell does not matter.
  EXPECT_TRUE(rig("roza").available());
  MobileRig zar = rig("zar");
  EXPECT_FALSE(zar.available());
  EXPECT_EQ(zar.kind(), "zar");
  // Avatars do not depend on the rig being usable: a kind without a layout still draws them.
  const auto drawn = rig_fixture::record([&](engine::Canvas& view) {
    EXPECT_TRUE(zar.avatars().draw(view, RigPackage::drawn_set(), {}, 0.0, engine::WHITE));
  });
  EXPECT_FALSE(drawn.empty());

  // A width one larger than the 96 by 64 record used below is enough to make the rig unusable.
  package_.write_catalog(RigPackage::parts_record("[97, 64]"), RigPackage::pilot_record());
  EXPECT_FALSE(rig("vevavuv").available()) << "a scanned atlas";
  std::vector<Rect2> regions = RigPackage::part_boxes();
  regions[2] = Rect2();
  // The size is back to 96 by 64 here, so the refusal comes from the empty region and not from the
  // size.
  package_.write_catalog(RigPackage::parts_record("[96, 64]", "[3, 2]", rig_fixture::regions_json(regions)),
                         RigPackage::pilot_record());
  EXPECT_FALSE(rig("vevavuv").available()) << "an empty wheel region";
  EXPECT_TRUE(rig("roza").available());
}

TEST_F(MobileRigTest, SamplesFollowThePoseTable) {
  const MobileRig vevavuv = rig("vevavuv");
  // The weapon travels as its own argument, so the suffix in the pose name adds nothing, and
  // using_item is another name for using. The inequality after them proves that using does not
  // simply fall back to idle, which would make the second equality meaningless.
  EXPECT_EQ(vevavuv.sample("charging_2", 0.4, 2, 1.0), vevavuv.sample("charging", 0.4, 2, 1.0));
  EXPECT_EQ(vevavuv.sample("using_item", 0.3, 0), vevavuv.sample("using", 0.3, 0));
  EXPECT_NE(vevavuv.sample("using", 0.3, 0), vevavuv.sample("idle", 0.3, 0));

  const double death = mobiles::definition(MobileLooks::id_of("vevavuv")).death;
  // Sampled exactly at the end of the death time, where the fade must have reached zero and the
  // hull its full drop and tilt.
  const RigState dead = vevavuv.sample("destroyed", death, 0);
  EXPECT_DOUBLE_EQ(dead.alpha, 0.0);
  EXPECT_NEAR(dead.body_offset.y, 14.0, 1e-4);
  EXPECT_NEAR(dead.body_angle, 0.65, 1e-9);

  const RigState fired = vevavuv.sample("recoil_1", 0.0, 1);
  EXPECT_EQ(fired.body_offset, Vec2());
  EXPECT_DOUBLE_EQ(fired.flash, 0.0);
  // The flash is timed from the shot's first spawn moment, not from the start of the pose, and
  // stands at full strength 0.08 seconds after it. Without a timing row or spawn times the moment
  // is taken as 0.
  const ShotTimingRow* row = classic_shot_timing::shot(MobileLooks::id_of("vevavuv"), 1);
  const double spawn = row != nullptr && !row->spawn_seconds.empty() ? row->spawn_seconds.front() : 0.0;
  EXPECT_NEAR(vevavuv.sample("recoil", spawn + 0.08, 1).flash, 1.0, 1e-9);

  EXPECT_DOUBLE_EQ(vevavuv.sample("idle", 3.0, 0, 0.0).pilot_angle, 0.0);
  EXPECT_NE(vevavuv.sample("idle", 3.1, 0).pilot_angle, 0.0);
  // The pilot stands 44 x 60 / hull tall, keeping its picture's aspect.
  const RigState idle = vevavuv.sample("idle", 0.0, 0);
  // That is about 53.88 high, and the 10 by 16 picture then makes it about 33.67 wide.
  EXPECT_NEAR(idle.pilot_size.y, 44.0 * 60.0 / 49.0, 1e-4);
  EXPECT_NEAR(idle.pilot_size.x, idle.pilot_size.y * 10.0 / 16.0, 1e-4);
  EXPECT_EQ(idle.pilot_anchor, MobileLooks::rig_layout("vevavuv").seat);
}

TEST_F(MobileRigTest, AKindWithoutLayoutSamplesTheEmptyLayout) {
  const RigState s = rig("zar").sample("moving", 0.1, 0);
  // An empty layout gives a body of no size, and the pilot keeps the plain height of 44 because
  // there is no hull to scale by.
  EXPECT_EQ(s.body_rect, Rect2(-30, 0, 0, 0));
  EXPECT_NEAR(s.pilot_size.y, 44.0, 1e-4);
  EXPECT_NEAR(s.wheel_angle, 0.9, 1e-9);
}

// Which atlas cells a drawing used, in order.
std::vector<Rect2> sources(const std::vector<engine::DrawCommand>& commands, uint64_t parts, uint64_t pilot) {
  std::vector<Rect2> out;
  for (const auto& c : commands) {
    // Commands with other textures, such as avatar pieces and untextured shapes, are dropped, so
    // the list shows only the rig's own cells.
    if (c.texture == parts || c.texture == pilot) out.push_back(c.source);
  }
  return out;
}

TEST_F(MobileRigTest, DrawsBodyPilotGunAndWheelsOrTheAvatarInsteadOfThePilot) {
  MobileRig vevavuv = rig("vevavuv");
  vevavuv.register_avatar({2, -10}, 20.0, 49.0);
  const auto boxes = RigPackage::part_boxes();
  const uint64_t parts = vevavuv.sheet().paint()->id();
  const uint64_t pilot = vevavuv.pilot().paint()->id();
  SpritePose request;
  request.position = {200, 100};
  const auto plain = rig_fixture::record([&](engine::Canvas& view) { EXPECT_TRUE(vevavuv.draw(view, request)); });
  // The wheel region comes twice because both wheels are drawn from the same cell.
  EXPECT_EQ(sources(plain, parts, pilot),
            (std::vector<Rect2>{boxes[0], RigPackage::pilot_box(), boxes[1], boxes[2], boxes[2]}));
  // Facing right mirrors the parts.
  EXPECT_LT(plain.front().transform.a, 0.0f);

  auto worn = std::make_shared<AvatarContext>(AvatarContext{RigPackage::drawn_set(), 0.0, {}});
  request.avatar_context = worn;
  const auto with_avatar = rig_fixture::record([&](engine::Canvas& view) { EXPECT_TRUE(vevavuv.draw(view, request)); });
  EXPECT_EQ(sources(with_avatar, parts, pilot), (std::vector<Rect2>{boxes[0], boxes[1], boxes[2], boxes[2]}));
  EXPECT_NE(with_avatar.front().texture, parts) << "the avatar is drawn behind the hull";

  // The request holds the same shared context, so changing the equipment here reaches the next
  // draw without setting it again. With nothing to draw for the avatar, the five cells of the
  // plain drawing return.
  worn->equipment = RigPackage::missing_set();
  const auto nothing_worn = rig_fixture::record([&](engine::Canvas& view) { vevavuv.draw(view, request); });
  EXPECT_EQ(sources(nothing_worn, parts, pilot).size(), 5u) << "the pilot comes back";
}

TEST_F(MobileRigTest, ChargingShowsTheGlowArcAndFiringTheFlash) {
  MobileRig vevavuv = rig("vevavuv");
  SpritePose request;
  request.pose = "charging_2";
  request.weapon = 2;
  request.age = 0.5;
  const auto charging = rig_fixture::record([&](engine::Canvas& view) { vevavuv.draw(view, request); });
  // Texture 0 marks an untextured shape. Asking for full blue and some alpha leaves out the parts
  // and any shape of another colour.
  const auto arc = std::count_if(charging.begin(), charging.end(), [](const auto& c) {
    return c.texture == 0 && std::abs(c.color.b - 1.0f) < 1e-3f && c.color.a > 0.0f;
  });
  EXPECT_GT(arc, 0) << "a blue arc for weapon 2";
  request.pose = "idle";
  const auto idle = rig_fixture::record([&](engine::Canvas& view) { vevavuv.draw(view, request); });
  // Five commands are exactly the body, pilot, gun and two wheels, so any extra shape would show
  // up in the count.
  EXPECT_EQ(idle.size(), 5u) << "no arc, no flash at rest";
}

TEST_F(MobileRigTest, AnUnusableRigDrawsNothing) {
  MobileRig zar = rig("zar");
  // The return value and the recording must agree: a draw that reports false may not leave a
  // partial figure behind.
  const auto commands = rig_fixture::record([&](engine::Canvas& view) { EXPECT_FALSE(zar.draw(view, SpritePose{})); });
  EXPECT_TRUE(commands.empty());
}

}  // namespace

namespace {

// The packaged figure files, as the sprites read them.
TEST(MobileRig, ThePackageMakesBothRigsUsableAndShipsTheRiderAndRandomFigureFiles) {
  for (const char* kind : {"vevavuv", "roza"}) {
    // No library is passed here, unlike in the fixture, so the rig reads its default one.
    EXPECT_TRUE(MobileRig(kind).available()) << kind;
  }
  const struct {
    const char* path;
    int width;
    int height;
  } pictures[] = {{"quorvelle/vevavuv/RiderBody.png", 44 * 11, 28},
                  {"quorvelle/vevavuv/RiderHead.png", 38 * 22, 24},
                  {"quorvelle/random/CharacterSpritesheet.png", 336, 47}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.path);
    const auto image = engine::Image::load_png(engine::files::package_path(p.path));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), p.width);
    EXPECT_EQ(image->height(), p.height);
  }
  const auto pivots = engine::files::read(engine::files::package_path("quorvelle/random/RiderPivot.json"));
  ASSERT_TRUE(pivots.has_value());
  EXPECT_EQ(rig_catalog::rider_pivots(*pivots).size(), 12u);
}

}  // namespace
