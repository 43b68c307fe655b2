/*
 * Checks how blasts, contacts and shocks in a match act on jewels. Most tests start a jewel match,
 * swap its jewels for hand-placed ones, call jewel_combat directly or through the match, and read
 * damage, owner and pose from match.jewel_state. Blasts only record damage there; jewels are
 * broken and scored by a later jewel_rules::step or step_jewels. The last tests cover the table of
 * per-weapon records, including how faulty text is read, and one full run from shot to score.
 */
#include "rules/jewel_combat.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "jewel_fixture.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/jewel_rules.hpp"
#include "rules/match.hpp"
#include "rules/shell_state.hpp"
#include "rules/terrain.hpp"

namespace jewel_combat_test {
namespace {

using engine::Vec2;
using engine::Vec2i;

constexpr int64_t KUZO = 9;
constexpr int64_t VEVAVUV = 2;
constexpr int32_t JEWEL_X = 640;

// Uses EXPECT_TRUE because the ASSERT macros need a function that returns void. Events from the
// start are cleared so that tests count only what they cause themselves.
Match jewel_match(int64_t vehicle = KUZO) {
  Match match;
  EXPECT_TRUE(match.start(vehicle, 1, 46, "", "original", nullptr, {}, {}, {}, Match::PLAYER, KUZO, {}, "jewel"));
  match.events.clear();
  return match;
}

// Looks for the surface from y 0 downwards and cuts it to whole pixels, since jewel positions are
// integers.
int32_t ground_at(const Match& match, int32_t x) {
  return static_cast<int32_t>(match.terrain->native_surface_at(x, 0));
}

// The match's jewels replaced by one resting jewel of the kind at x.
JewelEntity& only_jewel(Match& match, int64_t type, int32_t x = JEWEL_X) {
  // Assigning the list drops the jewels the match started with. The returned reference stays good
  // only until entities is replaced or resized, so fetch it again after that.
  match.jewel_state->entities = {resting(0, type, x, ground_at(match, x))};
  return match.jewel_state->entities[0];
}

ShellState classic_shell(int64_t damage, double radius) {
  ShellState shell;
  shell.damage = damage;
  shell.blast_radius = radius;
  shell.owner = Match::PLAYER;
  shell.vehicle = KUZO;
  shell.weapon = 0;
  return shell;
}

// A jewel's pos is at its feet, while blasts are measured to a point BLAST_LIFT higher. Since y
// grows downwards, the lift is subtracted; aiming at pos itself would lower the damage expected
// below.
Vec2 above_centre(const JewelEntity& jewel) {
  return {static_cast<float>(jewel.pos.x), static_cast<float>(jewel.pos.y - jewel_rules::BLAST_LIFT)};
}

TEST(JewelCombat, OutsideJewelModeNothingAnswersAndNothingIsTouched) {
  Match match = jewel_match();
  only_jewel(match, 0);
  // Only the mode changes and the jewels stay in place, so the calls below must be stopped by the
  // mode and not by a lack of jewels.
  match.mode = "solo";
  const JewelState before = *match.jewel_state;
  const JewelEntity jewel = before.entities[0];
  const Vec2 centre = above_centre(jewel);
  EXPECT_FALSE(jewel_combat::enabled(match));
  EXPECT_FALSE(jewel_combat::point(match, jewel.pos));
  // A contact found earlier must come back as it was, since the walk passes it on even when jewels
  // play no part.
  const ContactRecord earlier{{1.0f, 2.0f}, 1, 0.5, std::nullopt};
  const auto walked = jewel_combat::contact(match, centre - Vec2(20.0f, 0.0f), centre, earlier);
  ASSERT_TRUE(walked);
  EXPECT_EQ(walked->actor, 1);
  EXPECT_FALSE(jewel_combat::contact(match, centre - Vec2(20.0f, 0.0f), centre, std::nullopt));
  const ShellState shell = classic_shell(200, 30.0);
  jewel_combat::impact(match, centre, &shell, std::nullopt);
  jewel_combat::bridge(match, centre, 30.0, 200.0, 0);
  jewel_combat::native_blast(match, jewel.pos, NativeData{200, 60, 100, 0, 0, 100, std::nullopt}, 0);
  jewel_combat::shock(match, jewel.pos, 50);
  // A dropping jewel would make pending true in jewel mode. The flag is put back afterwards, or
  // the comparison of the whole state would fail.
  match.jewel_state->entities[0].drop = true;
  EXPECT_FALSE(jewel_combat::pending(match));
  match.jewel_state->entities[0].drop = false;
  EXPECT_EQ(*match.jewel_state, before);

  // A match started in plain solo mode has no jewel_state at all, so the mode must be tested
  // before the state is touched.
  Match solo;
  ASSERT_TRUE(solo.start(KUZO, 1, 46, "", "original"));
  EXPECT_FALSE(solo.jewel_state);
  EXPECT_FALSE(jewel_combat::point(solo, jewel.pos));
}

TEST(JewelCombat, AShellImpactBlastsTheJewelsWithTheShellsDamageAndRadius) {
  struct Case { const char* name; bool with_shell; const char* item; double radius; float off_x; int64_t want; };
  // Without a shell the impact falls back to the weapon's 180 damage. power_up adds 30 percent:
  // 200 x 130 / 100 = 260. A blast reaches its radius plus 10 px, so radius 0 misses a jewel 15 px
  // away.
  const Case cases[] = {
      {"classic shell of 200 and radius 30", true, "", 30.0, 0.0f, 200},
      {"an impact without a shell takes the weapon's damage", false, "", 30.0, 0.0f, 180},
      {"the turn item's attack bonus", true, "power_up", 30.0, 0.0f, 260},
      // A shell's own radius counts even at 0: it reaches 10 px, never the weapon's radius.
      {"a shell of radius 0, 15 px from the centre", true, "", 0.0, 15.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Match match = jewel_match();
    match.actors[Match::PLAYER].turn_item = c.item;
    // The reference looks into the match, so it shows the damage that impact adds afterwards.
    const JewelEntity& jewel = only_jewel(match, 0);
    const ShellState shell = classic_shell(200, c.radius);
    jewel_combat::impact(match, above_centre(jewel) + Vec2(c.off_x, 0.0f), c.with_shell ? &shell : nullptr,
                         std::nullopt);
    EXPECT_EQ(jewel.damage, c.want);
    if (c.want == 0) continue;
    EXPECT_EQ(jewel.owner, Match::PLAYER);
    EXPECT_EQ(jewel.pose, "damage");
    EXPECT_EQ(match.jewel_state->terrain_owner, Match::PLAYER);
  }
}

TEST(JewelCombat, NativeParametersShapeTheBlast) {
  Match match = jewel_match();
  const JewelEntity& jewel = only_jewel(match, 0);
  // Damage 999 and radius 90 are there to be ignored: once native parameters are given they decide
  // the blast, and the shell supplies only the owner.
  ShellState shell = classic_shell(999, 90.0);
  shell.owner = Match::CPU;
  NativeData native;
  native.power = 300;
  native.dimension = 40;
  native.percent = 50;
  native.weather_bonus = 20;
  jewel_combat::impact(match, above_centre(jewel), &shell, native);
  EXPECT_EQ(jewel.damage, 165);  // 300 x 50 / 100, then x (100 + 20 / 2) / 100
  EXPECT_EQ(jewel.owner, Match::CPU);

  jewel_combat::native_blast(match, {jewel.pos.x + 25, jewel.pos.y - 10}, native, Match::PLAYER);
  // Radius quot(40, 2) + 10 = 30: 25 px away gives falloff 166, so 49, then 24, then 26.
  EXPECT_EQ(jewel.damage, 165 + 26);
  EXPECT_EQ(match.jewel_state->terrain_owner, Match::PLAYER);
}

TEST(JewelCombat, AGenericBlastWithoutOwnerMarksTheJewelsForNobody) {
  Match match = jewel_match();
  const JewelEntity& jewel = only_jewel(match, 2);
  // Owner -1 means nobody. The terrain owner keeps -1, but a jewel stores 255 instead, so the two
  // fields must not be compared directly.
  match.blast(above_centre(jewel), 20.0, 150.0, 0.0, 0.0, -1);
  EXPECT_EQ(jewel.damage, 150);
  EXPECT_EQ(jewel.owner, 255);
  EXPECT_EQ(match.jewel_state->terrain_owner, -1);
  jewel_rules::step(*match.jewel_state, *match.terrain);
  // The blast has only added damage; this step removes the jewel, and without an owner neither
  // side gets points.
  EXPECT_TRUE(jewel.removed);
  EXPECT_EQ(match.jewel_state->scores, (std::array<int64_t, 2>{0, 0}));
}

TEST(JewelCombat, ABridgedBlastReachesJewelCentresUpToItsRadiusPlusTen) {
  Match match = jewel_match();
  const JewelEntity& jewel = only_jewel(match, 0);
  const Vec2 centre = above_centre(jewel);
  // Radius 30 reaches 40 px, and at exactly 40 px the falloff is 0. At 20 px it is (40 - 20) / 40,
  // or 500 in thousandths: 50 of the 100 damage, which the 50 percent bonus raises to 75.
  jewel_combat::bridge(match, centre + Vec2(40.0f, 0.0f), 30.0, 100.0, 1, 0.0);
  EXPECT_EQ(jewel.damage, 0);
  jewel_combat::bridge(match, centre + Vec2(20.0f, 0.0f), 30.0, 100.0, 1, 50.0);
  EXPECT_EQ(jewel.damage, 75);  // falloff 500 of 100, then 150 percent
}

TEST(JewelCombat, TheContactWalkStopsAtTheNearerOfAMobileAndAJewel) {
  Match match = jewel_match();
  const JewelEntity& jewel = only_jewel(match, 0);
  // The jewel's box begins 8 px along the walk.
  const Vec2 start(static_cast<float>(jewel.pos.x - 18), static_cast<float>(jewel.pos.y - 10));
  const Vec2 end = start + Vec2(30.0f, 0.0f);
  const auto found = jewel_combat::contact(match, start, end, std::nullopt);
  ASSERT_TRUE(found);
  // A contact names either a jewel or a mobile: for a jewel the actor is -1, and for a mobile the
  // jewel field is empty.
  EXPECT_EQ(found->jewel, 0);
  EXPECT_EQ(found->actor, -1);
  EXPECT_DOUBLE_EQ(found->fraction.value_or(-1.0), 8.0 / 30.0);
  EXPECT_EQ(found->position, start + Vec2(8.0f, 0.0f));

  // The mobile is met after 5 px, before the jewel's box at 8 px, so it is kept. The next record
  // puts it at 20 px and the jewel wins. The comparison needs a fraction measured along this same
  // walk.
  const ContactRecord mobile{start + Vec2(5.0f, 0.0f), Match::CPU, 5.0 / 30.0, std::nullopt};
  const auto kept = jewel_combat::contact(match, start, end, mobile);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->actor, Match::CPU);
  EXPECT_FALSE(kept->jewel);

  const ContactRecord farther{start + Vec2(20.0f, 0.0f), Match::CPU, 20.0 / 30.0, std::nullopt};
  EXPECT_EQ(jewel_combat::contact(match, start, end, farther)->jewel, 0);
}

TEST(JewelCombat, ShockReachesFeetBelowTheRadius) {
  Match match = jewel_match();
  // All feet are at one height, so distance is the difference in x. The jewel 30 px away is not
  // below the radius of 30, and the one at 29 px would be reached if it were not removed.
  match.jewel_state->entities = {resting(0, 0, 600, ground_at(match, 600)), resting(1, 0, 630, ground_at(match, 600)),
                                 resting(2, 0, 629, ground_at(match, 600))};
  match.jewel_state->entities[2].removed = true;
  match.jewel_state->entities[0].pose_tick = 4;
  jewel_combat::shock(match, {600, ground_at(match, 600)}, 30);
  EXPECT_EQ(match.jewel_state->entities[0].pose, "shock");
  // The tick restarts from 4 to 0, so the shock pose plays from its beginning.
  EXPECT_EQ(match.jewel_state->entities[0].pose_tick, 0);
  EXPECT_EQ(match.jewel_state->entities[1].pose, "normal");
  EXPECT_EQ(match.jewel_state->entities[2].pose, "normal");
}

TEST(JewelCombat, PendingHoldsUntilEveryJewelRestsOnGround) {
  Match match = jewel_match();
  match.jewel_state->entities.clear();
  EXPECT_FALSE(jewel_combat::pending(match));
  ASSERT_TRUE(jewel_rules::spawn(*match.jewel_state, *match.terrain, JEWEL_X, 50, true));
  EXPECT_TRUE(jewel_combat::pending(match));
  int steps = 0;
  // The cap of 400 steps turns a jewel that never lands into a failed test instead of an endless
  // loop.
  for (; steps < 400 && jewel_combat::pending(match); ++steps) jewel_rules::step(*match.jewel_state, *match.terrain);
  EXPECT_LT(steps, 400);
  const JewelEntity& jewel = match.jewel_state->entities[0];
  EXPECT_FALSE(jewel.drop);
  EXPECT_EQ(jewel.pos.y, ground_at(match, JEWEL_X));

  // The drop flag is off here, so pending must also compare the feet with the ground. A gap of 2
  // px holds the match up; a gap of 1 px counts as resting.
  match.jewel_state->entities[0].pos.y -= 2;  // hanging two pixels above its ground
  EXPECT_TRUE(jewel_combat::pending(match));
  match.jewel_state->entities[0].pos.y += 1;
  EXPECT_FALSE(jewel_combat::pending(match));
}

TEST(JewelCombat, ProgressWeighsOwnDamageAgainstTheOthers) {
  JewelState state = jewel_rules::create(1);
  state.entities = {resting(0, 0, 100, 600), resting(1, 1, 200, 600), resting(2, 2, 300, 600),
                    resting(3, 2, 400, 600), resting(4, 0, 500, 600)};
  state.entities[0].damage = 150;  // half of 25, own
  state.entities[0].owner = 0;
  state.entities[1].damage = 500;  // all of 10, the other side's
  state.entities[1].owner = 1;
  state.entities[2].damage = 100;  // dropping: not counted
  state.entities[2].drop = true;
  state.entities[3].damage = 100;  // removed: not counted
  state.entities[3].removed = true;
  // Each jewel counts its points times the share of its resistance used up, added for the asking
  // side and subtracted for the other: 25 x 0.5 = 12.5 against a full 10. The two sides therefore
  // get opposite values.
  EXPECT_DOUBLE_EQ(jewel_combat::progress(state, 0), 12.5 - 10.0);
  EXPECT_DOUBLE_EQ(jewel_combat::progress(state, 1), 10.0 - 12.5);
}

TEST(JewelCombat, ThePackagedTableHoldsThreeRecordsForEveryMobile) {
  const auto text = engine::files::read(engine::files::package_path(jewel_combat::TABLE_PATH));
  ASSERT_TRUE(text);
  const auto read = jewel_combat::parse_table(*text);
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.table.size(), 16u);
  // Two blasts of Vevavuv's first weapon (86 damage) must break a kind-2 jewel.
  EXPECT_GE(2 * classic_ballistics::quot(8600, jewel_combat::record(VEVAVUV, 0).scale), 100);
}

TEST(JewelCombat, TableFaultsTakeTheNeutralRecordAndAreReported) {
  struct Case { const char* name; const char* text; int64_t scale, aspect1, bonus; };
  // Faults are handled at the smallest level possible. A list without three records is dropped
  // whole, bonus included, while a record with scale 0 and a short aspect list loses just those
  // two fields and keeps its bonus of 5. Numbers too large are held to the 32-bit limits.
  const Case cases[] = {
      {"not json", "{", 100, 100, 0},
      {"no weapons", "{}", 100, 100, 0},
      {"short list", R"({"weapons": {"1": [{"scale": 80, "aspect": [90, 90, 90], "bonus": 5}]}})", 100, 100, 0},
      {"scale 0", R"({"weapons": {"1": [{}, {"scale": 0, "aspect": [90], "bonus": 5}, {}]}})", 100, 100, 5},
      {"huge numbers", R"({"weapons": {"1": [{}, {"scale": 1e300, "aspect": [1, -1e300, 1], "bonus": 1}, {}]}})",
       2147483647, -2147483648, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = jewel_combat::parse_table(c.text);
    EXPECT_FALSE(read.problems.empty());
    // Even unreadable text yields a full table of 16, so a lookup for a mobile finds a record
    // whatever the file holds.
    ASSERT_EQ(read.table.size(), 16u);
    const JewelShot& second = read.table.at(1)[1];
    EXPECT_EQ(second.scale, c.scale);
    EXPECT_EQ(second.aspect[1], c.aspect1);
    EXPECT_EQ(second.bonus, c.bonus);
    EXPECT_EQ(read.table.at(16)[2], JewelShot{});
  }
}

TEST(JewelCombat, TwoVevavuvBombsOnABlueJewelScoreFivePoints) {
  Match match = jewel_match(VEVAVUV);
  match.jewel_state->entities.clear();
  const int32_t x = static_cast<int32_t>(match.actors[Match::PLAYER].pos.x);
  ASSERT_TRUE(jewel_rules::spawn(*match.jewel_state, *match.terrain, x, 40));
  // A copy keeps the aiming point fixed for both explosions, whatever they do to the jewel in the
  // match.
  const JewelEntity jewel = match.jewel_state->entities[0];
  const ShellState shell = match.shot_shells(Match::PLAYER, 30.0, 50.0, 0).front();
  match.explode(above_centre(jewel), -1, &shell);
  match.explode(above_centre(jewel), -1, &shell);
  // Both explosions come before this step, so the damage of the two adds up first and the break is
  // scored once, as 5 points for the player's side.
  match.step_jewels(0.05);
  EXPECT_EQ(match.jewel_state->scores, (std::array<int64_t, 2>{5, 0}));
  int64_t scores = 0;
  for (const auto& event : match.events) scores += event.type == "jewel_score" ? 1 : 0;
  EXPECT_EQ(scores, 1);
  // The step moves the jewel events over to the match's own list and leaves the source empty, so
  // the same score cannot be reported again on the next step.
  EXPECT_TRUE(match.jewel_state->events.empty());
}

}  // namespace

}  // namespace jewel_combat_test
