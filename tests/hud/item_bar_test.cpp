/*
 * Plays turns against the item bar to check when a press uses an item, queues it or is refused. On
 * the player's turn a press uses the slot at once; on the computer's turn it queues the slot, and
 * on_turn() uses the queued one when the player's turn opens in the aiming phase. sync() brings
 * the buttons, the lock and the queue in line with the match. The main test runs short text
 * scripts of actions and expectations; the others check layout, restyling, an empty loadout and
 * touch commands.
 */
#include "hud/item_bar.hpp"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_fixture.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui/texture_rect.hpp"
#include "hud/battle_hud_layout.hpp"
#include "hud/item_art.hpp"

namespace item_bar_test {
namespace {

// Factor from the layout's native pixels to screen pixels; expected button positions and sizes are
// written in native pixels and multiplied by it.
constexpr float K = static_cast<float>(battle_hud_layout::K);

// The real item art and bar on a main node whose other services are fakes, in a match with the
// default loadout: Dual, Teleport, Power Up, Energy Up 1. Turns are set up by hand and handed
// to the bar as the main node does: `on_turn` at a turn's start, `sync` every frame.
class ItemBar : public GameFixture {
 protected:
  Game& begin() {
    fakes_.real_items = true;
    Game& g = start_battle();
    // The head of the weather queue is fixed because an `ignorance` there would lock the bar, and
    // scripts that expect presses to work would fail.
    g.model.weather.queue.front().type = "force";
    sync();
    return g;
  }

  ::ItemBar& bar() { return dynamic_cast<::ItemBar&>(*game().item_bar); }
  void sync() { bar().sync(game()); }

  void turn(int64_t actor, std::string_view phase = Match::PHASE_AIM) {
    Game& g = game();
    g.model.active = actor;
    g.model.phase = std::string(phase);
    // Cleared before on_turn(), which may use a queued item at once; the bar allows one item a
    // turn.
    g.model.actors[static_cast<size_t>(actor)].turn_item.clear();
    bar().on_turn(g, actor);
  }

  // One step of a script: an action, or with "?" in front an expectation.
  void step(const std::string& line) {
    SCOPED_TRACE(line);
    std::istringstream in(line);
    std::string word;
    in >> word;
    Game& g = game();
    std::vector<int64_t> numbers;
    // Reading stops at the end of the line, so a step may name several slots; without a number,
    // `n` is -1.
    for (int64_t n = 0; in >> n;) numbers.push_back(n);
    const int64_t n = numbers.empty() ? -1 : numbers.front();
    if (word == "cpu") turn(Match::CPU);
    if (word == "player") turn(Match::PLAYER);
    if (word == "player-mines") turn(Match::PLAYER, Match::PHASE_MINES);
    if (word == "aim") g.model.phase = std::string(Match::PHASE_AIM);
    if (word == "flight") g.model.phase = std::string(Match::PHASE_FLIGHT);
    if (word == "finish") g.model.phase = std::string(Match::PHASE_FINISHED);
    if (word == "eclipse") g.model.weather.queue.front().type = "ignorance";
    if (word == "overlay") g.paused = true;
    if (word == "press") bar().press(g, n);
    if (word == "key") bar().key(g, n);
    // An expectation returns before the sync, so a check sees the state the last action left and
    // does not change it.
    if (word.starts_with("?")) return expect(word.substr(1), numbers);
    sync();
  }

  void expect(const std::string& what, const std::vector<int64_t>& n) {
    Game& g = game();
    const auto& items = g.model.actors[Match::PLAYER].items;
    // Buttons stay indexed by loadout slot after an item is used, so slot 1 is still button 1 once
    // it has left the bar.
    const auto button = [this](int64_t slot) -> engine::TextureButton& {
      return *bar().buttons().at(static_cast<size_t>(slot));
    };
    if (what == "queued") {
      EXPECT_EQ(bar().queued(), n.at(0));
    }
    if (what == "used") {
      EXPECT_TRUE(items.at(static_cast<size_t>(n.at(0))).used);
    }
    if (what == "unused") {
      EXPECT_FALSE(items.at(static_cast<size_t>(n.at(0))).used);
    }
    if (what == "shown") {
      // Compares the whole list with its order, so a missing or an extra slot fails.
      EXPECT_EQ(bar().visible_slots(g), n);
    }
    if (what == "greyed") {
      for (const int64_t slot : n) EXPECT_TRUE(button(slot).is_disabled()) << slot;
    }
    if (what == "enabled") {
      for (const int64_t slot : n) EXPECT_FALSE(button(slot).is_disabled()) << slot;
    }
    if (what == "activated") {
      for (const int64_t slot : n) EXPECT_TRUE(button(slot).meta("activated").as_bool()) << slot;
    }
    if (what == "plain") {
      for (const int64_t slot : n) EXPECT_FALSE(button(slot).meta("activated").as_bool()) << slot;
    }
    if (what == "locked") {
      EXPECT_TRUE(bar().lock_rect()->visible());
    }
    if (what == "unlocked") {
      EXPECT_FALSE(bar().lock_rect()->visible());
    }
    // Native x of a slot's button.
    if (what == "at") {
      EXPECT_FLOAT_EQ(button(n.at(0)).position().x, static_cast<float>(n.at(1)) * K);
    }
  }
};

struct Script {
  const char* name;
  std::vector<std::string> steps;
};

// Positions follow the shown items: Dual is 71 px wide plus a gap of 1, so with Teleport gone
// Power Up stands at 501 + 72 = 573, and once Dual is gone the next item starts at 501. A key
// counts along the shown items while a press names the slot: after slot 0 is used, key 0 presses
// slot 1.
TEST_F(ItemBar, ScriptedTurnsQueueUseGreyAndLockTheItems) {
  const Script scripts[] = {
      {"the computer's turn queues, a second press clears, another moves the queue; it is used at the "
       "player's next turn and leaves the bar",
       {"cpu", "press 0", "?queued 0", "?activated 0", "press 0", "?queued -1", "?plain 0", "press 0", "press 1",
        "?queued 1", "?activated 1", "?plain 0", "player", "?used 1", "?unused 0", "?queued -1", "?shown 0 2 3",
        "?at 0 501", "?at 2 573", "?greyed 0 2 3", "?activated 1"}},
      {"after a use every other item is greyed and refuses presses until the player's next turn",
       {"player", "press 2", "?used 2", "?greyed 0 1 3", "press 0", "?unused 0", "flight", "press 0", "?queued -1",
        "cpu", "press 1", "?queued -1", "?greyed 0 1 3", "player", "?enabled 0 1 3", "press 0", "?used 0"}},
      {"the eclipse shows the lock, drops the queue and refuses clicks, keys and touch presses",
       {"cpu", "?unlocked", "press 1", "?queued 1", "eclipse", "?locked", "?queued -1", "?greyed 0 1 2 3", "press 1",
        "key 0", "?queued -1", "player", "?unused 1", "press 1", "key 0", "?unused 0", "?unused 1"}},
      {"a turn that opens with the mine phase queues the choice again for the following turn",
       {"cpu", "press 3", "player-mines", "?unused 3", "?queued 3", "cpu", "player", "?used 3", "?queued -1"}},
      {"after slot 0 is used, F1 presses Teleport and the bar starts with it",
       {"player", "key 0", "?used 0", "?shown 1 2 3", "?at 1 501", "cpu", "player", "key 0", "?used 1",
        "?shown 2 3", "?at 2 501"}},
      {"a finished match disables every button", {"player", "finish", "?greyed 0 1 2 3", "press 0", "?unused 0"}},
      {"a press while an overlay is open is ignored, also for queuing",
       {"overlay", "cpu", "press 0", "?queued -1", "player", "press 1", "key 1", "?unused 1", "?queued -1"}},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    begin();
    for (const std::string& line : script.steps) step(line);
    // Drops the whole game, so used items, weather and the queue do not reach the next script.
    tree_.reset();
  }
}

TEST_F(ItemBar, ButtonsAreSizedByTheirSlotsAndNameTheirKeyAndDelay) {
  Game& g = begin();
  const auto& buttons = bar().buttons();
  ASSERT_EQ(buttons.size(), 4u);
  // Dual fills two slots and Power Up one: 35 + 1 + 35 = 71.
  EXPECT_EQ(buttons[0]->size(), engine::Vec2(71.0f, 31.0f) * K);
  EXPECT_EQ(buttons[2]->size(), engine::Vec2(35.0f, 31.0f) * K);
  EXPECT_FLOAT_EQ(buttons[0]->position().y, 2.0f * K);
  EXPECT_EQ(buttons[1]->tooltip_text(), "Teleport · delay 13 (F2)");
  EXPECT_EQ(buttons[1]->focus_mode(), engine::FocusMode::none);
  // The lock covers the whole bar above the buttons and keeps the pointer from them.
  engine::TextureRect& lock = *bar().lock_rect();
  const engine::Rect2 covered = lock.rect();
  // Divided by 1.6 these are x 500, y 1, width 217 and height 38.
  const float expected[] = {800.0f, 1.6f, 347.2f, 60.8f};
  const float got[] = {covered.position.x, covered.position.y, covered.size.x, covered.size.y};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1e-3f);
  EXPECT_EQ(lock.mouse_filter(), engine::MouseFilter::stop);
  const auto& siblings = g.root->children();
  // A later child lies above an earlier one, so the lock has to come after the buttons in this
  // list. A node that is not found gives the list's size.
  const auto index_of = [&siblings](const engine::Node* node) {
    for (size_t i = 0; i < siblings.size(); ++i) {
      if (siblings[i].get() == node) return i;
    }
    return siblings.size();
  };
  for (const engine::TextureButton* button : buttons) {
    EXPECT_LT(index_of(button), index_of(&lock));
    // The point tested is the button's lower right corner moved in by 1 px; growing the lock by
    // 0.01 absorbs float rounding.
    EXPECT_TRUE(lock.rect().grow(0.01f).has_point(button->rect().end() - engine::Vec2{1.0f, 1.0f}));
  }
  EXPECT_EQ(lock.tooltip_text(), "Eclipse: itens travados") << "every match runs the native climate";
  // Outside the native climate the same lock carries another name, and the text changes at the
  // next sync.
  g.model.weather.is_native = false;
  sync();
  EXPECT_EQ(lock.tooltip_text(), "Ignorância: itens travados");
}

// Counts the restyles the bar asks of the real art.
class CountingArt final : public ItemArtService {
 public:
  std::string button_file(std::string_view id) const override { return art.button_file(id); }
  int64_t button_width(std::string_view id) const override { return art.button_width(id); }
  engine::TextureFace region(std::string_view name, engine::Rect2 source) const override {
    return art.region(name, source);
  }
  engine::TextureFace button_frame(std::string_view id, int64_t frame) const override {
    return art.button_frame(id, frame);
  }
  engine::TextureFace battle_frame(std::string_view id, int64_t frame) const override {
    return art.battle_frame(id, frame);
  }
  void style_button(engine::BaseButton& button, std::string_view id, bool activated, bool native) const override {
    // Counted before forwarding; `styled` is mutable because the service declares this method
    // const.
    ++styled;
    art.style_button(button, id, activated, native);
  }
  void react(const MatchEvent& event, Sound* sound) override { art.react(event, sound); }
  void tick(double seconds) override { art.tick(seconds); }
  void clear() override { art.clear(); }
  void draw_using(engine::Canvas& view, const MobileSpriteService& sprite, const engine::Dict& motion, double facing,
                  engine::Vec2 offset) override {
    art.draw_using(view, sprite, motion, facing, offset);
  }
  void draw_beacon(engine::Canvas& view, const ShellState& shell, engine::Vec2 offset) override {
    art.draw_beacon(view, shell, offset);
  }
  void draw_flames(engine::Canvas& view, engine::Vec2 offset) override { art.draw_flames(view, offset); }

  ItemArt art{1};
  mutable int styled = 0;
};

TEST_F(ItemBar, SyncRestylesAButtonOnlyWhenItsQueuedStateChanges) {
  Game& g = begin();
  CountingArt art;
  ::ItemBar own(art);
  // This is a second bar on the counting art. The game's own bar uses its own art, so its restyles
  // are not counted.
  own.build(g, *g.root);
  EXPECT_EQ(art.styled, 4) << "each button once, unselected";
  for (int i = 0; i < 3; ++i) own.sync(g);
  EXPECT_EQ(art.styled, 4);
  // On the computer's turn a press queues instead of using. Queuing slot 1 costs one restyle over
  // the press and two syncs, 4 + 1 = 5; clearing it costs the sixth.
  g.model.active = Match::CPU;
  own.press(g, 1);
  own.sync(g);
  own.sync(g);
  EXPECT_EQ(art.styled, 5);
  own.press(g, 1);
  own.sync(g);
  EXPECT_EQ(art.styled, 6);
}

TEST_F(ItemBar, APlayerWithoutItemsHasOnlyTheLock) {
  fakes_.real_items = true;
  Game& g = start();
  // The loadout is emptied before start_match(), so the bar is built without buttons.
  g.options->items.clear();
  g.show_menu();
  g.match_seed = 11;
  g.opening = Match::PLAYER;
  g.start_match();
  EXPECT_TRUE(bar().buttons().empty());
  g.model.weather.queue.front().type = "ignorance";
  sync();
  EXPECT_TRUE(bar().lock_rect()->visible());
  // There is no slot 0 here; a press or a key for it must leave the queue at -1.
  bar().press(g, 0);
  bar().key(g, 0);
  EXPECT_EQ(bar().queued(), -1);
}

TEST_F(ItemBar, OnTheSimulatedAndroidPlatformTheTouchCommandPressesTheBar) {
  fakes_.real_items = true;
  Game& g = start({}, true);
  g.show_menu();
  g.match_seed = 11;
  g.opening = Match::PLAYER;
  g.start_match();
  // Keeps the eclipse lock out, which would refuse touch presses as well.
  g.model.weather.queue.front().type = "force";
  g.model.active = Match::CPU;
  g.apply_touch_command({"item_1", {}});
  EXPECT_EQ(bar().queued(), 1) << "off the player's turn the touch press queues";
  g.model.active = Match::PLAYER;
  // The queued slot 1 is used here and takes up the turn's one item, so the touch on slot 2 below
  // changes nothing.
  bar().on_turn(g, Match::PLAYER);
  EXPECT_TRUE(g.model.actors[Match::PLAYER].items[1].used);
  g.apply_touch_command({"item_2", {}});
  EXPECT_FALSE(g.model.actors[Match::PLAYER].items[2].used) << "one item a turn";
}

}  // namespace

}  // namespace item_bar_test
