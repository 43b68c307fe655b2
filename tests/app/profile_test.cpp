/*
 * Tests the player's profile against a real JSON file in a scratch folder: what a new one holds,
 * how a load repairs bad fields, and how rewards, purchases, clothes, attribute points and grants
 * change it. Most changes are checked twice, in memory and in the file, because a mutator saves at
 * once and must roll back if that save fails. Injected write faults, damaged files, links, pipes
 * and a second process test the saving itself. ConvertedProfile repeats the key-dependent parts on
 * a catalog of converted pieces, where old keys are translated.
 */
#include "app/profile.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/json_store.hpp"
#include "app/options.hpp"
#include "avatar_fixture.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/utf8.hpp"
#include "scoped_env.hpp"
#include "scratch_dir_test.hpp"

namespace profile_test {
namespace {

namespace fs = std::filesystem;
using engine::files::WriteFault;
using engine::List;
using engine::Value;
using Points = player_attributes::Points;

// The arguments stand in slot order, which is also the category number in a key and the slot name
// in the saved "equipped" object: 0 head, 1 body, 2 glasses, 3 flag.
EquipmentSet set_of(std::string head, std::string body, std::string glasses, std::string flag) {
  return EquipmentSet{{std::move(head), std::move(body), std::move(glasses), std::move(flag)}};
}

// Keys read gender:category:id, with gender 2 for pieces that fit both. The order counts, as tests
// compare whole lists: the male set first, then the two female pieces it does not already share.
const std::vector<std::string> DEFAULT_OWNED{"0:0:0", "0:1:0", "2:2:0", "2:3:0", "1:0:0", "1:1:0"};

class ProfileTest : public ScratchDirTest {
 protected:
  ProfileTest() : ScratchDirTest("profile-test") {}
  fs::path path() const { return dir_ / "profile.json"; }
  // Builds the profile on a fixed catalog and leaves the file unread; a test that wants the stored
  // data must call load_profile itself.
  Profile make() const { return Profile(path(), AvatarCatalog(json_rows(LEGACY_ROWS))); }
  // Replaces the whole file before loading, so successive cases in one test do not see each
  // other's data.
  Profile loaded(std::string_view json) const {
    write(json);
    Profile p = make();
    p.load_profile();
    return p;
  }
  // A failed ASSERT leaves this helper alone: the failure is recorded, but the calling test runs
  // on.
  void write(std::string_view bytes) const { ASSERT_TRUE(engine::files::write_atomic(path(), bytes)); }
  // The placeholder keeps an absent file distinct from an empty one in comparisons.
  std::string bytes() const { return engine::files::read(path()).value_or("<none>"); }
  // A file that cannot be read as an object gives an empty Dict, so the checks on its fields
  // report the problem.
  engine::Dict file() const { return json_store::read_dict(path()).value_or(engine::Dict{}); }

};

// The constructor alone must give a playable state, with the test balance already marked as
// granted, since a load without a file leaves exactly this.
TEST_F(ProfileTest, ConstructionGivesTheDefaultsAndBothDefaultSets) {
  const Profile p = make();
  EXPECT_EQ(p.nickname(), "Piloto");
  EXPECT_EQ(p.xp(), 0);
  EXPECT_EQ(p.rank(), 20);
  EXPECT_EQ(p.gold(), 999'999'999);
  EXPECT_EQ(p.cash(), 999'999'999);
  EXPECT_TRUE(p.test_funds_granted());
  EXPECT_EQ(p.gender(), 0);
  EXPECT_EQ(p.owned(), DEFAULT_OWNED);
  EXPECT_EQ(p.equipped_set(), set_of("0:0:0", "0:1:0", "2:2:0", "2:3:0"));
  EXPECT_EQ(p.equipped_set(1), set_of("1:0:0", "1:1:0", "2:2:0", "2:3:0"));
  EXPECT_EQ(p.equipped_set(7), p.equipped_set(1)) << "a kind above 1 is clamped";
  EXPECT_EQ(p.attributes(), Points{});
  EXPECT_EQ(p.level(), 1);
  EXPECT_EQ(Profile::default_path().filename(), "profile.json");
}

// With one male head as the whole catalog, the slots that find no piece must add nothing to the
// owned list.
TEST_F(ProfileTest, DefaultSetsNeverOwnTheEmptyKey) {
  const Profile p(path(), AvatarCatalog(json_rows(R"([{"key": "0:0:0", "gender": 0, "category": 0, "id": 0}])")));
  EXPECT_EQ(p.owned(), std::vector<std::string>{"0:0:0"});
  EXPECT_EQ(p.equipped_set(1), set_of("", "", "", ""));
}

// One stored file and the check on the profile loaded from it. A null json stands for the
// generated awarded list, which is built at run time.
struct LoadCase {
  const char* name;
  const char* json;
  std::function<void(const Profile&)> check;
};

// Shared by inputs that are unusable as a whole: none of their fields may reach the profile, not
// even one that could be read.
void expect_defaults(const Profile& p) {
  EXPECT_EQ(p.nickname(), "Piloto");
  EXPECT_EQ(p.xp(), 0);
  EXPECT_EQ(p.rank(), 20);
  EXPECT_EQ(p.gold(), 999'999'999);
  EXPECT_TRUE(p.test_funds_granted());
  EXPECT_EQ(p.owned(), DEFAULT_OWNED);
}

// The granted flag belongs to the wallet check: a damaged wallet is marked as granted, which keeps
// grant_test_funds from refilling it.
void expect_wallet(const Profile& p, int64_t gold, int64_t cash, bool granted) {
  EXPECT_EQ(p.gold(), gold);
  EXPECT_EQ(p.cash(), cash);
  EXPECT_EQ(p.test_funds_granted(), granted);
}

// Each case spoils one part and shows what it falls back to. For attributes, 1000 experience is
// level 1 + 1000 / 200 = 6; the first stat takes 50 points and the second is left with 0. In the
// last case 1e300 is cut to the limit of 50 for one stat, 7.8 is truncated to 7, and the text and
// the negative number become 0.
const LoadCase LOAD_CASES[] = {
    {"not json", "{\"xp\": 5", expect_defaults},
    {"array", "[1, 2]", expect_defaults},
    {"text", "\"profile\"", expect_defaults},
    {"empty object", "{}",
     [](const Profile& p) {
       expect_defaults(p);
       expect_wallet(p, 999'999'999, 999'999'999, true);
     }},
    {"wins above matches", R"({"wins": 9, "matches": 4})", [](const Profile& p) {
       // Wins are cut down to the matches, 9 to 4; the match count is not raised to fit them.
       EXPECT_EQ(p.matches(), 4);
       EXPECT_EQ(p.wins(), 4);
     }},
    {"negative xp", R"({"xp": -30})", [](const Profile& p) { EXPECT_EQ(p.xp(), 0); }},
    {"fractional xp", R"({"xp": 12.9})", [](const Profile& p) { EXPECT_EQ(p.xp(), 12); }},
    {"huge xp", R"({"xp": 1e300, "matches": -1e300})", [](const Profile& p) {
       // Finite numbers of any size are clamped to 0 through 1,000,000,000 on load.
       EXPECT_EQ(p.xp(), 1'000'000'000);
       EXPECT_EQ(p.matches(), 0);
     }},
    // A number beyond the reals does not parse, so the whole file counts as damaged.
    {"number beyond the reals", R"({"xp": 1e400, "nickname": "Ana"})", expect_defaults},
    {"xp as text", R"({"xp": "500", "matches": true})", [](const Profile& p) {
       // Text and booleans do not count as numbers: "500" gives 0, not 500.
       EXPECT_EQ(p.xp(), 0);
       EXPECT_EQ(p.matches(), 0);
     }},
    {"rank missing", R"({"xp": 1})", [](const Profile& p) { EXPECT_EQ(p.rank(), 20); }},
    {"rank 25", R"({"rank": 25})", [](const Profile& p) { EXPECT_EQ(p.rank(), 19); }},
    {"rank 3.5", R"({"rank": 3.5})", [](const Profile& p) { EXPECT_EQ(p.rank(), 19); }},
    {"rank -4", R"({"rank": -4})", [](const Profile& p) { EXPECT_EQ(p.rank(), -4); }},
    {"rank 3.0", R"({"rank": 3.0})", [](const Profile& p) { EXPECT_EQ(p.rank(), 3); }},
    {"rank text", R"({"rank": "3"})", [](const Profile& p) { EXPECT_EQ(p.rank(), 19); }},
    {"nickname cleaned", R"({"nickname": "  Ana\tMaria \n"})",
     [](const Profile& p) { EXPECT_EQ(p.nickname(), "Ana Maria"); }},
    {"nickname not text", R"({"nickname": 42})", [](const Profile& p) { EXPECT_EQ(p.nickname(), "Piloto"); }},
    {"awarded keeps strings, last 64", nullptr, [](const Profile& p) {
       // The fixture holds m0 to m69, 70 ids. Keeping the last 64 drops the first 6, so m6 is now
       // the oldest.
       ASSERT_EQ(p.awarded().size(), 64u);
       EXPECT_EQ(p.awarded().front(), "m6");
       EXPECT_EQ(p.awarded().back(), "m69");
     }},
    {"version 1 without shop keeps the wallet and wardrobe", R"({"version": 1, "xp": 5})", [](const Profile& p) {
       // The version decides what an absent shop means: a version 1 file keeps the constructor's
       // wallet, while version 4, or a version that is no number, is treated like a broken shop
       // and empties it.
       expect_wallet(p, 999'999'999, 999'999'999, true);
       EXPECT_EQ(p.owned(), DEFAULT_OWNED);
     }},
    {"version 4 without shop empties the wallet", R"({"version": 4})",
     [](const Profile& p) { expect_wallet(p, 0, 0, true); }},
    {"version as text applies the shop part", R"({"version": "1"})",
     [](const Profile& p) { expect_wallet(p, 0, 0, true); }},
    {"shop not an object", R"({"version": 1, "shop": [1]})", [](const Profile& p) { expect_wallet(p, 0, 0, true); }},
    {"negative gold", R"({"shop": {"gold": -1, "cash": 5, "test_funds_granted": false}})",
     [](const Profile& p) { expect_wallet(p, 0, 5, true); }},
    {"gold missing", R"({"shop": {"cash": 5, "test_funds_granted": false}})",
     [](const Profile& p) { expect_wallet(p, 0, 5, true); }},
    {"gold as text", R"({"shop": {"gold": "9", "cash": 5, "test_funds_granted": false}})",
     [](const Profile& p) { expect_wallet(p, 0, 5, true); }},
    {"valid wallet not yet granted", R"({"shop": {"gold": 12.7, "cash": 3, "test_funds_granted": false}})",
     [](const Profile& p) { expect_wallet(p, 12, 3, false); }},
    {"flag must be exactly true", R"({"shop": {"gold": 1, "cash": 3, "test_funds_granted": 1}})",
     [](const Profile& p) { expect_wallet(p, 1, 3, false); }},
    {"huge wallet", R"({"shop": {"gold": 1e300, "cash": 2000000000, "test_funds_granted": true}})",
     [](const Profile& p) { expect_wallet(p, 1'000'000'000, 1'000'000'000, true); }},
    {"gender", R"({"shop": {"gender": 1.0}})", [](const Profile& p) { EXPECT_EQ(p.gender(), 1); }},
    {"gender as text", R"({"shop": {"gender": "1"}})", [](const Profile& p) { EXPECT_EQ(p.gender(), 0); }},
    {"gender 3", R"({"shop": {"gender": 3}})", [](const Profile& p) { EXPECT_EQ(p.gender(), 0); }},
    {"owned keeps known keys once, after the defaults",
     R"({"shop": {"owned": ["0:0:1", 7, "9:9:9", "0:0:1", "0:0:0", "1:0:1"]}})", [](const Profile& p) {
       // Of the listed keys, 7 is not text, 9:9:9 is not in the catalog, the second 0:0:1 is a
       // repeat and 0:0:0 is a default already, so two are appended in file order.
       std::vector<std::string> want = DEFAULT_OWNED;
       want.insert(want.end(), {"0:0:1", "1:0:1"});
       EXPECT_EQ(p.owned(), want);
     }},
    {"worn pieces checked one by one",
     R"({"shop": {"owned": ["0:0:1", "1:0:1", "0:2:5", "0:2:1"], "equipped": {
         "0": {"0": "1:0:1", "1": "0:0:1", "2": "0:2:5", "3": 5},
         "1": {"0": "1:0:1", "2": "0:2:1"}}}})",
     [](const Profile& p) {
       // A refused piece falls back to the default of its own slot and does not disturb the
       // others.
       EXPECT_EQ(p.equipped_set(0), set_of("0:0:0", "0:1:0", "2:2:0", "2:3:0"))
           << "other gender, other category, a head under a glasses key, not text";
       // The female head is owned and fits, so it stays. The glasses are owned too, but are of the
       // other gender, so the shared default remains.
       EXPECT_EQ(p.equipped_set(1), set_of("1:0:1", "1:1:0", "2:2:0", "2:3:0"));
     }},
    {"a worn piece not owned", R"({"shop": {"equipped": {"0": {"0": "0:0:1", "2": "0:2:1"}}}})",
     [](const Profile& p) { EXPECT_EQ(p.equipped_set(0), set_of("0:0:0", "0:1:0", "2:2:0", "2:3:0")); }},
    {"worn piece owned and fitting", R"({"shop": {"owned": ["0:0:1"], "equipped": {"0": {"0": "0:0:1"}, "1": 3}}})",
     [](const Profile& p) { EXPECT_EQ(p.equipped_set(0), set_of("0:0:1", "0:1:0", "2:2:0", "2:3:0")); }},
    {"attributes within the level's budget",
     R"({"xp": 1000, "shop": {"attributes": [50, 50, 0, 0, 0, 0, 0, 0]}})",
     [](const Profile& p) { EXPECT_EQ(p.attributes(), (Points{50, 0, 0, 0, 0, 0, 0, 0})); }},
    {"attributes at level 1", R"({"xp": 0, "shop": {"attributes": [50, 50, 0, 0, 0, 0, 0, 0]}})",
     [](const Profile& p) { EXPECT_EQ(p.attributes(), Points{}); }},
    {"attributes of other types", R"({"xp": 100000, "shop": {"attributes": [1e300, "5", 7.8, -3, 1e300]}})",
     [](const Profile& p) { EXPECT_EQ(p.attributes(), (Points{50, 0, 7, 0, 50, 0, 0, 0})); }},
};

std::string match_id(int i) {
  std::string id = "m";
  id += std::to_string(i);
  return id;
}

// Puts a number before the ids and a null after them. The null shows that entries which are not
// text must go before the list is cut: cutting the 72 entries to 64 first would leave 63 ids,
// starting at m7.
std::string awarded_fixture() {
  std::string json = R"({"awarded": [1, )";
  for (int i = 0; i < 70; ++i) {
    json += '"';
    json += match_id(i);
    json += "\", ";
  }
  return json + "null]}";
}

TEST_F(ProfileTest, LoadRepairsEveryFieldOnItsOwn) {
  for (const auto& c : LOAD_CASES) {
    SCOPED_TRACE(c.name);
    // Tests the pointer first, because building a std::string from a null pointer is undefined.
    const std::string json = c.json != nullptr ? c.json : awarded_fixture();
    const Profile p = loaded(json);
    c.check(p);
  }
}

TEST_F(ProfileTest, InfinitiesInARecordAreNoWalletAndNoPoints) {
  constexpr double INF = std::numeric_limits<double>::infinity();
  Profile p = make();
  // Starts from a valid snapshot so that the replaced fields alone can cause a difference.
  // Infinity has no JSON form, so this case goes through restore and not through a file.
  engine::Dict record = p.snapshot();
  record["xp"] = Value(INF);
  record["rank"] = Value(INF);
  record["shop"] = engine::Dict{{"gold", INF}, {"cash", 5}, {"test_funds_granted", false},
                                {"attributes", List{INF, -INF, 10}}};
  p.restore(record);
  // Restoring saturates at the integer limit, unlike loading a file, which stops at 1,000,000,000.
  EXPECT_EQ(p.xp(), std::numeric_limits<int64_t>::max()) << "a snapshot's experience has no ceiling";
  EXPECT_EQ(p.rank(), 19);
  expect_wallet(p, 0, 5, true);
  // Infinity earns no points, whereas the finite 1e300 in the load table is cut to 50.
  EXPECT_EQ(p.attributes(), (Points{0, 0, 10, 0, 0, 0, 0, 0}));
  // Dividing before adding 1 keeps the sum inside int64_t even at the largest experience.
  EXPECT_EQ(p.level(), 1 + std::numeric_limits<int64_t>::max() / 200);
}

// A first start reads nothing and must not create a file either.
TEST_F(ProfileTest, AMissingFileKeepsTheDefaults) {
  Profile p = make();
  p.load_profile();
  expect_defaults(p);
  EXPECT_FALSE(engine::files::exists(path()));
}

// A win is worth 120, the second flag 70 and neither 45; the last argument changes gold, not
// experience. The repeated "a" returns 0 and adds nothing, so the total is 120 + 70 + 45 = 235
// over 3 matches.
TEST_F(ProfileTest, AwardPaysOncePerMatchIdAndSaves) {
  Profile p = make();
  EXPECT_EQ(p.award("a", true, false, 25), 120);
  EXPECT_EQ(p.award("b", false, true), 70);
  EXPECT_EQ(p.award("c", false, false, -2'000'000'000), 45);
  EXPECT_EQ(p.award("a", true), 0);
  EXPECT_EQ(p.xp(), 235);
  EXPECT_EQ(p.matches(), 3);
  EXPECT_EQ(p.wins(), 1);
  EXPECT_EQ(p.gold(), 0) << "gold is clamped at 0";
  const engine::Value saved(file());
  EXPECT_EQ(saved["xp"], Value(235));
  EXPECT_EQ(saved["awarded"], Value(List{"a", "b", "c"}));
  EXPECT_EQ(saved["version"], Value(4));
  EXPECT_EQ(saved["shop"]["gold"], Value(0));
}

TEST_F(ProfileTest, AfterSixtyFiveMatchesTheFirstIdPaysAgain) {
  Profile p = make();
  // The list holds 64 ids, so the 65th award pushes out m0 and leaves m1 to m64. An id still
  // listed pays 0; m0 is forgotten and pays again.
  for (int i = 0; i < 65; ++i) ASSERT_EQ(p.award(match_id(i), false), 45);
  const List ids = engine::Value(file())["awarded"].as_list();
  ASSERT_EQ(ids.size(), 64u);
  EXPECT_EQ(ids.front(), Value("m1"));
  EXPECT_EQ(ids.back(), Value("m64"));
  EXPECT_EQ(p.award("m64", false), 0);
  EXPECT_EQ(p.award("m0", false), 45);
}

TEST_F(ProfileTest, AFailedSaveUndoesTheRewardAndReportsIt) {
  Profile p = make();
  ASSERT_EQ(p.award("a", true), 120);
  const std::string before = bytes();
  const engine::Dict snapshot = p.snapshot();
  // The fault hits one write and is then spent: the repeated award further down succeeds without
  // any reset.
  engine::files::inject_write_fault(WriteFault::write);
  EXPECT_EQ(p.award("b", true, false, 500), 0);
  EXPECT_FALSE(p.last_save_ok());
  // Comparing whole snapshots covers experience, counters, gold and the id list in one check.
  EXPECT_EQ(p.snapshot(), snapshot);
  EXPECT_EQ(bytes(), before);
  EXPECT_EQ(p.award("b", true), 120) << "the id was not kept, so it pays once the disk works";
  EXPECT_TRUE(p.last_save_ok());
}

TEST_F(ProfileTest, InjectedFaultsLeaveTheFileAndNoTemporary) {
  Profile p = make();
  // Saves first, so that there is a good file which the failing saves could harm.
  ASSERT_TRUE(p.save_profile());
  const std::string before = bytes();
  for (const WriteFault fault : {WriteFault::open, WriteFault::write, WriteFault::rename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    engine::files::inject_write_fault(fault);
    // "save" tells the caller that the purchase was valid but could not be stored; the gold and
    // the piece must then be as before.
    EXPECT_EQ(p.purchase("0:0:1", "gold"), "save");
    EXPECT_EQ(bytes(), before);
    // The folder listing shows that a failed save also removes its temporary file, at whichever
    // step it stopped.
    EXPECT_EQ(engine::files::list(dir_), std::vector<std::string>{"profile.json"});
    EXPECT_EQ(p.gold(), 999'999'999);
    EXPECT_FALSE(p.owns("0:0:1"));
  }
}

TEST_F(ProfileTest, ADamagedFileIsKeptAsideBeforeTheFirstSaveReplacesIt) {
  write("{\"xp\": 12, broken");
  Profile p = make();
  p.load_profile();
  expect_defaults(p);
  // The defaults already carry the test funds, so this succeeds without writing. The avatar grant
  // below reports false, as it must not save over the damaged file.
  EXPECT_TRUE(p.grant_test_funds());
  EXPECT_FALSE(p.grant_offline_avatars());
  EXPECT_EQ(bytes(), "{\"xp\": 12, broken") << "no grant overwrites a damaged file";
  // Opens the file to group and others on purpose; otherwise the mode check on the copy would
  // prove nothing.
  fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  testing::internal::CaptureStderr();
  ASSERT_EQ(p.award("a", true), 120);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine::files::read(dir_ / "profile.json.damaged"), "{\"xp\": 12, broken");
  EXPECT_NE(log.find("kept as " + (dir_ / "profile.json.damaged").string()), std::string::npos) << log;
  EXPECT_EQ(fs::status(dir_ / "profile.json.damaged").permissions(), fs::perms::owner_read | fs::perms::owner_write)
      << "the copy is the owner's alone, whatever the damaged file's mode was";
  EXPECT_EQ(engine::Value(file())["xp"], Value(120));
  // Damaged while the profile is in use, with no load in between, so the save itself has to
  // inspect the file. "[]" is valid JSON but not an object, and counts as damaged.
  write("[]");
  ASSERT_EQ(p.award("b", true), 120);
  EXPECT_EQ(engine::files::read(dir_ / "profile.json.damaged"), "{\"xp\": 12, broken") << "the older copy stays";
  // The plain name is taken, so the next copy gets a number and does not overwrite the first.
  EXPECT_EQ(engine::files::read(dir_ / "profile.json.damaged.1"), "[]");
  ASSERT_EQ(p.award("c", true), 120);
  EXPECT_FALSE(engine::files::exists(dir_ / "profile.json.damaged.2")) << "a sound file is not set aside";
}

// Five copies at most: the sixth and seventh damaged files replace the two oldest copies.
TEST_F(ProfileTest, DamagedCopiesAreKeptUpToACapThenTheOldestIsReplaced) {
  Profile p = make();
  // With a cap of 5 this makes 7 damaged files, 0 to 6. The first 5 fill the places, then 5
  // replaces 0 and 6 replaces 1.
  for (int i = 0; i < Profile::DAMAGED_COPIES + 2; ++i) {
    // Spoils the sound file that the previous round's save has just written.
    write("damaged " + std::to_string(i));
    ASSERT_TRUE(p.save_profile()) << i;
  }
  std::vector<std::string> copies;
  for (const std::string& name : engine::files::list(dir_)) {
    if (name != "profile.json") copies.push_back(engine::files::read(dir_ / name).value_or("?"));
  }
  // Sorted by content because the test fixes which copies survive, not which file name holds
  // which.
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"damaged 2", "damaged 3", "damaged 4", "damaged 5", "damaged 6"}));
}

// A link is damaged data by its name: moved aside as it is, its target never read, copied or
// published; the new profile is a file of the owner's alone.
TEST_F(ProfileTest, ALinkAtTheProfilePathIsSetAsideWithoutReadingItsTarget) {
  const fs::path secret = dir_ / "secret";
  // The target is a valid profile with its own name and experience, so reading it by mistake would
  // show in the checks below.
  ASSERT_TRUE(engine::files::write_atomic(secret, R"({"nickname": "Secret", "xp": 4000})"));
  fs::create_symlink(secret, path());
  Profile p = make();
  p.load_profile();
  EXPECT_EQ(p.nickname(), "Piloto") << "never read through the link";
  EXPECT_EQ(p.xp(), 0);
  ASSERT_EQ(p.award("a", true), 120);
  const fs::path copy = dir_ / "profile.json.damaged";
  ASSERT_TRUE(fs::is_symlink(copy));
  // The link was renamed as a link: it still points to the same target, and the target's content
  // is unchanged.
  EXPECT_EQ(fs::read_symlink(copy), secret);
  EXPECT_EQ(engine::files::read(secret), R"({"nickname": "Secret", "xp": 4000})");
  EXPECT_FALSE(fs::is_symlink(path()));
  EXPECT_EQ(engine::Value(file())["xp"], Value(120));
  // The new file gets owner-only access of its own and takes nothing from the link or its target.
  EXPECT_EQ(fs::status(path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A folder or a pipe at the path is named at start-up and at the first failed save, never
// read (a pipe would hang the start), replaced or removed.
TEST_F(ProfileTest, ANonFileAtTheProfilePathIsNamedAndLeftAlone) {
  for (const char* kind : {"folder", "pipe"}) {
    SCOPED_TRACE(kind);
    // Clears what the previous round left at the path, so that the pipe can be made where the
    // folder was.
    fs::remove_all(path());
    if (std::string(kind) == "folder") {
      fs::create_directory(path());
    } else {
      ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    }
    // symlink_status looks at the entry itself without opening it, so checking the pipe does not
    // block the test.
    const auto type = fs::symlink_status(path()).type();
    Profile p = make();
    testing::internal::CaptureStderr();
    p.load_profile();
    const std::string at_start = testing::internal::GetCapturedStderr();
    const std::string named = "[error] profile: " + path().string() + ": is not a file";
    EXPECT_NE(at_start.find(named), std::string::npos) << at_start;
    expect_defaults(p);
    testing::internal::CaptureStderr();
    // Two failing saves in a row, so that the log can show the error is not repeated at every
    // save.
    EXPECT_EQ(p.award("a", true), 0);
    EXPECT_EQ(p.award("b", true), 0);
    const std::string saves = testing::internal::GetCapturedStderr();
    EXPECT_NE(saves.find(named), std::string::npos) << saves;
    // The first and the last match being at the same place means that there is one.
    EXPECT_EQ(saves.find(named), saves.rfind(named)) << "named once: " << saves;
    EXPECT_FALSE(p.last_save_ok());
    EXPECT_EQ(p.xp(), 0);
    EXPECT_EQ(fs::symlink_status(path()).type(), type);
    EXPECT_EQ(engine::files::list(dir_), std::vector<std::string>{"profile.json"});
  }
}

// The rename is what makes a save: a folder that cannot be synced after it must not roll
// memory back behind the file.
TEST_F(ProfileTest, AFolderSyncFailingAfterTheRenameKeepsMemoryAndFileTogether) {
  Profile p = make();
  // This fault comes after the new file is in place, so unlike the earlier ones it must not count
  // as a failed save.
  engine::files::inject_write_fault(WriteFault::sync_folder);
  EXPECT_EQ(p.award("a", true), 120);
  EXPECT_TRUE(p.last_save_ok());
  EXPECT_EQ(p.xp(), 120);
  EXPECT_EQ(engine::Value(file())["xp"], Value(120));
}

// Two copies of the program saving one profile: no save fails, and the file always holds one
// whole profile, the last writer's.
TEST_F(ProfileTest, TwoProgramsSavingOneProfileNeverFailOrTearIt) {
  constexpr int SAVES = 200;
  // Forks before the parent has a profile, so that the two processes share nothing but the path.
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    Profile p = make();
    p.set_nickname("Outra");
    int failed = 0;
    for (int i = 0; i < SAVES; ++i) failed += p.save_profile() ? 0 : 1;
    // Ends the child at once, without destructors or exit handlers; the test's own clean-up stays
    // with the parent. The exit status is its only report.
    std::_Exit(failed == 0 ? 0 : 1);
  }
  Profile p = make();
  p.set_nickname("Uma");
  int failed = 0;
  int torn = 0;
  for (int i = 0; i < SAVES; ++i) {
    failed += p.save_profile() ? 0 : 1;
    // Read between the parent's saves while the child is writing. A half-written file would parse
    // to an empty Dict, match neither nickname and count as torn.
    const engine::Value on_disk(file());
    if (on_disk["nickname"] != Value("Uma") && on_disk["nickname"] != Value("Outra")) ++torn;
  }
  int status = 0;
  // Waiting comes before the folder check, as a running child could still have its temporary file
  // there.
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy's saves failed";
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(engine::files::list(dir_), std::vector<std::string>{"profile.json"});
}

// Without a user folder the profile path is relative: what the working folder holds is never
// read, set aside or replaced, and every save fails visibly.
TEST_F(ProfileTest, WithoutAUserFolderTheWorkingFolderIsNeverUsed) {
  // The XDG rules ignore a relative data folder, and with HOME unset there is nothing to fall back
  // on.
  const ScopedEnv xdg("XDG_DATA_HOME", "relative");
  const ScopedEnv home("HOME", nullptr);
  const fs::path cwd = fs::current_path();
  // Moves into the folder that holds the decoy files, where a relative profile.json would find
  // them.
  fs::current_path(dir_);
  ASSERT_TRUE(engine::files::write_atomic(dir_ / "profile.json", R"({"nickname": "Local", "xp": 900})"));
  ASSERT_TRUE(engine::files::write_atomic(dir_ / "profile-options.json", R"({"sfx": 3})"));
  Profile p(Profile::default_path(), AvatarCatalog(json_rows(LEGACY_ROWS)));
  p.load_profile();
  Options options(Options::path_for(p.path()));
  options.load_options();
  EXPECT_EQ(p.nickname(), "Piloto");
  EXPECT_EQ(p.xp(), 0);
  // 100 is the default volume; 3 would mean that the decoy options file had been read.
  EXPECT_EQ(options.sfx, 100);
  EXPECT_EQ(p.award("a", true), 0);
  EXPECT_FALSE(p.last_save_ok());
  EXPECT_FALSE(options.save_options());
  // Goes back before the fixture's clean-up, so the process is not left inside the scratch folder.
  fs::current_path(cwd);
  EXPECT_EQ(engine::files::read(dir_ / "profile.json"), R"({"nickname": "Local", "xp": 900})");
  EXPECT_EQ(engine::files::list(dir_), (std::vector<std::string>{"profile-options.json", "profile.json"}));
}

struct PurchaseCase {
  const char* name;
  const char* key;
  const char* currency;
  const char* want;
};

// The cases share one profile and depend on their order: 0:0:1 is bought with cash and then
// refused as owned. They also fix the order of the checks: piece and gender, currency, ownership,
// price, funds.
TEST_F(ProfileTest, PurchaseChecksInOrder) {
  const PurchaseCase cases[] = {
      {"unknown piece", "9:9:9", "gold", "invalid"},
      {"other gender", "1:0:1", "gold", "invalid"},
      {"unknown currency before owned", "0:0:0", "gems", "invalid"},
      {"owned even though not for sale", "0:0:0", "gold", "owned"},
      {"price 0", "0:2:1", "gold", "invalid"},
      {"price above the wallet", "2:3:1", "gold", "funds"},
      {"cash price truncated", "0:0:1", "cash", "ok"},
      {"bought once", "0:0:1", "gold", "owned"},
      {"cash", "0:2:1", "cash", "ok"},
  };
  Profile p = make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t gold = p.gold();
    const int64_t cash = p.cash();
    const size_t owned = p.owned().size();
    const std::string got = p.purchase(c.key, c.currency);
    EXPECT_EQ(got, c.want);
    // A refusal of any kind must cost nothing and add nothing.
    if (got != "ok") {
      EXPECT_EQ(p.gold(), gold);
      EXPECT_EQ(p.cash(), cash);
      EXPECT_EQ(p.owned().size(), owned);
    }
  }
  EXPECT_EQ(p.gold(), 999'999'999);
  // The two successful purchases were both paid in cash, 7 + 10 = 17, while the gold stays whole.
  EXPECT_EQ(p.cash(), 999'999'999 - 7 - 10);
  EXPECT_TRUE(p.owns("0:0:1"));
  EXPECT_TRUE(p.owns("0:2:1"));
  // Writes the file's own bytes back and loads them into a second profile, which must equal the
  // one in memory.
  const Profile reread = loaded(bytes());
  EXPECT_EQ(reread.snapshot(), p.snapshot());
}

TEST_F(ProfileTest, EquipWearsOwnedPiecesAndCanSwitchGender) {
  Profile p = make();
  // A purchase is refused for a piece of the other gender, so the profile turns female to buy the
  // head and then turns back.
  ASSERT_TRUE(p.set_gender(1));
  ASSERT_EQ(p.purchase("1:0:1", "gold"), "ok");
  ASSERT_TRUE(p.set_gender(0));
  EXPECT_FALSE(p.equip("1:0:1")) << "a female piece does not fit the male set";
  EXPECT_FALSE(p.equip("0:0:1", true)) << "not owned";
  EXPECT_FALSE(p.equip("9:9:9", true));
  // The second argument lets equip switch the worn gender; without it the same piece was refused
  // above.
  EXPECT_TRUE(p.equip("1:0:1", true));
  EXPECT_EQ(p.gender(), 1);
  EXPECT_EQ(p.equipped_set(), set_of("1:0:1", "1:1:0", "2:2:0", "2:3:0"));
  EXPECT_TRUE(p.equip("2:3:0", true)) << "a both-gender piece keeps the worn gender";
  EXPECT_EQ(p.gender(), 1);
  EXPECT_FALSE(p.set_gender(2));
  // The refused piece would have switched back to gender 0, so the rollback has to cover the
  // gender as well as the slot.
  engine::files::inject_write_fault(WriteFault::rename);
  EXPECT_FALSE(p.equip("0:0:0", true));
  EXPECT_EQ(p.gender(), 1) << "rolled back";
  EXPECT_EQ(engine::Value(file())["shop"]["equipped"]["1"]["0"], Value("1:0:1"));
}

TEST_F(ProfileTest, CommitAttributesNeedsValidPointsForTheLevel) {
  Profile p = make();
  const List points{10, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(p.commit_attributes(points)) << "level 1 has no budget";
  // Two wins give 240 experience: level 1 + 240 / 200 = 2, with 10 points to spend. The refusals
  // below break one rule each: 11 points, 7 entries, a fraction.
  ASSERT_EQ(p.award("a", true), 120);
  ASSERT_EQ(p.award("b", true), 120);
  EXPECT_EQ(p.level(), 2);
  EXPECT_FALSE(p.commit_attributes(List{10, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(p.commit_attributes(List{10, 0, 0, 0, 0, 0, 0}));
  // A commit refuses fractions, although loading a file truncates them, as 7.8 becomes 7 there.
  EXPECT_FALSE(p.commit_attributes(List{9.5, 0, 0, 0, 0, 0, 0, 0}));
  // 4.0 is a double but a whole number, so it passes and is stored as 4; 4 + 6 uses the budget
  // exactly.
  EXPECT_TRUE(p.commit_attributes(List{0, 0, 0, 0, 0, 0, 4.0, 6}));
  EXPECT_EQ(p.attributes(), (Points{0, 0, 0, 0, 0, 0, 4, 6}));
  EXPECT_EQ(engine::Value(file())["shop"]["attributes"], Value(List{0, 0, 0, 0, 0, 0, 4, 6}));
}

TEST_F(ProfileTest, TestFundsAreGrantedOnceToAValidWalletThatLacksThem) {
  Profile fresh = make();
  fresh.load_profile();
  EXPECT_TRUE(fresh.grant_test_funds());
  EXPECT_FALSE(engine::files::exists(path())) << "a fresh profile starts with the balance: nothing to save";

  Profile p = loaded(R"({"version": 4, "shop": {"gold": 3, "cash": 4, "test_funds_granted": false}})");
  // The grant sets both balances to the full amount; it does not add to the 3 and 4 already there.
  EXPECT_TRUE(p.grant_test_funds());
  expect_wallet(p, 999'999'999, 999'999'999, true);
  EXPECT_EQ(engine::Value(file())["shop"]["test_funds_granted"], Value(true));
  // With the file removed, any save by the second grant would show up as a new file.
  fs::remove(path());
  EXPECT_TRUE(p.grant_test_funds());
  EXPECT_FALSE(engine::files::exists(path())) << "already granted: nothing to save";

  // Loading already turned the negative gold into 0 and marked the wallet as granted, so the grant
  // succeeds but adds nothing.
  Profile broken = loaded(R"({"version": 4, "shop": {"gold": -3, "cash": 4, "test_funds_granted": false}})");
  EXPECT_TRUE(broken.grant_test_funds());
  expect_wallet(broken, 0, 4, true);
}

TEST_F(ProfileTest, AFailedGrantOfTestFundsRollsBack) {
  Profile p = loaded(R"({"version": 4, "shop": {"gold": 3, "cash": 4, "test_funds_granted": false}})");
  engine::files::inject_write_fault(WriteFault::open);
  EXPECT_FALSE(p.grant_test_funds());
  // The flag is rolled back with the balances, so that a later grant can still pay.
  expect_wallet(p, 3, 4, false);
}

struct NicknameCase {
  const char* name;
  std::string text;
  std::string want;
};

// The order of the steps shows in the cases: the ends are trimmed first, control characters inside
// become one space each, so "\r\n" gives two, and the cut to 20 comes last. Byte 0x7f is kept, and
// a malformed byte becomes U+FFFD.
TEST(ProfileNickname, CleaningTrimsReplacesAndCutsByCharacter) {
  std::string thirty_two_byte;
  // 30 characters of 2 bytes each. The limit counts characters, so 20 remain, which is 40 bytes; a
  // cut at 20 bytes would leave 10.
  for (int i = 0; i < 30; ++i) thirty_two_byte += "é";
  const NicknameCase cases[] = {
      {"trimmed, line feed inside", "  \tJoão\nSilva   ", "João Silva"},
      {"tab and carriage return inside", "a\tb\r\nc", "a b  c"},
      {"spaces only", "     ", "Piloto"},
      {"empty", "", "Piloto"},
      {"control characters at the ends", std::string("\x01\x1fZé\x7f\x01", 6), "Zé\x7f"},
      {"30 ascii", "abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrst"},
      {"30 two-byte", thirty_two_byte, thirty_two_byte.substr(0, 40)},
      {"malformed byte", "ab\xff", "ab\xEF\xBF\xBD"},
      {"cut after trimming", "   xxxxxxxxxxyyyyyyyyyyzzzzz   ", "xxxxxxxxxxyyyyyyyyyy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string got = Profile::clean_nickname(c.text);
    EXPECT_EQ(got, c.want);
    for (const auto& point : engine::utf8::code_points(got)) {
      // A real U+FFFD takes 3 bytes in UTF-8; the same code with length 1 marks a byte that could
      // not be decoded.
      EXPECT_FALSE(point.code == engine::utf8::REPLACEMENT && point.length == 1) << "broken UTF-8";
    }
    EXPECT_LE(engine::utf8::code_points(got).size(), Profile::NICKNAME_MAX);
  }
}

TEST_F(ProfileTest, SaveCleansTheNicknameAndWritesSortedTabbedIntegers) {
  Profile p = make();
  p.set_nickname("  Zé\n");
  ASSERT_TRUE(p.save_profile());
  // The cleaned name must be in memory too, not just in the file, or the two would differ after a
  // save.
  EXPECT_EQ(p.nickname(), "Zé");
  const std::string text = bytes();
  // "awarded" comes first because the keys are sorted; the 14 characters run from the brace to the
  // space after the colon.
  EXPECT_EQ(text.substr(0, 14), "{\n\t\"awarded\": ");
  EXPECT_NE(text.find("\n\t\"shop\": {\n\t\t\"attributes\": [\n\t\t\t0,"), std::string::npos) << text;
  // Searching the whole text works because no key or name in this profile holds a dot.
  EXPECT_EQ(text.find('.'), std::string::npos) << "every number is an integer";
}

// Finite numbers are truncated and held within 0 to 1,000,000,000. Infinity is not a large balance
// but an invalid one and gives 0, as do NaN, text, booleans and null.
TEST_F(ProfileTest, BalanceReadsAnyValue) {
  struct Case {
    Value value;
    int64_t want;
  };
  const Case cases[] = {{Value(12.9), 12},        {Value(-4), 0},   {Value(1e300), 1'000'000'000},
                        {Value(std::numeric_limits<double>::infinity()), 0},
                        {Value(std::numeric_limits<double>::quiet_NaN()), 0},
                        {Value("12"), 0},         {Value(true), 0}, {Value(), 0}};
  for (const auto& c : cases) EXPECT_EQ(Profile::balance(c.value), c.want);
}

// The steps build on each other: 120 + 70 + 45 = 235 experience reaches level 2, whose 10 points
// allow the 3 + 2 committed later, and the gender is switched before the female head is bought.
TEST_F(ProfileTest, EveryMutatorSurvivesSaveReloadAndRestore) {
  Profile p = make();
  p.set_nickname("Round Trip");
  ASSERT_EQ(p.award("first", true, false, -100), 120);
  ASSERT_EQ(p.award("second", false, true), 70);
  ASSERT_EQ(p.award("third", false), 45);
  ASSERT_EQ(p.purchase("0:0:1", "gold"), "ok");
  ASSERT_EQ(p.purchase("0:2:1", "cash"), "ok");
  ASSERT_TRUE(p.set_gender(1));
  ASSERT_EQ(p.purchase("1:0:1", "gold"), "ok");
  ASSERT_TRUE(p.equip("1:0:1"));
  // Switches back to the male set, so that the glasses on the next line go there without the flag.
  ASSERT_TRUE(p.equip("0:0:1", true));
  ASSERT_TRUE(p.equip("0:2:1"));
  ASSERT_TRUE(p.commit_attributes(List{3, 0, 0, 2, 0, 0, 0, 0}));
  ASSERT_TRUE(p.grant_test_funds());
  ASSERT_TRUE(p.grant_offline_avatars());
  ASSERT_TRUE(p.save_profile());

  Profile reread = make();
  reread.load_profile();
  EXPECT_EQ(reread.snapshot(), p.snapshot());
  EXPECT_EQ(reread.equipped_set(0), set_of("0:0:1", "0:1:0", "0:2:1", "2:3:0"));
  EXPECT_EQ(reread.equipped_set(1), set_of("1:0:1", "1:1:0", "2:2:0", "2:3:0"));

  // Restoring into a new profile takes no file, which checks the snapshot as a full record by
  // itself.
  Profile fresh = make();
  fresh.restore(p.snapshot());
  EXPECT_EQ(fresh.snapshot(), p.snapshot());
  EXPECT_EQ(fresh.shop_data(), engine::Value(p.snapshot())["shop"].as_dict());
}

// The same scratch profile, but with a package that holds both the legacy rows and the converted
// catalog.
class ConvertedProfile : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // Both lists must be written before a profile is made, since make_converted passes no catalog
    // and Profile then gets its own from the package.
    package_.write_legacy(LEGACY_ROWS);
    package_.write_kvd(KVD_CATALOG);
  }
  Profile make_converted() const { return Profile(path()); }

 private:
  FixturePackage package_{"profile-package"};
};

TEST_F(ConvertedProfile, LegacyKeysLoadAsConvertedOnes) {
  write(R"({"shop": {"owned": ["0:2:1", "0:1:3", "0:0:1"], "equipped": {"0": {"2": "0:2:1", "1": "0:1:3"}}}})");
  Profile p = make_converted();
  // Stops if the converted catalog was not picked up, as the keys below would then be meaningless.
  ASSERT_TRUE(p.catalog().kvd_active());
  p.load_profile();
  // Seven defaults come first, because here each gender has its own glasses, then the translated
  // keys in file order. The id can change on the way: 0:2:1 becomes kvd:0:2:2, while 0:1:3 keeps
  // its number.
  const std::vector<std::string> want{"kvd:0:0:0", "kvd:0:1:0", "kvd:0:2:0", "kvd:2:3:0", "kvd:1:0:0",
                                      "kvd:1:1:0", "kvd:1:2:0", "kvd:0:2:2", "kvd:0:1:3"};
  EXPECT_EQ(p.owned(), want) << "0:0:1 maps to a key the catalog lacks and is dropped";
  EXPECT_EQ(p.equipped_set(0), set_of("kvd:0:0:0", "kvd:0:1:3", "kvd:0:2:2", "kvd:2:3:0"));
  EXPECT_TRUE(p.owns("2:2:0")) << "the legacy shared glasses are the wearer's own";
  // With no argument the bonuses are those of the set being worn; a set passed in is counted in
  // its place.
  EXPECT_EQ(p.equipment_bonuses(), (Points{0, 0, 0, 0, 0, 0, 3, 0}));
  EXPECT_EQ(p.equipment_bonuses(set_of("", "", "", "")), Points{});
}

TEST_F(ConvertedProfile, PurchaseSellsOnlyConvertedPiecesForSale) {
  Profile p = make_converted();
  EXPECT_EQ(p.purchase("0:0:1", "gold"), "invalid") << "legacy key without a converted piece";
  EXPECT_EQ(p.purchase("kvd:0:0:5", "gold"), "invalid") << "offline piece, not for sale";
  EXPECT_EQ(p.purchase("kvd:0:0:8", "gold"), "invalid") << "no art";
  EXPECT_EQ(p.purchase("kvd:1:0:6", "gold"), "ok") << "converted pieces sell to either gender";
  EXPECT_EQ(p.purchase("0:2:1", "gold"), "ok") << "the legacy key buys its converted piece";
  EXPECT_TRUE(p.owns("kvd:0:2:2"));
  // 140 is the gold for the two pieces together; the three refusals cost nothing.
  EXPECT_EQ(p.gold(), 999'999'999 - 140);
}

TEST_F(ConvertedProfile, OfflinePiecesAreGrantedOnceAndCreateTheFile) {
  Profile p = make_converted();
  p.load_profile();
  EXPECT_TRUE(p.grant_offline_avatars());
  EXPECT_TRUE(p.owns("kvd:0:0:5"));
  EXPECT_FALSE(p.owns("kvd:0:0:7")) << "no layers";
  // Granted pieces are appended after the defaults, so the new key is the last one.
  EXPECT_EQ(engine::Value(file())["shop"]["owned"].as_list().back(), Value("kvd:0:0:5"));
  // Removes the file the first grant created, so that a needless second save would be noticed.
  fs::remove(path());
  EXPECT_TRUE(p.grant_offline_avatars());
  EXPECT_FALSE(engine::files::exists(path())) << "nothing new: no save";
}

TEST_F(ConvertedProfile, EveryMutatorSurvivesSaveReloadAndRestore) {
  // 400 experience is level 3, and the later 70 makes 470, still level 3; the 10 points committed
  // below fit. The wallet is valid but not granted, so the grant really pays.
  write(R"({"version": 4, "xp": 400, "shop": {"gold": 500, "cash": 20, "test_funds_granted": false}})");
  Profile p = make_converted();
  p.load_profile();
  ASSERT_TRUE(p.grant_test_funds());
  ASSERT_TRUE(p.grant_offline_avatars());
  ASSERT_EQ(p.purchase("kvd:1:0:6", "gold"), "ok");
  ASSERT_EQ(p.purchase("0:2:1", "gold"), "ok");
  ASSERT_TRUE(p.equip("kvd:0:0:5"));
  // The legacy key for shared glasses is translated to the worn gender's own piece, kvd:0:2:0
  // here, so it must come before the switch to the female set.
  ASSERT_TRUE(p.equip("2:2:0"));
  ASSERT_TRUE(p.equip("kvd:1:0:6", true));
  ASSERT_EQ(p.award("m", false, true, 33), 70);
  ASSERT_TRUE(p.commit_attributes(List{0, 5, 0, 0, 0, 0, 0, 5}));
  p.set_nickname("Zé do Kvd");
  // Setting the nickname does not store it, so this last save is what brings it into the file.
  ASSERT_TRUE(p.save_profile());

  Profile reread = make_converted();
  reread.load_profile();
  EXPECT_EQ(reread.snapshot(), p.snapshot());
  EXPECT_EQ(reread.gender(), 1);
  EXPECT_EQ(reread.equipped_set(0), set_of("kvd:0:0:5", "kvd:0:1:0", "kvd:0:2:0", "kvd:2:3:0"));
  EXPECT_EQ(reread.equipped_set(1), set_of("kvd:1:0:6", "kvd:1:1:0", "kvd:1:2:0", "kvd:2:3:0"));
  Profile fresh = make_converted();
  fresh.restore(p.snapshot());
  EXPECT_EQ(fresh.snapshot(), p.snapshot());
}

TEST_F(ConvertedProfile, AFailedOfflineGrantChangesNothing) {
  Profile p = make_converted();
  engine::files::inject_write_fault(WriteFault::write);
  EXPECT_FALSE(p.grant_offline_avatars());
  EXPECT_FALSE(p.owns("kvd:0:0:5"));
  // There was no file before, so the failed first save must not leave one behind.
  EXPECT_FALSE(engine::files::exists(path()));
}

}  // namespace

}  // namespace profile_test
