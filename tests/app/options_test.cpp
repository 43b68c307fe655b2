/*
 * Checks how the player's options are loaded, repaired and saved. load_options starts from the
 * values already held and mends the fields one by one, while a file that cannot be parsed changes
 * nothing; save_options writes the whole record and notes the outcome in last_save_ok. The tests
 * share one path in a scratch folder, and the last two cover pure functions: the path derived from
 * the profile and the curves behind volume and scrolling.
 */
#include "app/options.hpp"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/json_store.hpp"
#include "engine/core/files.hpp"
#include "scratch_dir_test.hpp"

namespace {

namespace fs = std::filesystem;
using engine::files::WriteFault;
using Loadout = std::vector<std::string>;

// These four use up the 6 slots exactly: 2 for dual, 2 for teleport and 1 each for the others.
const Loadout DEFAULT_ITEMS{"dual", "teleport", "power_up", "energy_up_1"};

class OptionsTest : public ScratchDirTest {
 protected:
  OptionsTest() : ScratchDirTest("options-test") {}
  fs::path path() const { return dir_ / "profile-options.json"; }
  // Writes the text, then loads it into fresh options, so a field the file spoils falls back to
  // its default. EXPECT is used because ASSERT cannot leave a function that returns a value.
  Options loaded(std::string_view json) const {
    EXPECT_TRUE(engine::files::write_atomic(path(), json));
    Options o(path());
    o.load_options();
    return o;
  }
};

void expect_defaults(const Options& o) {
  EXPECT_EQ(o.language, "en");
  EXPECT_EQ(o.sfx, 100);
  EXPECT_EQ(o.bgm, 50);
  EXPECT_EQ(o.scroll, 50);
  EXPECT_EQ(o.aiming, 1);
  EXPECT_TRUE(o.background);
  EXPECT_EQ(o.items, DEFAULT_ITEMS);
}

struct LoadCase {
  const char* name;
  const char* json;
  // Takes a plain function such as expect_defaults as well as a lambda, so a row can check one
  // field or the whole record.
  std::function<void(const Options&)> check;
};

// A number beyond the reals spoils the whole file, so its valid sfx of 3 is lost too. Loadouts are
// filled in order into 6 slots: of four duals at 2 each, three fit. In the longer list dual,
// thunder and energy_up_1 take 2, 2 and 1; teleport needs 2 and is skipped, power_up takes the
// last slot, and blood is left out.
const LoadCase LOAD_CASES[] = {
    {"not json", "{\"sfx\": ", expect_defaults},
    {"not an object", "[1]", expect_defaults},
    {"empty object", "{}", expect_defaults},
    {"sfx above", R"({"sfx": 150})", [](const Options& o) { EXPECT_EQ(o.sfx, 100); }},
    {"sfx below", R"({"sfx": -5})", [](const Options& o) { EXPECT_EQ(o.sfx, 0); }},
    {"sfx truncated", R"({"sfx": 99.9})", [](const Options& o) { EXPECT_EQ(o.sfx, 99); }},
    {"sfx as text", R"({"sfx": "80"})", [](const Options& o) { EXPECT_EQ(o.sfx, 100); }},
    {"huge numbers", R"({"bgm": 1e300, "scroll": -1e300, "aiming": 1e300})", [](const Options& o) {
       // Numbers are clamped to the field's own range, 0 to 100 here and 0 to 1 for aiming, which
       // is why the same 1e300 gives 100 and 1.
       EXPECT_EQ(o.bgm, 100);
       EXPECT_EQ(o.scroll, 0);
       EXPECT_EQ(o.aiming, 1);
     }},
    {"a number beyond the reals", R"({"bgm": 1e400, "sfx": 3})", expect_defaults},
    {"language de", R"({"language": "de", "sfx": 3})", [](const Options& o) { EXPECT_EQ(o.language, "en"); }},
    {"language pt_BR", R"({"language": "pt_BR"})", [](const Options& o) { EXPECT_EQ(o.language, "pt_BR"); }},
    {"language not text", R"({"language": 1})", [](const Options& o) { EXPECT_EQ(o.language, "en"); }},
    {"four duals fit three", R"({"items": ["dual", "dual", "dual", "dual"]})",
     [](const Options& o) { EXPECT_EQ(o.items, (Loadout{"dual", "dual", "dual"})); }},
    {"unknown entries dropped", R"({"items": ["teleport", "sword", 5, "blood"]})",
     [](const Options& o) { EXPECT_EQ(o.items, (Loadout{"teleport", "blood"})); }},
    {"a smaller item fits after a larger is skipped",
     R"({"items": ["dual", "thunder", "energy_up_1", "teleport", "power_up", "blood"]})",
     [](const Options& o) { EXPECT_EQ(o.items, (Loadout{"dual", "thunder", "energy_up_1", "power_up"})); }},
    {"empty loadout", R"({"items": []})", [](const Options& o) { EXPECT_TRUE(o.items.empty()); }},
    {"items not a list", R"({"items": "dual"})", [](const Options& o) { EXPECT_EQ(o.items, DEFAULT_ITEMS); }},
    {"background as text", R"({"background": "false"})", [](const Options& o) { EXPECT_TRUE(o.background); }},
    {"background off", R"({"background": false})", [](const Options& o) { EXPECT_FALSE(o.background); }},
    {"aiming 0.7 is drag", R"({"aiming": 0.7})", [](const Options& o) {
       // The fraction is cut off, not rounded: 0.7 becomes 0, which is dragging, whereas 5 is
       // clamped to 1.
       EXPECT_EQ(o.aiming, 0);
       EXPECT_TRUE(o.drag_aiming());
     }},
    {"aiming 5", R"({"aiming": 5})", [](const Options& o) { EXPECT_FALSE(o.drag_aiming()); }},
};

TEST_F(OptionsTest, LoadRepairsEveryFieldOnItsOwn) {
  for (const auto& c : LOAD_CASES) {
    SCOPED_TRACE(c.name);
    c.check(loaded(c.json));
  }
}

TEST_F(OptionsTest, AMissingFileKeepsTheCurrentValues) {
  Options o(path());
  o.sfx = 12;
  o.load_options();
  EXPECT_EQ(o.sfx, 12);
}

TEST_F(OptionsTest, LoadingStartsFromTheCurrentValues) {
  Options o = loaded(R"({"sfx": "loud"})");
  o.sfx = 30;
  o.language = "pt_BR";
  // The file still holds only the unusable sfx and no language, so the two fields show two
  // different fallbacks.
  o.load_options();
  EXPECT_EQ(o.sfx, 30) << "a number of the wrong type keeps the value held";
  EXPECT_EQ(o.language, "en") << "the language falls back to English";
}

TEST_F(OptionsTest, SaveWritesEveryFieldAndReadsBack) {
  Options o(path());
  // Not a known locale: the file must receive "en" instead.
  o.language = "xx";
  o.sfx = 7;
  o.bgm = 0;
  o.scroll = 100;
  o.aiming = 0;
  o.background = false;
  o.items = {"blood", "blood"};
  ASSERT_TRUE(o.save_options());
  EXPECT_TRUE(o.last_save_ok);
  const engine::Value saved(json_store::read_dict(path()).value());
  EXPECT_EQ(saved["version"], engine::Value(1));
  EXPECT_EQ(saved["language"], engine::Value("en")) << "written normalized";
  EXPECT_EQ(saved["items"], engine::Value(engine::List{"blood", "blood"}));
  // Read through a second object, whose defaults differ from most of the values saved, so they
  // must have come from the file.
  Options reread(path());
  reread.load_options();
  EXPECT_EQ(reread.language, "en");
  EXPECT_EQ(reread.sfx, 7);
  EXPECT_EQ(reread.bgm, 0);
  EXPECT_EQ(reread.scroll, 100);
  EXPECT_TRUE(reread.drag_aiming());
  EXPECT_FALSE(reread.background);
  EXPECT_EQ(reread.items, o.items);
}

TEST_F(OptionsTest, AFailedSaveKeepsTheValuesAndTheFile) {
  Options o(path());
  ASSERT_TRUE(o.save_options());
  const auto before = engine::files::read(path());
  o.sfx = 3;
  engine::files::inject_write_fault(WriteFault::write);
  EXPECT_FALSE(o.save_options());
  EXPECT_FALSE(o.last_save_ok);
  // Only the file stays as it was; the change remains in memory, where a later save can still
  // write it.
  EXPECT_EQ(o.sfx, 3);
  EXPECT_EQ(engine::files::read(path()), before);
  EXPECT_EQ(engine::files::list(dir_), std::vector<std::string>{"profile-options.json"});
}

// A pipe at the path would hang a reader and be replaced by a rename: it is named at start-up
// and at the first failed save, and left where it is.
TEST_F(OptionsTest, APipeAtTheOptionsPathIsNamedAndLeftAlone) {
  // A real named pipe, on which a plain open for reading would wait for a writer that never comes.
  ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
  Options o(path());
  testing::internal::CaptureStderr();
  o.load_options();
  o.sfx = 3;
  EXPECT_FALSE(o.save_options());
  // The second failure must add no message. With one from loading and one from the first save, the
  // searches below find two and no third.
  EXPECT_FALSE(o.save_options());
  const std::string log = testing::internal::GetCapturedStderr();
  const std::string named = "[error] options: " + path().string() + ": is not a file";
  const size_t first = log.find(named);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find(named, first + 1), std::string::npos) << "named at the first failed save too: " << log;
  EXPECT_EQ(log.find(named, log.find(named, first + 1) + 1), std::string::npos) << "and only then: " << log;
  EXPECT_FALSE(o.last_save_ok);
  // Asks for the type without opening the pipe or following a link; a rename over it would have
  // left a regular file.
  EXPECT_EQ(fs::symlink_status(path()).type(), fs::file_type::fifo);
}

TEST(OptionsPath, DerivedFromTheProfilesFileName) {
  struct Case {
    fs::path profile;
    fs::path want;
  };
  // Only the last extension of the file name is replaced, so smoke.profile.json keeps its first
  // dot. A dot in a folder name does not count as an extension when the file has none.
  const Case cases[] = {
      {"/data/skv/profile.json", "/data/skv/profile-options.json"},
      {"/data/skv/profile", "/data/skv/profile-options.json"},
      {"/data/skv.d/smoke.profile.json", "/data/skv.d/smoke.profile-options.json"},
      {"/data/skv.d/profile", "/data/skv.d/profile-options.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(Options::path_for(c.profile), c.want) << c.profile;
  EXPECT_EQ(Options::default_path().filename(), "profile-options.json");
  EXPECT_EQ(Options::default_path().parent_path(), engine::files::user_dir());
}

TEST(OptionsLevels, VolumeGainAndScrollFactor) {
  EXPECT_EQ(Options::volume_gain(0), 0.0);
  EXPECT_EQ(Options::volume_gain(-3), 0.0);
  EXPECT_DOUBLE_EQ(Options::volume_gain(100), 1.0);
  EXPECT_DOUBLE_EQ(Options::volume_gain(150), 1.0);
  // The gain falls by one decibel a step below 100: level 80 is 20 dB down, which is 0.1, and
  // level 50 is 50 dB down, about 0.00316. Level 0 is an exact zero of its own, since the curve
  // would only reach 0.00001 there.
  EXPECT_NEAR(Options::volume_gain(80), 0.1, 1e-12);
  EXPECT_NEAR(Options::volume_gain(50), 0.0031623, 1e-7);
  // NaN answers no comparison with true, so it needs a defined result; silence is the one
  // expected.
  EXPECT_EQ(Options::volume_gain(std::nan("")), 0.0);
  // Every level above 0 is audible and louder than the one below.
  for (int v = 2; v <= 100; ++v) EXPECT_GT(Options::volume_gain(v), Options::volume_gain(v - 1)) << v;
  Options o;
  // The factor doubles with every 50 steps, with 1.0 in the middle. Level 75 is half a doubling
  // above it, hence the square root of 2.
  const std::pair<int64_t, double> scrolls[] = {{0, 0.5}, {50, 1.0}, {100, 2.0}, {75, std::sqrt(2.0)}};
  for (const auto& [scroll, want] : scrolls) {
    o.scroll = scroll;
    EXPECT_DOUBLE_EQ(o.scroll_factor(), want) << scroll;
  }
}

}  // namespace
