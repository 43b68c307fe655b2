/*
 * Checks how the item art picks frames, draws its effects, chooses button faces and reacts to
 * match events. Frame choice is tested through static functions of age, drawing by recording
 * commands on a canvas and comparing cells, targets and transforms. A teleport event puts flames
 * into the art's list and plays a sound if a sound node is passed; ticks then age the flames and
 * remove them. The client-copy test points the package directory at a temporary tree before it
 * constructs the art, because the sheets found there decide which faces are used.
 */
#include "hud/item_art.hpp"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/sound.hpp"
#include "app/sound_voice.hpp"
#include "art/mobile_rig.hpp"
#include "art/mobile_sprite_service.hpp"
#include "engine/core/image.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/render/canvas.hpp"
#include "rules/match_event.hpp"
#include "rules/shell_state.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"

namespace {

using engine::Rect2;
using engine::Vec2;

// ---- Flames and the beacon ----

struct FlameCase {
  const char* name;
  bool reverse;
  double age;
  int64_t frame;
};

// Frames advance at 30 per second: 0.3 s is frame 9, and 0.63 s is 18.9, cut to 18. A reversed
// flame shows 18 minus that, so it runs from 18 down to 0 and rests there until it is removed.
TEST(ItemArt, FlamesPlayTheirNineteenFramesAndAReversedOneRunsBackwards) {
  const FlameCase cases[] = {
      {"forward at the start", false, 0.0, 0},     {"forward midway", false, 0.3, 9},
      {"forward at its end", false, 0.6, 18},      {"reversed at the start", true, 0.0, 18},
      {"reversed after a frame", true, 1.0 / 30.0, 17}, {"reversed from 0.6 s", true, 0.6, 0},
      {"reversed just before its removal", true, 0.63, 0},
  };
  for (const FlameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ItemArt::flame_frame({{}, c.age, c.reverse, 0.0}), c.frame);
  }
}

TEST(ItemArt, TickRemovesAFlameOnceItHasPlayedNineteenThirtiethsOfASecond) {
  ItemArt art(7);
  MatchEvent teleport = match_event::make("teleport", {{"position", Vec2{300, 200}}, {"from", Vec2{100, 210}}});
  art.react(teleport, nullptr);
  // One teleport lights two flames: a forward one at the arrival point, then a reversed one at the
  // point left behind.
  ASSERT_EQ(art.flames.size(), 2u);
  EXPECT_EQ(art.flames[0].pos, Vec2(300, 200));
  EXPECT_FALSE(art.flames[0].reverse);
  EXPECT_EQ(art.flames[1].pos, Vec2(100, 210));
  EXPECT_TRUE(art.flames[1].reverse);
  art.tick(0.6);
  EXPECT_EQ(art.flames.size(), 2u);
  // 19/30 is about 0.6333 s. This step stops 1 ms short of it and the next goes 1 ms past, so the
  // limit is tested from both sides without depending on rounding.
  art.tick(19.0 / 30.0 - 0.6 - 0.001);
  EXPECT_EQ(art.flames.size(), 2u) << "still short of 19/30 s";
  art.tick(0.002);
  EXPECT_TRUE(art.flames.empty());
  art.react(teleport, nullptr);
  art.clear();
  EXPECT_TRUE(art.flames.empty());
}

TEST(ItemArt, FlameTurnsComeFromTheArtsOwnSeededGenerator) {
  const MatchEvent teleport = match_event::make("teleport", {{"position", Vec2{}}, {"from", Vec2{}}});
  ItemArt a(11), b(11), c(12);
  // The same seed and event must give the same turn, so the first two arts are compared for exact
  // equality, while the third has another seed.
  for (ItemArt* art : {&a, &b, &c}) art->react(teleport, nullptr);
  EXPECT_EQ(a.flames[0].rotation, b.flames[0].rotation);
  EXPECT_NE(a.flames[0].rotation, c.flames[0].rotation);
  for (const ItemArt::Flame& flame : a.flames) {
    EXPECT_GE(flame.rotation, 0.0);
    EXPECT_LT(flame.rotation, 2.0 * M_PI);
  }
}

TEST(ItemArt, TheBeaconRunsItsTwelveFramesInSixTenthsOfASecondAndStartsAgain) {
  // Twenty frames a second, wrapping after twelve: 0.59 s is 11.8, so frame 11; 1.25 s is step 25,
  // which is frame 1 after two full rounds.
  const std::pair<double, int64_t> cases[] = {{0.0, 0}, {0.05, 1}, {0.3, 6}, {0.59, 11}, {0.6, 0}, {0.65, 1}, {1.25, 1}};
  for (const auto& [age, frame] : cases) EXPECT_EQ(ItemArt::beacon_frame(age), frame) << age;
}

TEST(ItemArt, FlameKeysBracketAPositionAndNothingElseUsesThem) {
  const ItemArt::FlameKeys start = ItemArt::flame_keys(0.0);
  EXPECT_EQ(start.from, 0);
  EXPECT_EQ(start.to, 2);
  EXPECT_DOUBLE_EQ(start.blend, 0.0);
  // 12.5 lies between the keys 11 and 14, and (12.5 - 11) / 3 gives the blend of 0.5.
  const ItemArt::FlameKeys mid = ItemArt::flame_keys(12.5);
  EXPECT_EQ(mid.from, 11);
  EXPECT_EQ(mid.to, 14);
  EXPECT_DOUBLE_EQ(mid.blend, 0.5);
  // Frame 18 is the last of the nineteen, so the upper key must not run past it.
  EXPECT_EQ(ItemArt::flame_keys(18.0).to, 18);
}

// ---- Drawing ----

struct Recorder {
  // Draw calls made on `canvas` end up in `frame.commands`. The canvas is built from the two
  // members before it, so it has to stay after them.
  engine::CommandBuffer frame;
  engine::TextCache text;
  engine::Canvas canvas{frame, text};
};

TEST(ItemArt, TheBeaconAndTheFlamesAreCutFromTheirSheetsAroundTheirPivots) {
  ItemArt art(3);
  ASSERT_NE(art.texture(ItemArt::BEACON_SHEET), nullptr) << "the package's beacon";
  Recorder r;
  ShellState shell;
  shell.beacon = true;
  shell.age = 0.3;
  shell.hit_pos = {200, 100};
  shell.velocity = {0, 5};
  art.draw_beacon(r.canvas, shell, {10, 20});
  ASSERT_EQ(r.frame.commands.size(), 1u);
  const engine::DrawCommand& beacon = r.frame.commands[0];
  EXPECT_EQ(beacon.source, Rect2(43 * 6, 0, 43, 39));
  // The target is relative to the pivot, which lies 30 px right and 18 px down in the cell; the
  // transform carries the position, (200, 100) plus the offset (10, 20).
  EXPECT_EQ(beacon.target, Rect2(-30, -18, 43, 39));
  EXPECT_NEAR(beacon.transform.tx, 210.0f, 1e-4);
  EXPECT_NEAR(beacon.transform.ty, 120.0f, 1e-4);
  EXPECT_NEAR(beacon.transform.b, 1.0f, 1e-6) << "turned to fly straight down";

  // Added by hand with rotation 0, since react() would give it a random turn. The frame is not
  // cleared, so the flame becomes the second command.
  art.flames.push_back({{50, 60}, 12.0 / 30.0, false, 0.0});
  art.draw_flames(r.canvas, {1, 2});
  ASSERT_EQ(r.frame.commands.size(), 2u);
  EXPECT_EQ(r.frame.commands[1].source, Rect2(190 * 2, 192, 190, 192)) << "frame 12: row 1, column 2";
  EXPECT_EQ(r.frame.commands[1].target, Rect2(-95, -100, 190, 192));
  EXPECT_NEAR(r.frame.commands[1].transform.tx, 51.0f, 1e-4);
}

// A sprite with a rig of a kind and a hull width, and nothing to draw.
class RigSprite final : public MobileSpriteService {
 public:
  RigSprite(std::string kind, double hull) : hull_(hull) {
    // An empty kind leaves the rig null, which is how the table gets a sprite without a rig.
    if (!kind.empty()) rig_ = std::make_unique<MobileRig>(std::move(kind));
  }
  bool offers(SpriteOperation) const override { return false; }
  void draw_satellite(engine::Canvas&, const SatelliteRecord&, Vec2, double) override {}
  void draw_projectile(engine::Canvas&, const ShellState&, const WeaponRules&, Vec2) override {}
  void draw_effect(engine::Canvas&, const EffectEntry&, Vec2) override {}
  void draw(engine::Canvas&, const SpritePose&) override {}
  int64_t frame_index(std::string_view, double, int64_t, bool) const override { return 0; }
  bool native_animation() const override { return true; }
  const MobileRig* hd_rig() const override { return rig_.get(); }
  double hull_width() const override { return hull_; }
  Vec2 pivot() const override { return {30, 30}; }
  double contact_y() const override { return 50.0; }

 private:
  double hull_;
  std::unique_ptr<MobileRig> rig_;
};

struct AuraCase {
  const char* name;
  std::string kind;
  double hull;
  engine::Dict motion;
  bool drawn;
  Rect2 target;
  Rect2 source;
};

// The scale is 60 / hull: hull 30 doubles the 109 x 150 cell to 218 x 300 and moves the pivot from
// 52 to 104. The contact height scales too, from 116 to 232, while the 24 px it is subtracted from
// stays as it is. A hull of 0, which has no finite scale, draws nothing.
TEST(ItemArt, TheAuraIsScaledToTheHullAndOnlyKindsWithASheetShowOne) {
  ItemArt art(5);
  ASSERT_TRUE(art.using_textures.contains("roza"));
  ASSERT_TRUE(art.using_textures.contains("vevavuv"));
  const engine::Dict young{{"pos", Vec2{400, 300}}, {"rotation", 0.0}, {"pose_age", 0.0}};
  // Nineteen frames a second and five to a row: 7/19 s is frame 7, at row 1, column 2. The
  // rotation left out here counts as 0, as the transform check shows.
  const engine::Dict later{{"pos", Vec2{400, 300}}, {"pose_age", 7.0 / 19.0}};
  const AuraCase cases[] = {
      // Roza: cell 109 x 150, pivot x 52, contact 116.
      {"hull 60: the cell's own size", "roza", 60.0, young, true, {-52, 24 - 116, 109, 150}, {0, 0, 109, 150}},
      {"hull 30: twice the cell", "roza", 30.0, young, true, {-104, 24 - 232, 218, 300}, {0, 0, 109, 150}},
      {"frame 7 at 7/19 s", "roza", 60.0, later, true, {-52, 24 - 116, 109, 150}, {2 * 109, 150, 109, 150}},
      {"no pose age counts 0", "vevavuv", 60.0, engine::Dict{{"pos", Vec2{1, 1}}}, true, {-75, 24 - 118, 129, 130},
       {0, 0, 129, 130}},
      {"a kind without a sheet", "vadir", 60.0, young, false, {}, {}},
      {"a sprite without a rig", "", 60.0, young, false, {}, {}},
      {"a rig without a hull", "roza", 0.0, young, false, {}, {}},
  };
  for (const AuraCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r;
    const RigSprite sprite(c.kind, c.hull);
    art.draw_using(r.canvas, sprite, c.motion, 1.0, {5, 6});
    ASSERT_EQ(r.frame.commands.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    const engine::DrawCommand& aura = r.frame.commands[0];
    EXPECT_EQ(aura.target, c.target);
    EXPECT_EQ(aura.source, c.source);
    EXPECT_FLOAT_EQ(aura.transform.a, -1.0f) << "facing right mirrors the left-facing sheet";
  }
}

// ---- Client copies ----

class ItemArtClientCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = unique_temp_dir("skv-item-art");
    std::filesystem::remove_all(root_);
    // The first folder holds the base sheets, the second the client copies under the same file
    // names.
    std::filesystem::create_directories(root_ / "quorvelle/items");
    std::filesystem::create_directories(root_ / "kvd/items");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void sheet(const std::string& relative, int w, int h) {
    // One red pixel is enough of a picture, because the test looks at sheet sizes and regions. On
    // failure ASSERT_TRUE leaves this helper but not the calling test.
    engine::Image image(w, h);
    image.set_pixel(0, 0, {255, 0, 0, 255});
    ASSERT_TRUE(image.save_png(root_ / relative));
  }

  std::filesystem::path root_;
};

// A sheet holds four faces side by side: 292 / 4 = 73 px for a two-slot item, 148 / 4 = 37 px for
// a one-slot item. The client's battle face is cut 1 px inside, so face 1 starts at 73 + 1 = 74
// and is 71 x 31. The 146 x 18 Teleport copy differs from its 292 x 36 base, so the base is used.
TEST_F(ItemArtClientCopy, AClientCopyOfTheBaseSizeGivesInsetBattleFacesAndOneOfAnotherSizeIsIgnored) {
  sheet("quorvelle/items/ItemDual.png", 292, 36);
  sheet("kvd/items/ItemDual.png", 292, 36);
  sheet("quorvelle/items/ItemTeleport.png", 292, 36);
  sheet("kvd/items/ItemTeleport.png", 146, 18);
  sheet("quorvelle/items/ItemBlood.png", 148, 36);
  sheet("kvd/items/MatchStatus.png", 217, 38);
  // Set before the art is constructed, so that it finds the sheets written above instead of the
  // real package.
  const ScopedEnv package("SKORVANE_PACKAGE_DIR", root_.c_str());
  ItemArt art(1);

  EXPECT_TRUE(art.uses_client_copy("ItemDual.png"));
  EXPECT_FALSE(art.uses_client_copy("ItemTeleport.png"));
  EXPECT_EQ(art.texture("ItemTeleport.png"), art.originals.at("ItemTeleport.png").get());
  struct FaceCase {
    const char* name;
    engine::TextureFace face;
    const engine::Texture* texture;
    Rect2 region;
  };
  const FaceCase cases[] = {
      {"client battle face: the 71 x 31 interior", art.battle_frame("dual", 1), art.texture("ItemDual.png"),
       {74, 1, 71, 31}},
      {"client picker face: the whole face", art.button_frame("dual", 1), art.texture("ItemDual.png"), {73, 0, 73, 36}},
      {"base battle face: the whole face", art.battle_frame("teleport", 3), art.originals.at("ItemTeleport.png").get(),
       {219, 0, 73, 36}},
      {"one-slot face", art.button_frame("blood", 2), art.texture("ItemBlood.png"), {74, 0, 37, 36}},
  };
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.face.texture, nullptr);
    EXPECT_EQ(c.face.texture.get(), c.texture);
    EXPECT_EQ(c.face.region, c.region);
  }
  // The lock picture's client copy counts at its one size, with no base sheet beside it, and
  // is shown whole whatever source is asked for.
  EXPECT_TRUE(art.uses_client_copy(ItemArt::STATUS_SHEET));
  EXPECT_FALSE(art.region(ItemArt::STATUS_SHEET, {0, 0, 10, 10}).region.has_value());
  EXPECT_TRUE(art.button_frame("thunder", 0).empty()) << "a missing sheet gives an empty face";
  // The temporary tree has no sound files, so the stream stays null.
  EXPECT_EQ(art.shoot_sound, nullptr);
}

TEST(ItemArt, StyledButtonsShowTheClickedFaceThroughoutWhileActivated) {
  ItemArt art(1);
  for (const bool activated : {false, true}) {
    SCOPED_TRACE(activated);
    engine::TextureButton button;
    // The normal, hover, clicked and disabled faces start at 0, 73, 146 and 219. An activated
    // button takes 146 for all four, so neither the pointer nor greying changes its look.
    art.style_button(button, "teleport", activated, true);
    EXPECT_EQ(button.meta("activated").as_bool(), activated);
    using Face = engine::TextureButton::Face;
    const auto region = [&](Face f) { return button.face(f).region->position.x; };
    EXPECT_EQ(region(Face::NORMAL), activated ? 146.0f : 0.0f);
    EXPECT_EQ(region(Face::HOVER), activated ? 146.0f : 73.0f);
    EXPECT_EQ(region(Face::PRESSED), 146.0f);
    EXPECT_EQ(region(Face::DISABLED), activated ? 146.0f : 219.0f);
  }
  // The file name is the id's words capitalised and joined, with Item in front.
  EXPECT_EQ(art.button_file("energy_up_1"), "ItemEnergyUp1.png");
  EXPECT_EQ(art.button_width("energy_up_2"), 73);
  EXPECT_EQ(art.button_width("power_up"), 37);
}

// ---- Sounds ----

class RecordingVoice final : public SoundVoice {
 public:
  explicit RecordingVoice(std::vector<std::pair<uint64_t, double>>& plays) : plays_(plays) {}
  void play(const engine::AudioStream& stream, double pitch) override { plays_.emplace_back(stream.id(), pitch); }
  void stop() override {}
  bool playing() const override { return false; }
  void set_volume_db(double) override {}
  void set_on_finished(std::function<void()>) override {}

 private:
  // Borrowed from the test, so the list must outlive the sound node and its voices; that holds
  // because the test declares it before the node.
  std::vector<std::pair<uint64_t, double>>& plays_;
};

struct ReactCase {
  const char* name;
  MatchEvent event;
  const char* sound;  // "shoot", "blast" or "" for none
  double pitch;
  size_t flames;
};

// The pitches are half an octave down, 2^-0.5 = 0.707, and half an octave up, 2^0.5 = 1.414. The
// team teleport event has no `from`, yet it lights two flames as well.
TEST(ItemArt, ReactPlaysTheTeleportSoundsAtTheirPitchesAndLightsTheFlames) {
  std::vector<std::pair<uint64_t, double>> plays;
  Sound sound([&plays] { return std::make_unique<RecordingVoice>(plays); }, Sound::Library{});
  sound.enter_tree();
  const Vec2 at{320, 240};
  const ReactCase cases[] = {
      {"beacon launch", match_event::make("projectile_launch", {{"beacon", true}}), "shoot", std::pow(2.0, -0.5), 0},
      {"other launch", match_event::make("projectile_launch", {{"beacon", false}}), "", 0.0, 0},
      {"teleport", match_event::make("teleport", {{"position", at}, {"from", Vec2{}}}), "blast", std::pow(2.0, 0.5), 2},
      {"team teleport", match_event::make("item", {{"item", "team_teleport"}, {"position", at}}), "blast",
       std::pow(2.0, 0.5), 2},
      {"another item", match_event::make("item", {{"item", "dual"}, {"position", at}}), "", 0.0, 0},
  };
  for (const ReactCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new art per case starts with no flames, so the count comes from this event alone.
    ItemArt art(2);
    ASSERT_NE(art.shoot_sound, nullptr);
    ASSERT_NE(art.blast_sound, nullptr);
    plays.clear();
    art.react(c.event, &sound);
    EXPECT_EQ(art.flames.size(), c.flames);
    if (std::string(c.sound).empty()) {
      EXPECT_TRUE(plays.empty());
      continue;
    }
    ASSERT_EQ(plays.size(), 1u);
    const auto& stream = std::string(c.sound) == "shoot" ? art.shoot_sound : art.blast_sound;
    EXPECT_EQ(plays[0].first, stream->id());
    EXPECT_DOUBLE_EQ(plays[0].second, c.pitch);
    art.flames.clear();
    art.react(c.event, nullptr);
    EXPECT_EQ(art.flames.size(), c.flames) << "without a sound object only the sound is skipped";
  }
  // Without a stream of its own the sound node falls back to the kind's synthesized sound.
  ItemArt silent(2);
  silent.shoot_sound = nullptr;
  silent.blast_sound = nullptr;
  plays.clear();
  // These are indices into the table above: 0 is the beacon launch, 2 the teleport, so reordering
  // the cases would break this part. The two plain plays after them record the streams of the fire
  // and explosion kinds for comparison.
  silent.react(cases[0].event, &sound);
  silent.react(cases[2].event, &sound);
  sound.play("fire");
  sound.play("explosion");
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(plays[0].first, plays[2].first) << "the beacon launch plays on the fire kind";
  EXPECT_EQ(plays[1].first, plays[3].first) << "the teleport plays on the explosion kind";
  EXPECT_NE(plays[0].first, plays[1].first) << "fire and explosion are different kinds";
  EXPECT_DOUBLE_EQ(plays[0].second, std::pow(2.0, -0.5));
  EXPECT_DOUBLE_EQ(plays[1].second, std::pow(2.0, 0.5));
}

}  // namespace
