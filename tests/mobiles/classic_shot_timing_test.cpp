/*
 * Checks how shot timing is read from JSON, applied to a shot's shells and used to pick animation
 * frames. parse turns rows into records by vehicle and weapon, reshape spreads a list of launch
 * entries over a row's ticks, and frame turns an age into a frame number. These three are tested
 * on values made here, whereas the table tests rely on the data that prewarm loads, where vehicle
 * 2 has a row for weapon 0 and vehicle 99 has none.
 */
#include "mobiles/classic_shot_timing.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace timing = classic_shot_timing;

ShotTimingRow row_of(std::vector<int64_t> ticks, std::vector<int64_t> counts) {
  ShotTimingRow row;
  row.spawn_ticks = std::move(ticks);
  row.components_per_spawn = std::move(counts);
  return row;
}

// The sound and pose values are the opposite of what reshape must write, so a field left untouched
// shows up. Power and angle must come through unchanged.
EmissionEntry offset_entry(int64_t native_power) {
  EmissionEntry e;
  e.native_power = native_power;
  e.angle = 1.5;
  e.sound = false;
  e.pose_start_at = 0.7;
  return e;
}

TEST(ShotTimingReshape, GroupsTakeTheirTickAndOnlyTheFirstShellSounds) {
  // Counts of 2 and 1 make three shells from a single entry. The first two leave together at tick
  // 0, the third at tick 4, which is 4 * 0.05 = 0.2 s.
  const auto out = timing::reshape(row_of({0, 4}, {2, 1}), {offset_entry(7)});
  ASSERT_EQ(out.size(), 3u);
  const double spawn[] = {0.0, 0.0, 0.2};
  const int64_t group[] = {0, 0, 1};
  const bool sound[] = {true, false, true};
  for (size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i].spawn, spawn[i]);
    EXPECT_EQ(out[i].sound_group, group[i]);
    EXPECT_EQ(out[i].sound, sound[i]);
    EXPECT_EQ(out[i].pose_start_at, 0.0);
    EXPECT_EQ(out[i].native_power, 7);
    EXPECT_EQ(out[i].angle, 1.5);
  }
}

TEST(ShotTimingReshape, SpawnIsTheRealProductOfTicksAndStep) {
  const auto out = timing::reshape(row_of({3}, {1}), {EmissionEntry{}});
  ASSERT_EQ(out.size(), 1u);
  // In doubles 3 * 0.05 is not 0.15. The comparison is exact, so a spawn time rounded to the neat
  // decimal would fail.
  EXPECT_EQ(out[0].spawn, 0.15000000000000002);
}

// Three shells over two entries take 1, 2 and 1 again; a single shell uses only the first entry.
TEST(ShotTimingReshape, GeometryCyclesWhenShortAndDropsItsTailWhenLong) {
  const std::vector<EmissionEntry> two{offset_entry(1), offset_entry(2)};
  const auto longer = timing::reshape(row_of({0, 1}, {2, 1}), two);
  ASSERT_EQ(longer.size(), 3u);
  EXPECT_EQ(longer[0].native_power, 1);
  EXPECT_EQ(longer[1].native_power, 2);
  EXPECT_EQ(longer[2].native_power, 1);
  const auto shorter = timing::reshape(row_of({0}, {1}), two);
  ASSERT_EQ(shorter.size(), 1u);
  EXPECT_EQ(shorter[0].native_power, 1);
}

TEST(ShotTimingReshape, CountsThatAddUpToZeroGiveNoShells) {
  EXPECT_TRUE(timing::reshape(row_of({0, 2}, {0, 0}), {EmissionEntry{}}).empty());
  EXPECT_TRUE(timing::reshape(row_of({}, {}), {EmissionEntry{}}).empty());
}

TEST(ShotTimingReshape, GroupsWithoutACountLaunchNothing) {
  const auto out = timing::reshape(row_of({0, 2, 4}, {2}), {EmissionEntry{}});
  // Three ticks but one count: the groups at ticks 2 and 4 add no shells, and both shells belong
  // to group 0.
  ASSERT_EQ(out.size(), 2u);
  for (const auto& e : out) EXPECT_EQ(e.sound_group, 0);
}

TEST(ShotTimingReshape, EmptyGeometryGivesNoShells) {
  // With no entry to copy, a count of 3 cannot be met; cycling through an empty list would divide
  // by zero.
  EXPECT_TRUE(timing::reshape(row_of({0}, {3}), {}).empty());
}

TEST(ShotTimingParse, ReadsRowsWithTheirFallbacks) {
  const auto records = timing::parse(R"({"records": [
      {"game_id": 4, "weapon": 1, "spawn_ticks": [0, 2], "components_per_spawn": [1, 1],
       "sounds": {"fire": {"resource": "a/fire.wav"}, "blast": {"resource": "a/blast.wav"}}},
      {"game_id": 5.0, "weapon": 2, "pose_ticks": 31, "spawn_seconds": [0.0, 0.25], "other": true},
      {"weapon": 0}, "not a row"]})");
  // The row without a game_id and the bare string are skipped without harming the others. The
  // whole number 5.0 is accepted as id 5, and the unknown key is ignored.
  ASSERT_EQ(records.size(), 2u);
  const ShotTimingRow& a = records.at(4).at(1);
  // Missing keys take defaults: 20 pose ticks here, and a single spawn second at 0.0 below.
  EXPECT_EQ(a.pose_ticks, 20);
  EXPECT_EQ(a.spawn_ticks, (std::vector<int64_t>{0, 2}));
  EXPECT_EQ(a.fire_sound, "a/fire.wav");
  EXPECT_EQ(a.blast_sound, "a/blast.wav");
  EXPECT_EQ(a.spawn_seconds, std::vector<double>{0.0});
  const ShotTimingRow& b = records.at(5).at(2);
  EXPECT_EQ(b.pose_ticks, 31);
  EXPECT_TRUE(b.spawn_ticks.empty());
  EXPECT_EQ(b.fire_sound, "");
  EXPECT_EQ(b.spawn_seconds, (std::vector<double>{0.0, 0.25}));
}

TEST(ShotTimingParse, ALaterRowForThePairReplacesTheEarlier) {
  const auto records = timing::parse(R"({"records": [
      {"game_id": 3, "weapon": 0, "pose_ticks": 10},
      {"game_id": 3, "weapon": 0, "pose_ticks": 12}]})");
  EXPECT_EQ(records.at(3).at(0).pose_ticks, 12);
}

TEST(ShotTimingParse, BadTextGivesNoRows) {
  // In turn: JSON cut short, records of the wrong type, and a root that is not an object.
  EXPECT_TRUE(timing::parse("{").empty());
  EXPECT_TRUE(timing::parse(R"({"records": 3})").empty());
  EXPECT_TRUE(timing::parse("[]").empty());
}

// Each case puts its bad row before a good one for vehicle 8, so it also shows that a refusal
// drops one row and not the whole text.
TEST(ShotTimingParse, ARowWithAnImpossibleValueIsRefusedWholeAndNamed) {
  struct Case {
    const char* name;
    const char* row;
    const char* key;
  };
  const Case cases[] = {
      {"count of 4e9", R"({"game_id": 7, "weapon": 1, "spawn_ticks": [0], "components_per_spawn": [4e9]})",
       "components_per_spawn"},
      {"counts over a shot's shells", R"({"game_id": 7, "weapon": 1, "spawn_ticks": [0, 1], "components_per_spawn": [600, 600]})",
       "components_per_spawn"},
      {"negative count", R"({"game_id": 7, "weapon": 1, "spawn_ticks": [0], "components_per_spawn": [-1]})",
       "components_per_spawn"},
      {"pose of 1e40 ticks", R"({"game_id": 7, "weapon": 1, "pose_ticks": 1e40})", "pose_ticks"},
      {"negative launch tick", R"({"game_id": 7, "weapon": 1, "spawn_ticks": [-3], "components_per_spawn": [1]})",
       "spawn_ticks"},
      {"launch ticks as text", R"({"game_id": 7, "weapon": 1, "spawn_ticks": "soon"})", "spawn_ticks"},
      {"vehicle as text", R"({"game_id": "7", "weapon": 1})", "game_id"},
      {"vehicle of 9e18", R"({"game_id": 9e18, "weapon": 1})", "game_id"},
      {"weapon of -1e12", R"({"game_id": 7, "weapon": -1e12})", "weapon"},
      {"flash at 1e300 s", R"({"game_id": 7, "weapon": 1, "spawn_seconds": [0.0, 1e300]})", "spawn_seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string(R"({"records": [)") + c.row +
                             R"(, {"game_id": 8, "weapon": 0, "spawn_ticks": [0], "components_per_spawn": [3]}]})";
    // Everything written to stderr during parse is collected, because the refusal is only reported
    // there. The second argument of parse is the name that the message begins with.
    testing::internal::CaptureStderr();
    const auto records = timing::parse(text, "pkg/shot_timing.json");
    const std::string log = testing::internal::GetCapturedStderr();
    // Nothing may be kept under 7, not even the valid parts of the row. For the id given as text
    // it also shows that "7" is not converted to a number.
    EXPECT_FALSE(records.contains(7));
    ASSERT_TRUE(records.contains(8));
    EXPECT_EQ(records.at(8).at(0).components_per_spawn, std::vector<int64_t>{3});
    EXPECT_NE(log.find("pkg/shot_timing.json: row 0: key \"" + std::string(c.key) + "\""), std::string::npos) << log;
  }
}

TEST(ShotTimingTable, PrewarmLoadsOnceAndLookupsFallBackWithoutARow) {
  timing::prewarm();
  const ShotTimingRow* first = timing::shot(2, 0);
  ASSERT_NE(first, nullptr);
  timing::prewarm();
  // The same address means the second prewarm did not rebuild the table, so pointers handed out
  // earlier stay usable.
  EXPECT_EQ(timing::shot(2, 0), first);
  EXPECT_EQ(timing::shot(99, 0), nullptr);
  EXPECT_EQ(timing::pose_duration(99, 0), 1.0);
  const std::vector<EmissionEntry> geometry{offset_entry(3), offset_entry(4)};
  // Without a row the entries come back as they were, even with the sound off and the pose offset
  // that reshape would have replaced.
  EXPECT_EQ(timing::emission(99, 0, geometry), geometry);
  EXPECT_EQ(timing::stream(99, 0, "fire"), "");
}

TEST(ShotTimingTable, OnlyTheFireAndBlastRolesHaveSounds) {
  EXPECT_EQ(timing::stream(2, 0, "fire"), "quorvelle/sounds/fire_vevavuv.wav");
  EXPECT_EQ(timing::stream(2, 0, "blast"), "quorvelle/sounds/blast_medium.wav");
  EXPECT_EQ(timing::stream(2, 0, "other"), "");
}

struct FrameCase {
  double age;
  bool looping;
  int64_t want;
};

// Durations of 2, 1 and 3 ticks make a cycle of 6, or 0.3 s. An age of 0.15 is tick 3 and falls in
// the third frame. At 0.3 a looping animation is back at 5, while one that does not loop holds 7;
// a negative age shows the first frame.
TEST(ShotTimingFrame, WalksDurationsByTick) {
  const std::vector<int64_t> frames{5, 6, 7};
  const std::vector<int64_t> durations{2, 1, 3};
  const FrameCase cases[] = {
      {0.0, true, 5},  {0.05, true, 5}, {0.1, true, 6},  {0.15, true, 7}, {0.2, true, 7},
      {0.25, true, 7}, {0.3, true, 5},  {0.25, false, 7}, {0.3, false, 7}, {9.0, false, 7},
      {-1.0, true, 5}, {0.0499999, true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "age " << c.age << " looping " << c.looping);
    EXPECT_EQ(timing::frame(frames, durations, c.age, c.looping), c.want);
  }
}

// Ages are rounded up only when very close: 0.0499999 is a ten-millionth of a second short and
// counts as tick 1, while 0.0499989, about a millionth short, is still tick 0.
TEST(ShotTimingFrame, AnAgeJustUnderATickCountsThatTick) {
  const std::vector<int64_t> frames{5, 6};
  EXPECT_EQ(timing::frame(frames, {}, 0.0499999), 6);
  EXPECT_EQ(timing::frame(frames, {}, 0.0499989), 5);
}

// Looping is the default, so ticks 2 and 3 start over. With no frames at all the result is 0.
TEST(ShotTimingFrame, WithoutDurationsEachFrameLastsATick) {
  const std::vector<int64_t> frames{5, 6};
  const int64_t want[] = {5, 6, 5, 6};
  for (int t = 0; t < 4; ++t) EXPECT_EQ(timing::frame(frames, {}, t * 0.05), want[t]);
  EXPECT_EQ(timing::frame({}, {}, 0.3), 0);
}

TEST(ShotTimingFrame, ShortAndLongDurationLists) {
  const std::vector<int64_t> frames{5, 6, 7};
  // Only the given durations count: frames past them are never reached.
  const std::vector<int64_t> short_durations{1, 0};
  for (int t = 0; t < 6; ++t) EXPECT_NE(timing::frame(frames, short_durations, t * 0.05), 7);
  // Ticks beyond the frames show the last one.
  const std::vector<int64_t> long_durations{1, 1, 1, 4};
  // The durations add up to 7 ticks. Tick 4 lies in the fourth one, which has no frame of its own,
  // and 0.35 s is tick 7, where the cycle starts again.
  EXPECT_EQ(timing::frame(frames, long_durations, 0.2), 7);
  EXPECT_EQ(timing::frame(frames, long_durations, 0.3), 7);
  EXPECT_EQ(timing::frame(frames, long_durations, 0.35), 5);
}

TEST(ShotTimingFrame, DurationsWhoseTotalWouldOverflow) {
  constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
  const std::vector<int64_t> frames{5, 6, 7};
  // Added up with wraparound, these three come to exactly 0, which as a cycle length would mean
  // dividing by zero.
  const std::vector<int64_t> durations{MAX, MAX, 2};
  for (const bool looping : {true, false}) {
    EXPECT_EQ(timing::frame(frames, durations, 0.0, looping), 5);
    // An age of 1e300 s is far beyond int64_t as a tick count, so it has to be limited before
    // conversion. It still falls in the first frame, which lasts the largest possible number of
    // ticks.
    EXPECT_EQ(timing::frame(frames, durations, 1e300, looping), 5);
  }
  const std::vector<int64_t> second_long{1, MAX};
  EXPECT_EQ(timing::frame(frames, second_long, 0.05), 6);
  // Here the first frame ends after one tick, so the same huge age rests on the second.
  EXPECT_EQ(timing::frame(frames, second_long, 1e300, false), 6);
}

}  // namespace
