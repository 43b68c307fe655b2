// The player's actions and the battle HUD's widgets and state, on the recording fakes.
#include "app/game.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_fixture.hpp"
#include "engine/gui/base_button.hpp"
#include "engine/gui/gui.hpp"
#include "input_events.hpp"
#include "hud/battle_hud_layout.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/terrain.hpp"
#include "rules/turn_order_entry.hpp"
#include "screens/classic_ranks.hpp"

namespace {

// Adds a seeded match, a lookup of HUD widgets by name and a reader for a button's mark to the
// shared fixture. The tests write the main node's and the model's fields directly to reach a
// state, then act or refresh and compare the outcome.
class Hud : public GameFixture {
 protected:
  // A match on the default map; `opening` acts first.
  Game& battle(int64_t opening = Match::PLAYER, const std::string& mode = "solo") {
    // The order matters: the options belong to the node that start creates, so the items can only
    // be set after it. Items, seeds, opening side and mode must all be in place before
    // start_match. Calling this again replaces the whole tree, so pointers from an earlier match
    // become invalid.
    Game& g = start();
    g.options->items = options_items_;
    g.show_menu();
    g.room_rng.seed(7);
    g.match_seed = 11;
    g.opening = opening;
    g.set_room_mode(mode);
    g.start_match();
    return g;
  }

  // Searches only the direct children of the node's root and takes the first with that name. Gives
  // null when none has it, or when the one found is not a Control.
  engine::Control* widget(const std::string& name) {
    for (const auto& child : game().root->children()) {
      if (child->name == name) return dynamic_cast<engine::Control*>(child.get());
    }
    return nullptr;
  }

  // Copied into the options by battle, so a test has to fill it before that call.
  std::vector<std::string> options_items_;

  // A button that was never marked has no "activated" entry and counts as unlit; the check comes
  // first so that a missing entry is not read.
  static bool lit(const engine::BaseButton& button) {
    return button.has_meta("activated") && button.meta("activated").as_bool();
  }
};

// ---- When the player may act ----

TEST_F(Hud, ThePlayerActsOnlyOnTheMatchScreenInItsUnpausedAimTurnAndNotWhileWaitingToReturn) {
  struct Row {
    const char* name;
    const char* screen;
    std::string_view phase;
    int64_t active;
    bool paused;
    bool waiting;
    bool can_act;
  };
  // The first row meets every condition and each later row breaks exactly one, so a failing row
  // points at the condition that was ignored.
  const Row rows[] = {
      {"all met", "match", Match::PHASE_AIM, Match::PLAYER, false, false, true},
      {"room", "menu", Match::PHASE_AIM, Match::PLAYER, false, false, false},
      {"shop", "shop", Match::PHASE_AIM, Match::PLAYER, false, false, false},
      {"flight", "match", Match::PHASE_FLIGHT, Match::PLAYER, false, false, false},
      {"settle", "match", Match::PHASE_SETTLE, Match::PLAYER, false, false, false},
      {"finished", "match", Match::PHASE_FINISHED, Match::PLAYER, false, false, false},
      {"computer's turn", "match", Match::PHASE_AIM, Match::CPU, false, false, false},
      {"overlay open", "match", Match::PHASE_AIM, Match::PLAYER, true, false, false},
      {"waiting to return", "match", Match::PHASE_AIM, Match::PLAYER, false, true, false},
  };
  // One match serves all the rows. That works because each pass writes all five fields, leaving
  // nothing over from the row before.
  Game& g = battle();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    g.screen = row.screen;
    g.model.phase = std::string(row.phase);
    g.model.active = row.active;
    g.paused = row.paused;
    g.model.actors[Match::PLAYER].jewel_waiting = row.waiting;
    EXPECT_EQ(g.player_can_act(), row.can_act);
  }
}

// ---- Weapons ----

TEST_F(Hud, TabCyclesTheThreeWeaponsAndSkipsTheLockedSpecial) {
  Game& g = battle();
  ASSERT_EQ(mobiles::weapon_count(g.model.actors[Match::PLAYER].vehicle), 3);
  // The list starts with the current weapon, so three steps give four values and the last one
  // shows the wrap from 2 back to 0.
  std::vector<int64_t> seen{g.aim->weapon};
  for (int i = 0; i < 3; ++i) {
    g.cycle_weapon();
    seen.push_back(g.aim->weapon);
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{0, 1, 2, 0}));

  // With the special locked, cycling from 1 must pass over 2 and land on 0. Choosing 2 directly
  // must then leave 0 in place.
  g.model.actors[Match::PLAYER].ss_lock = 2;
  g.select_weapon(1);
  g.cycle_weapon();
  EXPECT_EQ(g.aim->weapon, 0);
  g.select_weapon(2);
  EXPECT_EQ(g.aim->weapon, 0) << "a locked special cannot be chosen";
}

TEST_F(Hud, OffTurnEveryActionDoesNothing) {
  // Slot 0 is filled so that the refusal of use_item comes from the turn and not from an empty
  // slot.
  options_items_ = {"blood"};
  Game& g = battle(Match::CPU);
  ASSERT_EQ(g.model.active, Match::CPU);
  const int64_t facing = g.model.actors[Match::PLAYER].facing;
  // The event count is compared at the end, which would also reveal an action that changed none of
  // the checked fields but still reported something.
  const size_t events = g.model.events.size();
  g.select_weapon(1);
  g.cycle_weapon();
  g.begin_charge();
  g.begin_drag(300.0);
  g.shoot();
  g.flip();
  g.pass_turn();
  EXPECT_FALSE(g.use_item(0));
  EXPECT_EQ(g.aim->weapon, 0);
  EXPECT_FALSE(g.aim->charging);
  EXPECT_EQ(g.model.actors[Match::PLAYER].facing, facing);
  EXPECT_EQ(g.model.active, Match::CPU);
  EXPECT_EQ(g.model.phase, Match::PHASE_AIM);
  EXPECT_EQ(g.model.events.size(), events);
  EXPECT_FALSE(g.model.actors[Match::PLAYER].items[0].used);
}

TEST_F(Hud, WhenTheComputerOpensTheFirstRefreshStillLightsWeaponZero) {
  Game& g = battle(Match::CPU);
  ASSERT_EQ(g.weapon_buttons.size(), 3u);
  EXPECT_TRUE(lit(*g.weapon_buttons[0]));
  EXPECT_FALSE(lit(*g.weapon_buttons[1]));
  EXPECT_FALSE(lit(*g.weapon_buttons[2]));
  // The player could not act at build time, so the refresh did it.
  EXPECT_EQ(fakes_.log.count("hud.style_button shot0 on"), 1u);
  // The log count runs from the start of the match, so a total that stays at 1 proves the second
  // refresh did not style the button again.
  g.update_hud();
  EXPECT_EQ(fakes_.log.count("hud.style_button shot0 on"), 1u) << "restyled only when the mark differs";
}

TEST_F(Hud, AnItemUsedWithTheSpecialSelectedSelectsShotTwo) {
  options_items_ = {"blood"};
  Game& g = battle();
  // Weapon indices start at 0: the special is 2 and shot two is 1.
  g.select_weapon(2);
  ASSERT_EQ(g.aim->weapon, 2);
  EXPECT_TRUE(g.use_item(0));
  EXPECT_EQ(g.aim->weapon, 1);
  // The marks are read without calling update_hud, so using the item must itself move the light.
  EXPECT_TRUE(lit(*g.weapon_buttons[1]));
  EXPECT_FALSE(lit(*g.weapon_buttons[2]));
  EXPECT_FALSE(g.use_item(0)) << "a used slot is refused";
}

TEST_F(Hud, ANewWeaponClampsTheAngleIntoItsLimits) {
  Game& g = battle();
  // Weapon 1 comes first so that the opening selection is a real change. The second select_weapon
  // in each pass repeats the current weapon, so the clamp must also apply when the selection stays
  // the same.
  for (int64_t weapon : {1, 0}) {
    SCOPED_TRACE(weapon);
    const engine::Vec2 limits = g.model.aim_limits(Match::PLAYER, weapon);
    // Far outside the limits on either side, so the result must be exactly the bound: y is the
    // upper limit and x the lower.
    g.aim->angle = 500.0;
    g.select_weapon(weapon);
    EXPECT_DOUBLE_EQ(g.aim->angle, limits.y);
    g.aim->angle = -500.0;
    g.select_weapon(weapon);
    EXPECT_DOUBLE_EQ(g.aim->angle, limits.x);
  }
}

TEST_F(Hud, ShootRemembersThePowerAndShownAngleThenFires) {
  Game& g = battle();
  g.aim->angle = 52.4;
  g.aim->power = 61.0;
  g.aim->charging = true;
  // The angle the HUD shows: the launch elevation, the body's tilt included.
  const int64_t shown = g.hud->hud_angle(g.model, 52.4, 0);
  // The rotation is in radians and is converted to degrees. Facing decides its sign: with a tilt
  // of 10 degrees, an aim of 52.4 shows near 62.4 for facing 1 and near 42.4 for facing -1. The
  // tolerance of one degree leaves room for the shown angle being a whole number.
  const double tilt = g.model.body_rotation(Match::PLAYER) * 180.0 / M_PI;  // clockwise on screen
  EXPECT_NEAR(static_cast<double>(shown), 52.4 + static_cast<double>(g.model.actors[Match::PLAYER].facing) * tilt, 1.0);
  // The shown angle was taken before this call, since the shot changes the match state it is
  // computed from.
  g.shoot();
  EXPECT_FALSE(g.aim->charging);
  EXPECT_DOUBLE_EQ(g.hud->previous_power, 61.0);
  EXPECT_EQ(g.hud->previous_angle, shown);
  EXPECT_EQ(g.model.phase, Match::PHASE_FLIGHT);
  EXPECT_EQ(g.model.shot_weapon, 0);
}

TEST_F(Hud, FlipTurnsThePlayerAboutAndPassGivesTheTurnAway) {
  Game& g = battle();
  const int64_t facing = g.model.actors[Match::PLAYER].facing;
  g.flip();
  EXPECT_EQ(g.model.actors[Match::PLAYER].facing, -facing);
  // Set by hand to show that passing also ends a charge in progress.
  g.aim->charging = true;
  g.pass_turn();
  EXPECT_FALSE(g.aim->charging);
  EXPECT_NE(g.model.active, Match::PLAYER);
}

// ---- Refresh ----

TEST_F(Hud, TheQueueIsEmptyWhenFinishedTheCurrentOrderWhileTheComputerThinksElseThePreview) {
  Game& g = battle();
  // Weapon 1 differs from the default 0, so the preview has to use the selected weapon to match.
  g.select_weapon(1);
  g.update_hud();
  EXPECT_EQ(g.queue_entries, g.model.initiative_preview(1));
  EXPECT_EQ(g.hud_state().queue, g.queue_entries);

  g.model.active = Match::CPU;
  // The fallback to weapon 0 checked further down holds only while the computer has no plan, so
  // that is made certain here.
  ASSERT_FALSE(g.cpu.plan());
  g.update_hud();
  EXPECT_EQ(g.queue_entries, g.model.current_order());

  // The computer is still active; only the phase changes, which moves the queue from the current
  // order to a preview.
  g.model.phase = std::string(Match::PHASE_FLIGHT);
  g.update_hud();
  EXPECT_EQ(g.queue_entries, g.model.initiative_preview(0)) << "the computer's weapon without a plan is 0";

  g.model.phase = std::string(Match::PHASE_FINISHED);
  g.update_hud();
  EXPECT_TRUE(g.queue_entries.empty());
}

TEST_F(Hud, TheActionButtonsAreDisabledExactlyWhileThePlayerCannotAct) {
  Game& g = battle();
  const std::vector<engine::BaseButton*> buttons{g.pass_button, g.flip_button, g.move_left, g.move_right,
                                                 g.fire_button};
  // Goes back to unpaused at the end to show that the buttons are enabled again and not merely
  // switched off once.
  for (bool paused : {false, true, false}) {
    SCOPED_TRACE(paused);
    g.paused = paused;
    g.update_hud();
    for (engine::BaseButton* b : buttons) {
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->is_disabled(), paused) << b->name;
    }
    // The pause does not reach the weapon buttons: this one stays enabled in all three passes.
    EXPECT_FALSE(g.weapon_buttons[0]->is_disabled());
  }
  // A lock disables the special's button alone; weapon 1 remains available.
  g.model.actors[Match::PLAYER].ss_lock = 3;
  g.update_hud();
  EXPECT_TRUE(g.weapon_buttons[2]->is_disabled());
  EXPECT_FALSE(g.weapon_buttons[1]->is_disabled());
  EXPECT_NE(g.weapon_buttons[2]->tooltip_text().find("available on the first turn"), std::string::npos);
}

TEST_F(Hud, TheHudStateCarriesTheAimMovementGoldAndRanks) {
  Game& g = battle();
  g.aim->angle = 44.6;
  g.aim->power = 33.0;
  // A quarter of the budget must come out as 0.25: with a budget of 90, 22.5 left gives 22.5 / 90.
  g.model.movement_left = g.model.movement_budget() / 4.0;
  // A debt is shown as 0, while the 75 set at the end passes through unchanged.
  g.model.actors[Match::PLAYER].gold_state.gold = -40;
  const HudState state = g.hud_state();
  EXPECT_DOUBLE_EQ(state.power, 33.0);
  // The state carries both forms of the aim: this whole number for display and the exact 44.6 in
  // aim.
  EXPECT_EQ(state.angle, g.hud->hud_angle(g.model, 44.6, g.aim->weapon));
  EXPECT_DOUBLE_EQ(state.aim, 44.6);
  EXPECT_DOUBLE_EQ(state.movement, 0.25);
  EXPECT_EQ(state.gold, 0);
  // Slot 0 takes the rank from the player's profile; slot 1, the computer, gets a fixed one.
  EXPECT_EQ(state.actor_ranks[0], g.profile->rank());
  EXPECT_EQ(state.actor_ranks[1], classic_ranks::CHICK);
  EXPECT_EQ(state.player_name, g.profile->nickname());
  EXPECT_FALSE(state.moving);
  EXPECT_FALSE(state.paused_cpu);
  EXPECT_EQ(state.drag, g.options->drag_aiming());
  g.model.actors[Match::PLAYER].gold_state.gold = 75;
  EXPECT_EQ(g.hud_state().gold, 75);
}

TEST(HudStateMovement, ABudgetBelowOneCountsAsOne) {
  struct Case {
    double left, budget, ratio;
  };
  // The budget is raised to at least 1 before dividing. So 0 of 0 gives 0 instead of an undefined
  // ratio, and 0.5 of 0.25 gives 0.5 / 1 = 0.5 instead of 2.
  const Case cases[] = {{22.5, 90.0, 0.25}, {90.0, 90.0, 1.0}, {0.0, 90.0, 0.0},
                        {0.0, 0.0, 0.0},    {0.5, 0.0, 0.5},   {0.5, 0.25, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " of " << c.budget);
    const double ratio = HudState::movement_ratio(c.left, c.budget);
    EXPECT_TRUE(std::isfinite(ratio));
    EXPECT_DOUBLE_EQ(ratio, c.ratio);
  }
}

TEST_F(Hud, MovingMeansAMoveKeyHeldOnThePlayersAimTurnEvenBothWays) {
  Game& g = battle();
  // Notes the key state directly and steps no frame, so the player does not walk between the
  // checks.
  const auto hold = [&](int scancode, bool down) { tree_->input().note(key_event(scancode, down)); };
  hold(engine::scancode::A, true);
  EXPECT_TRUE(g.hud_state().moving);
  hold(engine::scancode::D, true);  // as well: the walk cancels out, the bar still shows
  EXPECT_TRUE(g.hud_state().moving);
  // Both keys are still held here, so the false answer can only come from the turn.
  g.model.active = Match::CPU;
  EXPECT_FALSE(g.hud_state().moving);
  g.model.active = Match::PLAYER;
  hold(engine::scancode::A, false);
  hold(engine::scancode::D, false);
  EXPECT_FALSE(g.hud_state().moving);
}

// ---- Building ----

TEST_F(Hud, MouseBlockersCoverTheHeaderTheFooterAndInJewelModeTheJewelPanel) {
  for (const char* mode : {"solo", "jewel"}) {
    SCOPED_TRACE(mode);
    // Each pass starts a new game, so the widgets have to be looked up again.
    battle(Match::PLAYER, mode);
    const bool jewel = std::string(mode) == "jewel";
    for (const auto& [name, box] : {std::pair{"HeaderBlocker", battle_hud_layout::HEADER},
                                    std::pair{"FooterBlocker", battle_hud_layout::FOOTER}}) {
      engine::Control* blocker = widget(name);
      ASSERT_NE(blocker, nullptr) << name;
      EXPECT_EQ(blocker->rect(), box);
      // A stop filter makes the blocker take the click, so it does not go on to the battlefield.
      EXPECT_EQ(blocker->mouse_filter(), engine::MouseFilter::stop);
    }
    engine::Control* panel = widget("JewelPanelBlocker");
    // The panel's blocker must be missing outside jewel mode, where it would cover open
    // battlefield.
    EXPECT_EQ(panel != nullptr, jewel);
    if (panel != nullptr) {
      EXPECT_EQ(panel->rect(), battle_hud_layout::JEWEL_PANEL);
    }
    // A click on the footer's empty stretch stays with the HUD.
    EXPECT_NE(game().gui().control_at({1000.0f, 790.0f}), nullptr);
    EXPECT_EQ(game().gui().control_at({640.0f, 400.0f}), nullptr) << "the battlefield stays open";
  }
}

TEST_F(Hud, ThePowerStripGrowsByEightAndMovesTheSelectorOnPressOrLeftDrag) {
  battle();
  engine::Control* strip = widget("PowerStrip");
  ASSERT_NE(strip, nullptr);
  const engine::Rect2 r = game().hud->strength_rect();
  // Eight pixels are added above and eight below: the top moves up by 8 and the height grows by
  // 16, while the width stays the same.
  EXPECT_EQ(strip->rect(), engine::Rect2(r.position.x, r.position.y - 8.0f, r.size.x, r.size.y + 16.0f));
  // The press lands 4 pixels above the bar itself, inside the added margin, so it is caught only
  // if the strip has grown. The motion that follows counts as a drag because its mask holds the
  // left button.
  tree_->push_input(mouse_button_event(engine::mouse_button::LEFT, {r.position.x + 100.0f, r.position.y - 4.0f}, true,
                                       engine::MOUSE_MASK_LEFT));
  tree_->push_input(mouse_motion_event({r.position.x + 200.0f, r.position.y + 4.0f}, {}, engine::MOUSE_MASK_LEFT));
  // A step of zero time delivers the queued input without advancing the match.
  tree_->step(0.0);
  EXPECT_TRUE(fakes_.log.has("hud.set_selector " + std::to_string(static_cast<int>(r.position.x + 100.0f))));
  EXPECT_TRUE(fakes_.log.has("hud.set_selector " + std::to_string(static_cast<int>(r.position.x + 200.0f))));
}

TEST_F(Hud, TheTextButtonsStandAboveTheFooterOrTheJewelPanel) {
  struct Expected {
    const char* name;
    float x;
    engine::Vec2 size;
  };
  // Each button starts 4 pixels after the one before: 1062 + 40 + 4 = 1106, 1106 + 40 + 4 = 1150,
  // 1150 + 36 + 4 = 1190.
  const Expected row[] = {{"MoveLeft", 1062.0f, {40, 32}}, {"MoveRight", 1106.0f, {40, 32}},
                          {"Flip", 1150.0f, {36, 32}},     {"Fire", 1190.0f, {78, 32}}};
  // Only the height depends on the mode: the jewel row stands 8 pixels higher than the solo one.
  for (const auto& [mode, y] : {std::pair{"solo", 689.6f}, std::pair{"jewel", 681.6f}}) {
    SCOPED_TRACE(mode);
    battle(Match::PLAYER, mode);
    for (const Expected& e : row) {
      engine::Control* button = widget(e.name);
      ASSERT_NE(button, nullptr) << e.name;
      EXPECT_FLOAT_EQ(button->position().x, e.x) << e.name;
      EXPECT_FLOAT_EQ(button->position().y, y) << e.name;
      EXPECT_EQ(button->size(), e.size) << e.name;
      EXPECT_FLOAT_EQ(button->modulate().a, 0.82f);
    }
  }
}

TEST_F(Hud, TheFireButtonChargesWhileHeldAndFiresOnRelease) {
  Game& g = battle();
  // Aims 10 pixels inside the button's corner, taken from its actual position so that the test
  // does not depend on the layout.
  engine::InputEvent press = mouse_button_event(engine::mouse_button::LEFT,
                                                g.fire_button->global_position() + engine::Vec2{10.0f, 10.0f}, true,
                                                engine::MOUSE_MASK_LEFT);
  tree_->push_input(press);
  // Stepped before the release is sent; otherwise both events would be handled together and the
  // charge could not be seen.
  tree_->step(0.0);
  EXPECT_TRUE(g.aim->charging);
  // Copied from the press so that it lands on the same spot, with the button state and the mask
  // cleared.
  engine::InputEvent release = press;
  release.pressed = false;
  release.button_mask = 0;
  tree_->push_input(release);
  tree_->step(0.0);
  EXPECT_FALSE(g.aim->charging);
  EXPECT_EQ(g.model.phase, Match::PHASE_FLIGHT);
}

TEST_F(Hud, WeaponTooltipsNameTheWeaponAndItsDelayInEnglish) {
  Game& g = battle();
  // The expected texts below are English, so the locale is checked first.
  ASSERT_EQ(g.i18n.locale(), "en");
  for (size_t i = 0; i < g.weapon_buttons.size(); ++i) {
    SCOPED_TRACE(i);
    if (i == 2) continue;  // the special's tooltip tells when it is free
    // The expected text is built from the model's own rules, so it follows whichever vehicle was
    // drawn. The delay's fraction is cut off: 12.7 would read 12.
    const WeaponRules rules = g.model.weapon_rules(Match::PLAYER, static_cast<int64_t>(i));
    const std::string expected = g.i18n.text(rules.name) + " · delay " + std::to_string(static_cast<int>(rules.delay));
    EXPECT_EQ(g.weapon_buttons[i]->tooltip_text(), expected);
  }
  EXPECT_EQ(g.pass_button->tooltip_text(), "Passar o turno (F8)") << "the widget translates it when shown";
  EXPECT_EQ(g.options_button->tooltip_text(), "Configuration (ESC / P)");
}

TEST_F(Hud, TheScreenHudLayerSitsUnderTheWidgetsAndPaintsOnlyAMatchWithTerrain) {
  Game& g = battle();
  ASSERT_NE(g.screen_hud, nullptr);
  EXPECT_EQ(g.screen_hud->name, "ScreenHud");
  // Below the default 0, so it is drawn under sibling widgets even though they share a parent.
  EXPECT_EQ(g.screen_hud->z_index(), -1);
  EXPECT_EQ(g.screen_hud->parent(), g.root);
  // Leaving the match must empty the stored widget pointers, since the controls they referred to
  // belong to the match screen.
  g.show_menu();
  EXPECT_EQ(g.screen_hud, nullptr);
  EXPECT_TRUE(g.weapon_buttons.empty());
  EXPECT_EQ(g.fire_button, nullptr);
}

}  // namespace
