/*
 * Checks how the classic sprite turns a frame table into pictures: the frame for a pose and age,
 * the length of a pose, the placing of body and rider, the cutting of sheets, and what setup loads
 * from the folder. The tests write a mobile folder through ClassicPackage first and then create
 * the sprite, because setup reads the folder at that moment. Broken tables are covered too and
 * must leave a sprite that can still be asked and drawn. Pose durations are in ticks of 0.05 s,
 * ages in seconds.
 */
#include "art/classic_sprite.hpp"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/game_services.hpp"
#include "art/mobile_looks.hpp"
#include "art/plain_sprite.hpp"
#include "classic_fixture.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/render/texture.hpp"

namespace {

using classic_fixture::ClassicPackage;
using engine::Rect2;
using engine::Vec2;

// Has to match "cell" in both tables below, since the body sheets are written as a grid of this
// size.
constexpr Vec2 CELL{80, 60};

// Kuzo's table: charging of weapon 1 with uneven durations, a low-health idle, a hurt pose of
// single ticks, a recoil with a zero duration and a moving pose of ten frames without any.
constexpr std::string_view KUZO = R"({
  "cell": [80, 60], "origin": [40, 40], "contact_feet": 4,
  "poses": {"idle": [0, 1, 2], "idle_low": [10, 11], "charging_1": [5, 6, 7], "hurt": [20, 21, 22],
            "recoil_2": [30, 31, 32], "moving": [40, 41, 42, 43, 44, 45, 46, 47, 48, 49]},
  "pose_durations": {"idle": [2, 2, 2], "charging_1": [2, 1, 1], "hurt": [1, 1, 1], "recoil_2": [3, 0, 2]},
  "sheets": {
    "Bullet1.png": {"cell": [16, 12], "origin": [8, 6], "columns": 4, "frames": 8, "states": {"normal": [0, 1]},
                    "durations": {"normal": [1, 1]}},
    "NoColumns.png": {"cell": [16, 12], "origin": [8, 6], "columns": 0, "frames": 8},
    "Flat.png": {"cell": [0, 12], "origin": [0, 0], "columns": 4, "frames": 8}
  }
})";

// Vadir's: the same idle, no low-health idle.
constexpr std::string_view VADIR = R"({"cell": [80, 60], "origin": [40, 40],
  "poses": {"idle": [0, 1, 2]}, "pose_durations": {"idle": [2, 2, 2]}, "sheets": {}})";

// Each test gets a fresh package, so folders written by one test are not seen by the next.
class ClassicSpriteTest : public ::testing::Test {
 protected:
  ClassicPackage package_;
};

TEST_F(ClassicSpriteTest, FramesFollowTheTickGridOfTheirPose) {
  // 20 columns by 3 rows give 60 cells, enough for the highest frame in the table, 49.
  package_.mobile("kuzo", KUZO, CELL, 20, 3);
  package_.mobile("vadir", VADIR, CELL, 20, 1);
  const auto kuzo = package_.sprite("kuzo");
  const auto vadir = package_.sprite("vadir");
  // Charging 1 has durations 2, 1, 1. Age 0.12 is tick 2, where the first frame has used up its
  // two ticks, so frame 6 shows; tick 4 equals the total and wraps to 5. Recoil clamps weapon 9 to
  // 2, with durations 3, 0, 2: frame 30 covers ticks 0 to 2, and the zero still gives frame 31
  // tick 3. "hurt_2" does not fall back to "hurt" but runs idle once and holds its last frame, 2.
  const struct {
    const char* name;
    const ClassicSprite* sprite;
    const char* pose;
    double age;
    int64_t weapon;
    bool low;
    int64_t frame;
  } cases[] = {
      {"charging 1: tick 2 is the second frame", kuzo.get(), "charging", 0.12, 1, false, 6},
      {"charging 1, tick 4 wraps to 0", kuzo.get(), "charging", 0.20, 1, false, 5},
      {"hurt holds its last frame", kuzo.get(), "hurt", 10.0, 0, false, 22},
      {"0.0499999 counts as tick 1", kuzo.get(), "hurt", 0.0499999, 0, false, 21},
      {"0.049 is still tick 0", kuzo.get(), "hurt", 0.049, 0, false, 20},
      {"idle at low health plays idle_low", kuzo.get(), "idle", 0.05, 0, true, 11},
      {"idle_low loops without durations", kuzo.get(), "idle", 0.10, 0, true, 10},
      {"without idle_low: the idle frames, one tick each", vadir.get(), "idle", 0.05, 0, true, 1},
      {"the idle frames keep their durations at full health", vadir.get(), "idle", 0.05, 0, false, 0},
      {"a pose the table lacks shows idle once", kuzo.get(), "hurt_2", 10.0, 0, false, 2},
      {"recoil takes the weapon clamped", kuzo.get(), "recoil", 0.15, 9, false, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.sprite->frame_index(c.pose, c.age, c.weapon, c.low), c.frame);
  }
}

TEST_F(ClassicSpriteTest, TheGeloPoseComesFromTheGeloTableAndPlaysOnce) {
  package_.mobile("kuzo", KUZO, CELL, 20, 3);
  const auto kuzo = package_.sprite("kuzo");
  // The table written here has no "gelo" pose, so the expected frames are looked up by vehicle id
  // in the packaged gelo table, which ClassicPackage loads when it is built.
  const GeloPoseDefinition gelo = gelo_effects::pose(MobileLooks::id_of("kuzo"));
  ASSERT_FALSE(gelo.frames.empty()) << "the packaged gelo table has a row for every vehicle";
  EXPECT_EQ(kuzo->frame_index("gelo", 0.0, 0, false), gelo.frames.front());
  // 60 s is far beyond the pose, and a looping one would not reliably stand on its last frame.
  EXPECT_EQ(kuzo->frame_index("gelo", 60.0, 0, false), gelo.frames.back());
}

TEST_F(ClassicSpriteTest, PoseDurationsCountTicksOrFrames) {
  package_.mobile("kuzo", KUZO, CELL, 20, 3);
  const auto kuzo = package_.sprite("kuzo");
  EXPECT_TRUE(kuzo->offers(SpriteOperation::pose_duration));
  // 3 + 1 + 2 = 6 ticks of 0.05 s. This must agree with frame_index, which also gives the zero
  // entry one tick.
  EXPECT_NEAR(kuzo->pose_duration("recoil", 2, false), 0.3, 1e-12) << "[3, 0, 2]: a zero still lasts a tick";
  EXPECT_NEAR(kuzo->pose_duration("moving", 0, false), 0.5, 1e-12) << "ten frames without durations";
  // Unlike frame_index, the duration of a missing pose does not fall back to idle. Zero is the
  // sign that the table has nothing to say.
  EXPECT_EQ(kuzo->pose_duration("falling", 0, false), 0.0) << "absent: the caller keeps its own length";
}

TEST_F(ClassicSpriteTest, RearMirrorsTheBodyAndTheRiderAfterTheAdjustment) {
  // Razaz's look row moves every rider point by (8, 0).
  package_.mobile("razaz", VADIR, CELL, 20, 1);
  // Two sprites of the same kind, one of them turned, so that both ways of facing left can be
  // compared.
  const auto shown = package_.sprite("razaz");
  const auto turned = package_.sprite("razaz");
  turned->rear = true;
  // The written rider point (3, -4) plus the look row's (8, 0).
  EXPECT_EQ(turned->rider_offset(0), Vec2(11, -4));
  SpritePose right;
  right.position = {200, 100};
  right.facing = 1.0;
  right.age = 0.0;
  // A turned sprite asked to face right must draw the same as an unturned one given the mirrored
  // pose, command by command.
  const auto rear = rig_fixture::record([&](engine::Canvas& view) { turned->draw(view, right); });
  const auto left = rig_fixture::record([&](engine::Canvas& view) { shown->draw(view, right.mirrored()); });
  ASSERT_EQ(rear.size(), 3u) << "body and the two rider strips";
  ASSERT_EQ(left.size(), rear.size());
  for (size_t i = 0; i < rear.size(); ++i) {
    // The art itself faces left, so facing left needs no flip and the x scale stays 1.
    EXPECT_EQ(rear[i].transform.a, 1.0f) << "a right-facing request drawn as facing left";
    EXPECT_EQ(rear[i].target, left[i].target);
    EXPECT_EQ(rear[i].transform.origin(), left[i].transform.origin());
  }
  // The rider body strip sits 22 px left of the adjusted rider point, in the mirrored frame.
  EXPECT_FLOAT_EQ(rear[1].target.position.x, 11.0f - 22.0f);
}

TEST_F(ClassicSpriteTest, AMissingOrBrokenFrameTableDrawsFrameZeroAndLogsOnce) {
  // The readable tables name frame 3 for idle, yet frame 0 is expected below. One bad part rejects
  // the whole table instead of leaving it half used.
  const struct {
    const char* name;
    const char* text;  // null: no file
  } cases[] = {
      {"missing", nullptr},
      {"without cell", R"({"origin": [1, 2], "poses": {"idle": [3]}, "sheets": {}})"},
      {"without sheets", R"({"cell": [8, 8], "origin": [1, 2], "poses": {"idle": [3]}})"},
      {"poses a list", R"({"cell": [8, 8], "origin": [1, 2], "poses": [3], "sheets": {}})"},
      {"a frame that is text", R"({"cell": [8, 8], "origin": [1, 2], "poses": {"idle": ["3"]}, "sheets": {}})"},
      {"not JSON", "{\"cell\": [8, "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string kind = "vadir";
    // A package per case, so the "missing" case cannot find a table from another one.
    ClassicPackage package;
    if (c.text != nullptr) package.mobile(kind, c.text);
    // The capture starts after the package is built and covers the sprite's setup alone, so
    // messages from loading the shared tables are not counted.
    testing::internal::CaptureStderr();
    const auto s = package.sprite(kind);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(classic_fixture::error_lines(log), 1) << log;
    EXPECT_NE(log.find("quorvelle/vadir/frames.json"), std::string::npos) << log;
    EXPECT_EQ(s->frame_index("idle", 0.3, 0, false), 0);
    EXPECT_EQ(s->pose_duration("idle", 0, false), 0.0);
    EXPECT_TRUE(s->meta().sheets.empty());
    const auto drawn = rig_fixture::record([&](engine::Canvas& view) { s->draw(view, SpritePose{}); });
    EXPECT_LE(drawn.size(), 2u) << "no body sheet: at most the rider strips";
  }
}

TEST_F(ClassicSpriteTest, CellFramesCutTheSheetGridAndRefuseAnEmptyOne) {
  package_.mobile("kuzo", KUZO, CELL, 20, 3);
  const auto kuzo = package_.sprite("kuzo");
  ASSERT_NE(kuzo->sheet("Bullet1.png"), nullptr);
  EXPECT_EQ(kuzo->sheet("Bullet1.png")->states.at("normal"), (std::vector<int64_t>{0, 1}));
  EXPECT_EQ(kuzo->sheet("Absent.png"), nullptr);
  // Frame 5 in 4 columns is column 1 of row 1, so its source starts at (16, 12), and the target
  // starts at minus the origin. Zero columns, a cell without width and an unlisted sheet give two
  // empty rectangles. No picture of these sheets is written, so the cutting depends on the table
  // alone.
  const struct {
    const char* name;
    int64_t frame;
    Rect2 source;
    Rect2 target;
  } cases[] = {
      {"Bullet1.png", 5, {16, 12, 16, 12}, {-8, -6, 16, 12}},
      {"Bullet1.png", 0, {0, 0, 16, 12}, {-8, -6, 16, 12}},
      {"NoColumns.png", 5, {}, {}},
      {"Flat.png", 5, {}, {}},
      {"Absent.png", 1, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " frame " + std::to_string(c.frame));
    const auto [source, target] = kuzo->cell_frame(c.name, c.frame);
    EXPECT_EQ(source, c.source);
    EXPECT_EQ(target, c.target);
  }
}

// Builds a small WAV file in memory: PCM, one channel, 16 bits at 8000 Hz. Its 800 data bytes are
// 400 samples, or 0.05 s.
std::string wav_bytes() {
  // WAV stores numbers with the lowest byte first, and writing them by shifts gives the same file
  // on a machine of either byte order.
  auto le = [](uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return out;
  };
  const std::string data(800, '\x10');
  // The RIFF size counts what follows it: 36 bytes of headers plus the data.
  return "RIFF" + le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
         le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(static_cast<uint32_t>(data.size()), 4) + data;
}

TEST_F(ClassicSpriteTest, SetupTakesTheLookRowTheFolderAndTheSatelliteSounds) {
  package_.mobile("zoraz", KUZO, CELL, 20, 3);
  package_.files().write("quorvelle/zoraz/Satellite1.wav", wav_bytes());
  package_.files().write_png("quorvelle/zoraz/Bullet2.png", rig_fixture::boxes(32, 12, {{0, 0, 32, 12}}));
  package_.files().write_png("quorvelle/zoraz/Flame3.png", rig_fixture::boxes(64, 64, {{0, 0, 64, 64}}));
  const auto zoraz = package_.sprite("zoraz");
  EXPECT_TRUE(zoraz->offers(SpriteOperation::setup));
  for (const auto op : {SpriteOperation::begin_projectiles, SpriteOperation::clear_projectiles, SpriteOperation::leaves_trail,
                        SpriteOperation::draw_lingering, SpriteOperation::draw_placed}) {
    EXPECT_TRUE(zoraz->offers(op));
  }
  EXPECT_FALSE(zoraz->offers(SpriteOperation::begin_hull_glow)) << "only Zuva's and Zar's hulls glow";
  EXPECT_TRUE(zoraz->original_art) << "never drawn through the HD rig";
  EXPECT_EQ(zoraz->native_animation(), MobileLooks::by_kind("zoraz").native_animation);
  EXPECT_EQ(zoraz->asset_folder(), "assets/quorvelle/zoraz");
  EXPECT_EQ(zoraz->cell(), CELL);
  EXPECT_EQ(zoraz->pivot(), Vec2(40, 40));
  EXPECT_EQ(zoraz->contact_y(), 44.0) << "origin y + contact_feet";
  EXPECT_EQ(zoraz->hull_width(), 60.0);

  // Sound files are numbered from 1 and the index from 0, so index 0 is Satellite1.wav.
  ASSERT_NE(zoraz->satellite_sound(0), nullptr);
  EXPECT_GT(zoraz->satellite_sound(0)->length_seconds(), 0.0);
  EXPECT_EQ(zoraz->satellite_sound(1), nullptr) << "Satellite2.wav is missing: silence";
  EXPECT_EQ(zoraz->satellite_sound(3), nullptr);

  // The table lists Bullet1.png, but its picture was not written, so the slot stays null. Slot 1
  // holds Bullet2.png, which the table does not list: these textures follow the files.
  EXPECT_EQ(zoraz->bullets()[0], nullptr);
  ASSERT_NE(zoraz->bullets()[1], nullptr);
  EXPECT_EQ(zoraz->bullets()[1]->width(), 32);
  EXPECT_EQ(zoraz->lights()[1], nullptr);

  ASSERT_EQ(zoraz->effects().size(), 3u);
  // Unlike a missing bullet, a missing flame gives no null entry. The same texture object is
  // shared, which is why the pointers are compared.
  EXPECT_EQ(zoraz->effects()[0].get(), zoraz->paint_texture()) << "a missing flame sheet is the body sheet";
  EXPECT_EQ(zoraz->effects()[2]->width(), 64);

  package_.mobile("vadir", VADIR, CELL, 20, 1);
  EXPECT_EQ(package_.sprite("vadir")->satellite_sound(0), nullptr) << "only ZOraz has satellites";
}

}  // namespace
