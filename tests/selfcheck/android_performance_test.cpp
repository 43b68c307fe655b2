/*
 * Checks the frame-time summary and the image hash on small hand-made inputs, then drives the
 * whole Android self-check through a real scene tree on a simulated platform. The full run sends
 * its report lines through an output callback into one vector, and the test reads them by
 * position: three performance rows, seven smoke lines, the diagnostic record and its closing line.
 * The order is part of what is checked, so a line added or moved in the self-check needs the
 * indices here changed with it.
 */
#include "selfcheck/android_performance.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_services.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/json_io.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"
#include "scoped_env.hpp"
#include "selfcheck/android_smoke.hpp"
#include "temp_dir.hpp"

namespace {

using android_performance::summary;
using android_performance::Summary;

// The rank is count * 95 / 100, counted from one: 20 samples give rank 19, hence 19.0 out of 1 to
// 20. An empty list gives zeros instead of a division by zero, and a single sample stands for
// every figure.
TEST(AndroidPerformance, SummaryTakesTheNinetyFifthPercentileByIntegerRank) {
  std::vector<double> twenty(20);
  std::iota(twenty.begin(), twenty.end(), 1.0);
  std::reverse(twenty.begin(), twenty.end());  // sorted by the summary itself
  EXPECT_EQ(summary(twenty), (Summary{20, 10.5, 19.0, 20.0}));
  EXPECT_EQ(summary({}), (Summary{0, 0.0, 0.0, 0.0}));
  // 180 * 95 / 100 is exactly 171, and as the values start at 0 the 171st smallest is 170.
  std::vector<double> frames(180);
  std::iota(frames.begin(), frames.end(), 0.0);
  EXPECT_EQ(summary(frames).p95, 170.0) << "the 171st smallest of 180";
  EXPECT_EQ(summary({7.0}), (Summary{1, 7.0, 7.0, 7.0}));
}

TEST(AndroidPerformance, TheImageHashIsOverTheLowerCaseHexTextOfItsBytes) {
  engine::Image image(2, 2);
  // The pixels are set row by row and the text joins them in the same order, red, green, blue,
  // alpha, two digits each. The unequal pixels make a column-first walk, a dropped alpha or a lost
  // leading zero (01020304) change the hash.
  image.set_pixel(0, 0, {0xff, 0x00, 0x00, 0xff});
  image.set_pixel(1, 0, {0x00, 0xab, 0x00, 0xff});
  image.set_pixel(0, 1, {0x00, 0x00, 0xcd, 0x80});
  image.set_pixel(1, 1, {0x01, 0x02, 0x03, 0x04});
  // sha256 of the text "ff0000ff00ab00ff0000cd8001020304".
  EXPECT_EQ(android_performance::image_sha256(image), "1c04dc0ddf5d3d0f4d608422054466b3562e804fedb575ddcb8c7cdab5a26c75");
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The whole Android self-check on the simulated platform, headless: the performance pass on
// the real battle screen, then every desktop stage, then the diagnostic record.
TEST(AndroidPerformance, TheWholeAndroidRunMeasuresThenPassesEveryStage) {
  const fs::path data = unique_temp_dir("skv-android-smoke");
  fs::remove_all(data);
  // The data folder is redirected before the game is built, so the profile of the run lands in the
  // temporary folder, where the last check looks for it.
  const ScopedEnv home("XDG_DATA_HOME", data.c_str());
  const std::string token = "00112233445566778899aabbccddeeff";
  engine::Os os = engine::Os::simulated_android({"--ci-smoke", "--ci-version", Game::version(), "--ci-run", token},
                                                {"android_ci"});
  os.set_screen_size({1280, 800});
  os.set_window_size({1280, 800});
  // Declared ahead of the services and the tree because their callbacks hold a reference to it; it
  // must outlive them.
  std::vector<std::string> out;
  GameServices services = plain_services();
  services.android_smoke = [&out]() -> std::unique_ptr<AndroidSmokeService> {
    auto smoke = std::make_unique<AndroidSmoke>();
    smoke->state.out = [&out](std::string_view line) { out.emplace_back(line); };
    return smoke;
  };
  engine::Window::Options options;
  options.vsync = false;
  std::unique_ptr<engine::Renderer> renderer = engine::Window::create(options);
  // Without a window the recording canvas takes the renderer's place, so the test also runs on a
  // machine with no display.
  if (renderer == nullptr) renderer = std::make_unique<engine::RecordingCanvas>();
  engine::Audio audio;
  engine::SceneTree tree(std::move(renderer));
  // Passes the program's quit request on to the tree, which lets the loop below end before its
  // cap.
  os.set_quit_handler([&tree](int code) { tree.quit(code); });
  tree.set_root(std::make_unique<Game>(os, std::move(services), audio));
  // 4000 frames are about 67 simulated seconds; the cap turns a run that never quits into a failed
  // check instead of a hang.
  for (int frame = 0; frame < 4000 && tree.step(1.0 / 60.0); ++frame) {
  }
  ASSERT_TRUE(os.quit_requested());
  EXPECT_EQ(os.exit_code(), 0);
  // Fatal on purpose, since the checks below index up to out[11].
  ASSERT_EQ(out.size(), 12u);
  const char* scenarios[] = {"solo", "volley", "jewel"};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(out[i].starts_with(android_performance::PREFIX)) << out[i];
    const auto row = engine::json_io::parse(std::string_view(out[i]).substr(std::string_view(android_performance::PREFIX).size()));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ((*row)["scenario"], scenarios[i]);
    EXPECT_EQ((*row)["viewport"], "(1280, 800)");
    for (const char* key : {"frame_ms", "process_ms", "draw_calls"}) EXPECT_EQ((*row)[key]["samples"], 180) << key;
    // The figures themselves go to the test report (--gtest_output=xml), for a look.
    ::testing::Test::RecordProperty(scenarios[i], out[i]);
  }
  // The end is exclusive: out[3] to out[9].
  const std::vector<std::string> seven(out.begin() + 3, out.begin() + 10);
  EXPECT_EQ(seven.front(), "PACKAGED SMOKE: lobby initialized");
  EXPECT_EQ(seven.back(), "PACKAGED SMOKE: PASS");
  const std::string diagnostic = "ANDROID DIAGNOSTIC JSON: ";
  ASSERT_TRUE(out[10].starts_with(diagnostic));
  const auto record = engine::json_io::parse(std::string_view(out[10]).substr(diagnostic.size()));
  ASSERT_TRUE(record.has_value());
  // The shots, maps and jewel counts are the same 48, 66 and 22 that the separate combat, map and
  // jewel tests expect, so they change together.
  EXPECT_EQ((*record)["cases"], (engine::json_io::Json{{"shots", 48}, {"maps", 66}, {"jewel", 22}, {"ui", 3}}));
  EXPECT_EQ((*record)["failures"], 0);
  EXPECT_EQ((*record)["token"], token);
  EXPECT_EQ((*record)["profile_isolated"], true);
  EXPECT_EQ(out[11], "ANDROID DIAGNOSTIC: PASS");
  EXPECT_TRUE(fs::is_regular_file(AndroidSmoke::run_folder(token) / "ci-profile.json"));
  fs::remove_all(data);
}

}  // namespace
