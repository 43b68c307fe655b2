// The Android platform layer on the simulated platform: fitting, the matte, suspension and the
// resume card, the back button on every screen, touch commands and the frame loop's stops.
#include "app/game.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_fixture.hpp"
#include "app/platform_layout.hpp"
#include "engine/gui/button.hpp"
#include "engine/gui/dialog.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "input_events.hpp"
#include "screens/paint_layer.hpp"

namespace {

namespace fs = std::filesystem;
using engine::OsNotice;
using engine::Rect2;
using engine::Vec2;

// Fixture for the Android layer. Its helpers run from whole to part: device() boots the simulated
// phone, battle() goes on from there into a match, back() sends a spaced back request, and the
// finders dig widgets out of the node tree. Tests change the simulated OS through os_ and then
// read the state of the game, usually after a frame().
class Platform : public GameFixture {
 protected:
  // The simulated device with a 2400 x 1080 screen, started on the lobby.
  Game& device(Vec2 view = {2400.0f, 1080.0f}) {
    // The view size is stored before start(), so the game boots with it. The second argument of
    // start() turns the Android layer on; the desktop test calls start() without it and gets
    // android_enabled() false.
    device_view = view;
    Game& g = start({}, true);
    // Pins the clock at a known 10 s on each call, so a loop that calls device() again begins each
    // case at the same time; back() then counts on from here.
    os_->set_simulated_ticks_msec(10'000);
    return g;
  }

  // A match on the default map where the player acts first.
  Game& battle() {
    // Seed and opening side are set before start_match(), which begins the match with them. Checks
    // that need the player's turn, such as can_act, pass or flip, depend on the opening being
    // PLAYER.
    Game& g = device();
    g.show_menu();
    g.match_seed = 11;
    g.opening = Match::PLAYER;
    g.start_match();
    return g;
  }

  // The next back request, late enough for the gate.
  void back() {
    // A step of 1000 ms is well over the 300 ms at which a second request counts again, so
    // consecutive back() calls are handled one by one. The gate itself is tested with
    // handle_back() and hand-set times.
    os_->set_simulated_ticks_msec(os_->ticks_msec() + 1000);
    game().handle_back();
  }

  // Checks scale and origin of the presentation, the map from canvas to view pixels: view = canvas
  // * scale + origin. The last check is exact, because the game node must carry this same
  // transform, or drawing and touch conversion would disagree.
  void expect_fit(float scale, Vec2 origin) {
    const Game& g = game();
    EXPECT_NEAR(g.presentation_scale(), scale, 1e-5f);
    EXPECT_NEAR(g.presentation.tx, origin.x, 1e-3f);
    EXPECT_NEAR(g.presentation.ty, origin.y, 1e-3f);
    EXPECT_EQ(g.transform(), g.presentation);
  }

  // Depth-first search that tests the node itself before its children and returns the first button
  // whose text matches exactly, or nullptr. The pointer belongs to the tree, so don't keep it once
  // the card holding the button is closed.
  static engine::Button* find_button(engine::Node& node, std::string_view text) {
    if (auto* button = dynamic_cast<engine::Button*>(&node); button != nullptr && button->text() == text) return button;
    for (const auto& child : node.children()) {
      if (engine::Button* found = find_button(*child, text)) return found;
    }
    return nullptr;
  }

  // The same search for labels. A nullptr result is also used as a positive check, that a notice
  // is not shown.
  static engine::Label* find_label(engine::Node& node, std::string_view text) {
    if (auto* label = dynamic_cast<engine::Label*>(&node); label != nullptr && label->text() == text) return label;
    for (const auto& child : node.children()) {
      if (engine::Label* found = find_label(*child, text)) return found;
    }
    return nullptr;
  }
};

// ---- Fitting and the matte ----

TEST_F(Platform, AWideScreenFitsTheCanvasBetweenBarsAndRefitsAroundTheKeyboard) {
  // The canvas is 1280 x 800 and the tighter side decides: min(2400 / 1280, 1080 / 800) = 1.35.
  // The canvas then takes 1280 * 1.35 = 1728 pixels of the width, and half of the remaining 672
  // gives the left bar of 336.
  Game& g = device();
  expect_fit(1.35f, {336.0f, 0.0f});
  EXPECT_EQ(g.platform_safe, Rect2(0, 0, 2400, 1080));
  // Android defines one dp as one pixel at 160 dpi, hence 320 / 160 = 2.
  EXPECT_FLOAT_EQ(g.platform_pixels_per_dp, 2.0f);  // the simulated screen has 320 dpi
  ASSERT_NE(g.platform_matte, nullptr);

  // The keyboard takes 600 of 1080 pixels and leaves 480, so the scale is 480 / 800 = 0.6. The
  // canvas is then 768 wide and starts at (2400 - 768) / 2 = 816. The checks come after a frame(),
  // in which the game picks up the new height.
  os_->set_virtual_keyboard_height(600);
  frame();
  EXPECT_EQ(g.keyboard_height, 600);
  EXPECT_EQ(g.platform_safe, Rect2(0, 0, 2400, 480));
  expect_fit(0.6f, {816.0f, 0.0f});
  os_->set_virtual_keyboard_height(0);
  frame();
  expect_fit(1.35f, {336.0f, 0.0f});

  // Turned to portrait: the size notice refits.
  resize_device({1080.0f, 2400.0f});
  // Now the width is the tighter side: 1080 / 1280 = 0.84375. The canvas becomes 675 pixels high,
  // which leaves (2400 - 675) / 2 = 862.5 above it.
  expect_fit(1080.0f / 1280.0f, {0.0f, (2400.0f - 800.0f * 1080.0f / 1280.0f) / 2.0f});
}

TEST_F(Platform, NoSafeAreaOrNoWindowUsesTheWholeViewAndATallKeyboardTheIdentity) {
  Game& g = device();
  // An empty safe area counts as none given, so the fit falls back to the whole view instead of
  // dividing up a rectangle without size.
  os_->set_safe_area(Rect2(0, 0, 0, 0));
  g.fit_platform();
  expect_fit(1.35f, {336.0f, 0.0f});
  // The safe area is 2000 wide and starts at 200. Height still decides the scale, and the slack of
  // 2000 - 1728 = 272 is halved to 136. The origin 200 + 136 = 336 equals the one without insets
  // because 200 pixels are cut from both sides.
  os_->set_safe_area(Rect2(200, 0, 2000, 1080));
  g.fit_platform();
  expect_fit(1.35f, {200.0f + (2000.0f - 1728.0f) / 2.0f, 0.0f});
  os_->set_window_size({0.0f, 0.0f});  // the view itself stays 2400 x 1080
  expect_fit(1.35f, {336.0f, 0.0f});
  os_->set_window_size({2400.0f, 1080.0f});
  // A keyboard taller than the 1080 pixel view leaves no height to fit into, so there is no usable
  // scale. The transform must then be the identity, not a zero or negative scale that could not be
  // inverted for touches.
  os_->set_virtual_keyboard_height(5000);
  frame();
  EXPECT_EQ(g.transform(), engine::Transform2D{});
}

TEST_F(Platform, TheMatteCoversAllAroundTheCanvasExceptInTheShop) {
  Game& g = device();
  frame();
  // Picks the matte's rectangles out of the recorded draw commands by node id and colour. They are
  // drawn under the presentation transform, so their coordinates are canvas units, not view
  // pixels.
  std::vector<Rect2> bars;
  for (const engine::DrawCommand& c : recording_->commands()) {
    if (c.node == g.platform_matte->instance_id() && c.color == Game::MATTE_COLOR) {
      bars.push_back(c.target);
      EXPECT_EQ(c.transform, g.presentation);
    }
  }
  // Order counts in this comparison: left, right, top, bottom. Left and right run the full height
  // from -32768 to 32768, while top and bottom span just the canvas width 0 to 1280, so the four
  // don't overlap and leave exactly the 1280 x 800 canvas open.
  EXPECT_EQ(bars, (std::vector<Rect2>{{-32768, -32768, 32768, 65536},
                                      {1280, -32768, 32768, 65536},
                                      {0, -32768, 1280, 32768},
                                      {0, 800, 1280, 32768}}));
  // In the shop the check is stricter than missing bars: the matte node may not issue a single
  // draw command, whatever its colour.
  g.show_shop();
  frame();
  for (const engine::DrawCommand& c : recording_->commands()) EXPECT_NE(c.node, g.platform_matte->instance_id());
}

TEST_F(Platform, TheDesktopKeepsTheIdentityAndNoMatte) {
  Game& g = start();
  EXPECT_FALSE(g.android_enabled());
  // Calling the fit directly shows that it does nothing without the Android layer, and the pause
  // notice below likewise must not block the game.
  g.fit_platform();
  EXPECT_EQ(g.transform(), engine::Transform2D{});
  EXPECT_EQ(g.platform_matte, nullptr);
  os_->notify(OsNotice::paused);
  EXPECT_FALSE(g.lifecycle.is_blocked());
}

// ---- Suspension and the resume card ----

TEST_F(Platform, EachSuspensionSavesBothFilesAndTheCardWaitsForItsButton) {
  Game& g = device();
  // Both paths are copied up front, so the files can be removed and looked for independently of
  // what the game does later.
  const fs::path profile = g.profile->path();
  const fs::path options = g.options->path();
  os_->notify(OsNotice::paused);
  EXPECT_TRUE(g.lifecycle.suspended);
  EXPECT_TRUE(g.sound->suspended());
  EXPECT_TRUE(fs::exists(profile));
  EXPECT_TRUE(fs::exists(options));
  // Twice in a row (pause, then focus loss): both saved again.
  fs::remove(profile);
  // With both files deleted, their existence after the next notice proves a second write;
  // otherwise the files from the first pause would satisfy the check.
  fs::remove(options);
  os_->notify(OsNotice::focus_out);
  EXPECT_TRUE(fs::exists(profile));
  EXPECT_TRUE(fs::exists(options));
  EXPECT_FALSE(g.platform_save_failed);

  // Confirming has an effect only once a return notice has moved the state from suspended to
  // awaiting_resume. Here the app is still away, so the call must leave the suspension in place
  // and create no card.
  g.confirm_platform_resume();  // still away: nothing changes
  EXPECT_TRUE(g.lifecycle.suspended);
  EXPECT_EQ(g.resume_card(), nullptr);
  os_->notify(OsNotice::resumed);
  os_->notify(OsNotice::focus_in);  // both notices may come
  ASSERT_NE(g.resume_card(), nullptr);
  EXPECT_EQ(g.resume_card()->name, Game::RESUME_CARD);
  EXPECT_EQ(g.resume_card()->rect(), Rect2(0, 0, 1280, 800));
  EXPECT_EQ(find_label(*g.resume_card(), "Não foi possível salvar o progresso."), nullptr);
  EXPECT_FALSE(g.player_can_act());

  // The card is meant to be left through its button alone. A back request is spaced past the gate,
  // so it is not dropped for being early, and the state must still be awaiting_resume after a full
  // frame.
  back();  // back never confirms
  frame();
  EXPECT_TRUE(g.lifecycle.awaiting_resume);
  ASSERT_NE(g.resume_card(), nullptr);
  engine::Button* resume = find_button(*g.resume_card(), "Retomar");
  ASSERT_NE(resume, nullptr);
  // Canvas coordinates: 440 + 400 / 2 = 640 is the middle of the 1280 wide canvas.
  EXPECT_EQ(resume->rect(), Rect2(440, 320, 400, 96));
  // Calls the button's handler directly, without going through input. One press must do three
  // things: unblock the lifecycle, remove the card and let the sound run again.
  resume->on_pressed();
  EXPECT_FALSE(g.lifecycle.is_blocked());
  EXPECT_EQ(g.resume_card(), nullptr);
  EXPECT_FALSE(g.sound->suspended());
}

TEST_F(Platform, AFailedProfileSaveStillSavesTheOptionsAndTheCardSaysSo) {
  Game& g = device();
  const fs::path profile = g.profile->path();
  const fs::path options = g.options->path();
  fs::remove(profile);
  fs::remove(options);
  // The injected fault hits the next write that opens a file. Since the options file does appear
  // below, the fault is used up by the first write, and so the test also fixes the order: profile
  // first, then options, with no early return on failure.
  engine::files::inject_write_fault(engine::files::WriteFault::open);  // the profile's write
  os_->notify(OsNotice::paused);
  EXPECT_FALSE(fs::exists(profile));
  EXPECT_TRUE(fs::exists(options));
  EXPECT_TRUE(g.platform_save_failed);
  os_->notify(OsNotice::resumed);
  ASSERT_NE(g.resume_card(), nullptr);
  engine::Label* notice = find_label(*g.resume_card(), "Não foi possível salvar o progresso.");
  ASSERT_NE(notice, nullptr);
  // Centred like the button, 340 + 600 / 2 = 640, and below it: the button ends at 320 + 96 = 416
  // and the notice starts at 440.
  EXPECT_EQ(notice->rect(), Rect2(340, 440, 600, 60));
  // A later suspension that saves clears the notice.
  os_->notify(OsNotice::paused);
  // The fault is spent, so this save succeeds. The flag describes the latest suspension and is not
  // kept from an earlier one.
  EXPECT_FALSE(g.platform_save_failed);
}

// ---- The back button ----

TEST_F(Platform, BackRequestsCloserThanTheGateCountOnce) {
  Game& g = device();
  // The first request is handled at 1000 and opens the confirmation. The one at 1200 is 200 ms
  // later and is dropped, so the window stays open. A dropped request doesn't restart the gate: at
  // 1300 only 100 ms have passed since it, yet the request counts and closes the window.
  os_->set_simulated_ticks_msec(1000);
  g.handle_back();
  EXPECT_TRUE(g.exit_confirm_open());
  os_->set_simulated_ticks_msec(1200);
  g.handle_back();
  EXPECT_TRUE(g.exit_confirm_open());
  os_->set_simulated_ticks_msec(1300);  // 300 ms after the end of the first handling
  g.handle_back();
  EXPECT_FALSE(g.exit_confirm_open());
}

// One row of the back table. setup brings a freshly started game from the lobby to the state under
// test, then one back request is sent, and check looks at the result. The name appears in the
// failure trace.
struct BackCase {
  const char* name;
  std::function<void(Game&, FakeServices&)> setup;
  std::function<void(Game&, FakeServices&, engine::Os&)> check;
};

// Built once on first use. The lambdas capture nothing and get the game and the fakes as
// arguments, so the same table works for a new game in each case.
const std::vector<BackCase>& back_cases() {
  static const std::vector<BackCase> cases = {
      {"shop_purchase_dialog_first",
       [](Game& g, FakeServices&) {
         // Both shop windows are open at once to test the priority: one request closes the
         // purchase dialog and leaves the attributes for the next one. The shop object is fetched
         // after show_shop(), through a cast from the interface to the fake.
         g.show_shop();
         auto* shop = dynamic_cast<FakeAvatarShop*>(g.shop);
         shop->buy_open = true;
         shop->attributes_open = true;
       },
       [](Game& g, FakeServices& f, engine::Os&) {
         EXPECT_EQ(g.screen, "shop");
         EXPECT_TRUE(f.log.has("shop.close_buy"));
         EXPECT_FALSE(f.log.has("shop.close_attributes"));
       }},
      {"shop_attributes_next",
       [](Game& g, FakeServices&) {
         g.show_shop();
         dynamic_cast<FakeAvatarShop*>(g.shop)->attributes_open = true;
       },
       [](Game& g, FakeServices& f, engine::Os&) {
         EXPECT_EQ(g.screen, "shop");
         EXPECT_TRUE(f.log.has("shop.close_attributes"));
       }},
      {"shop_else_leaves_to_where_it_came_from",
       [](Game& g, FakeServices&) {
         // Visiting the room first gives the shop a place to return to that differs from the
         // lobby, where the device starts.
         g.show_menu();
         g.show_shop();
       },
       [](Game& g, FakeServices&, engine::Os&) { EXPECT_EQ(g.screen, "menu"); }},
      {"loading_back_to_the_room_forgetting_the_choice",
       [](Game& g, FakeServices&) {
         g.show_menu();
         g.begin_loading();
       },
       [](Game& g, FakeServices&, engine::Os&) {
         // Leaving the loading screen has to drop the whole choice: context, both indices back to
         // -1, and spawns. If any of it stayed, a later tick might carry on with a match nobody is
         // waiting for.
         EXPECT_EQ(g.screen, "menu");
         EXPECT_FALSE(g.loading_context.has_value());
         EXPECT_EQ(g.loading_player, -1);
         EXPECT_EQ(g.loading_cpu, -1);
         EXPECT_TRUE(g.loading_spawns.empty());
         g.process(6.0);  // longer than the hold: no match starts
         EXPECT_EQ(g.screen, "menu");
       }},
      {"room_popup_first",
       [](Game& g, FakeServices& f) {
         g.show_menu();
         f.menu->popup = true;
       },
       [](Game& g, FakeServices& f, engine::Os&) {
         EXPECT_EQ(g.screen, "menu");
         EXPECT_TRUE(f.log.has("menu.cancel_popup"));
       }},
      {"room_else_the_lobby", [](Game& g, FakeServices&) { g.show_menu(); },
       [](Game& g, FakeServices&, engine::Os&) { EXPECT_EQ(g.screen, "lobby"); }},
      {"match_pauses",
       [](Game& g, FakeServices&) {
         g.show_menu();
         g.opening = Match::PLAYER;
         g.start_match();
       },
       [](Game& g, FakeServices& f, engine::Os&) {
         EXPECT_EQ(g.screen, "match");
         EXPECT_EQ(f.overlay->kind(), "options");
       }},
      {"result_window_to_the_room",
       [](Game& g, FakeServices& f) {
         g.show_menu();
         g.start_match();
         // The result window is an overlay too, but back must not merely close it and leave a
         // finished match on screen; it goes to the room.
         f.overlay->open("result");
       },
       [](Game& g, FakeServices&, engine::Os&) { EXPECT_EQ(g.screen, "menu"); }},
      {"other_overlay_closes",
       [](Game& g, FakeServices& f) {
         g.show_menu();
         f.overlay->open("help");
       },
       [](Game& g, FakeServices& f, engine::Os&) {
         EXPECT_EQ(g.screen, "menu");
         EXPECT_FALSE(f.overlay->is_open());
       }},
      {"lobby_asks_before_exiting", [](Game&, FakeServices&) {},
       [](Game& g, FakeServices&, engine::Os& os) {
         // An ASSERT, because the next line dereferences the confirmation. The request may only
         // ask; quitting needs the OK button.
         ASSERT_TRUE(g.exit_confirm_open());
         EXPECT_EQ(g.exit_confirm()->name, Game::EXIT_CONFIRM);
         EXPECT_FALSE(os.quit_requested());
       }},
      {"focused_text_field_only_hides_the_keyboard",
       [](Game& g, FakeServices& f) {
         g.show_menu();
         f.menu->popup = true;
         // The popup is open as well, to show that the focused field comes first: the request
         // drops the focus and hides the keyboard once, and the popup stays for the next request.
         f.menu->nickname_input->grab_focus();
       },
       [](Game& g, FakeServices& f, engine::Os& os) {
         EXPECT_EQ(g.gui().focus_owner(), nullptr);
         EXPECT_EQ(os.keyboard_hide_count(), 1);
         EXPECT_TRUE(f.menu->popup);
         EXPECT_EQ(g.screen, "menu");
       }},
  };
  return cases;
}

TEST_F(Platform, BackDoesOneThingPerScreen) {
  for (const BackCase& c : back_cases()) {
    SCOPED_TRACE(c.name);
    Game& g = device();
    c.setup(g, fakes_);
    // The log is cleared after the setup, so has() and its negation speak about the back request
    // alone and not about calls the setup made.
    fakes_.log.clear();
    back();
    c.check(g, fakes_, *os_);
  }
}

TEST_F(Platform, TheExitConfirmationQuitsWithZeroOrCloses) {
  Game& g = device();
  back();
  ASSERT_TRUE(g.exit_confirm_open());
  ASSERT_NE(g.exit_confirm()->cancel_button(), nullptr);
  EXPECT_EQ(g.exit_confirm()->cancel_button()->text(), "Cancelar");
  EXPECT_EQ(g.exit_confirm()->ok_button().text(), "OK");
  // Centred on the screen, although the canvas under it is scaled and shifted.
  const engine::Dialog& dialog = *g.exit_confirm();
  // The dialog's middle is taken through its global transform into view pixels. Half of 2400 x
  // 1080 is (1200, 540).
  const Vec2 centre = dialog.global_transform().xform(dialog.size() * 0.5f);
  EXPECT_NEAR(centre.x, 1200.0f, 0.5f);
  EXPECT_NEAR(centre.y, 540.0f, 0.5f);
  g.exit_confirm()->cancel_button()->on_pressed();
  EXPECT_FALSE(g.exit_confirm_open());
  EXPECT_FALSE(os_->quit_requested());
  back();
  back();  // a second request closes the open confirmation
  EXPECT_FALSE(g.exit_confirm_open());
  back();
  g.exit_confirm()->ok_button().on_pressed();
  EXPECT_TRUE(os_->quit_requested());
  EXPECT_EQ(os_->exit_code(), 0);
}

// ---- Touch commands ----

Rect2 region(const Game& g, std::string_view name) {
  // Regions depend on the state of the game, so the list is asked for anew on each call; a weapon
  // or item slot is found only while its row is open.
  for (const auto& [key, rect] : g.touch_regions()) {
    if (key == name) return rect;
  }
  // The fatal ASSERT macros need a void function, so a missing name is recorded as a failure and
  // an empty rectangle is returned; the test goes on.
  ADD_FAILURE() << "no region " << name;
  return {};
}

TEST_F(Platform, TouchRegionsAreTheDpLayoutInViewPixels) {
  // With 2 pixels per dp, a 96 pixel button is 48 dp. The regions are placed from the edges of the
  // view, not of the canvas, so the bar of 336 pixels doesn't shift them and buttons may lie on
  // the matte.
  Game& g = battle();
  EXPECT_EQ(region(g, "move_left"), Rect2(16, 96, 96, 96));
  EXPECT_EQ(region(g, "camera"), Rect2(2400 - 432, 200, 96, 96));
  EXPECT_EQ(region(g, "charge"), Rect2(2400 - 216, 1080 - 200, 192, 96));
  EXPECT_EQ(g.touch_regions().size(), 11u);
  g.touch_selector = "item";
  // The open item row adds its six slots to the 11 standing regions.
  EXPECT_EQ(g.touch_regions().size(), 17u);
  EXPECT_EQ(region(g, "item_5"), Rect2(16 + 520, 304, 96, 96));
  const TouchContext context = g.touch_context();
  EXPECT_TRUE(context.can_act);
  EXPECT_FALSE(context.overlay);
  EXPECT_FLOAT_EQ(context.pixels_per_dp, 2.0f);
  // The battlefield window under the header, scaled and shifted with the canvas.
  EXPECT_NEAR(context.world_rect.position.x, 336.0f, 1e-3f);
  // The header is 64 canvas units high, so the battlefield starts at 64 * 1.35 = 86.4 view pixels.
  EXPECT_NEAR(context.world_rect.position.y, 64.0f * 1.35f, 1e-3f);
  EXPECT_NEAR(context.world_rect.size.x, 1728.0f, 1e-3f);
  EXPECT_TRUE(context.blocked_rects.empty());
  g.model.mode = "jewel";
  // Jewel mode blocks one rectangle of the battlefield, starting at canvas x 1064: 336 + 1436.4 =
  // 1772.4 in the view.
  ASSERT_EQ(g.touch_context().blocked_rects.size(), 1u);
  EXPECT_NEAR(g.touch_context().blocked_rects[0].position.x, 336.0f + 1064.0f * 1.35f, 1e-2f);
}

// One row of the command table. setup may be nullptr for commands that need no preparation, so the
// loop must test it before the call; calling an empty std::function throws.
struct CommandCase {
  const char* name;
  TouchCommand command;
  std::function<void(Game&)> setup;
  std::function<void(Game&, FakeServices&)> check;
};

// A view point of canvas point p under the presentation 1.35 x + (336, 0).
Vec2 view(Vec2 p) { return {336.0f + p.x * 1.35f, p.y * 1.35f}; }

const std::vector<CommandCase>& command_cases() {
  static const std::vector<CommandCase> cases = {
      {"move", {"move", 1}, nullptr, [](Game& g, FakeServices&) { EXPECT_EQ(g.touch_move, 1); }},
      {"aim", {"aim", -1}, nullptr, [](Game& g, FakeServices&) { EXPECT_EQ(g.touch_aim, -1); }},
      {"charge_begin_clears_both_directions", {"charge_begin", {}},
       [](Game& g) {
         g.touch_move = 1;
         g.touch_aim = -1;
       },
       [](Game& g, FakeServices& f) {
         EXPECT_EQ(g.touch_move, 0);
         EXPECT_EQ(g.touch_aim, 0);
         EXPECT_EQ(f.aim->charge_begins, 1);
       }},
      {"charge_end", {"charge_end", {}}, nullptr,
       [](Game&, FakeServices& f) { EXPECT_EQ(f.aim->charge_releases, 1); }},
      {"charge_cancel", {"charge_cancel", {}}, [](Game& g) { g.aim->charging = true; },
       [](Game& g, FakeServices& f) {
         // Cancelling ends the charge without a release, which is what separates it from
         // charge_end.
         EXPECT_FALSE(g.aim->charging);
         EXPECT_EQ(f.aim->charge_releases, 0);
       }},
      {"drag_cancel_ends_the_drag_too", {"drag_cancel", {}},
       [](Game& g) {
         g.aim->charging = true;
         g.aim->drag_aiming = true;
       },
       [](Game& g, FakeServices&) {
         EXPECT_FALSE(g.aim->charging);
         EXPECT_FALSE(g.aim->drag_aiming);
       }},
      {"drag_begin_in_canvas_pixels", {"drag_begin", static_cast<double>(view({100, 0}).x)},
       [](Game& g) { g.touch_move = -1; },
       [](Game& g, FakeServices& f) {
         EXPECT_EQ(g.touch_move, 0);
         // The command carries view x 336 + 100 * 1.35 = 471, and the aim must receive canvas x
         // 100.
         EXPECT_NEAR(f.aim->drag_x, 100.0, 1e-3);
       }},
      {"drag_update_in_canvas_pixels", {"drag_update", Vec2(view({110, 0}).x, 13.5f)}, nullptr,
       [](Game&, FakeServices& f) {
         // The two parts convert differently. The position loses the offset and the scale, (484.5
         // - 336) / 1.35 = 110, while the relative movement is a distance and is only divided:
         // 13.5 / 1.35 = 10.
         EXPECT_NEAR(f.aim->drag_x, 110.0, 1e-3);
         EXPECT_NEAR(f.aim->drag_relative, 10.0, 1e-4);
       }},
      {"drag_end", {"drag_end", {}}, nullptr,
       [](Game&, FakeServices& f) { EXPECT_TRUE(f.log.has("aim.release_drag")); }},
      {"pause", {"pause", {}}, nullptr, [](Game&, FakeServices& f) { EXPECT_EQ(f.overlay->kind(), "options"); }},
      {"flip", {"flip", {}}, nullptr,
       [](Game& g, FakeServices&) { EXPECT_EQ(g.model.actors[Match::PLAYER].facing, -1); }},
      {"pass", {"pass", {}}, nullptr, [](Game& g, FakeServices&) { EXPECT_NE(g.model.active, Match::PLAYER); }},
      {"weapon_1_selects_and_closes_the_row", {"weapon_1", {}}, [](Game& g) { g.touch_selector = "weapon"; },
       [](Game& g, FakeServices&) {
         EXPECT_EQ(g.aim->weapon, 1);
         EXPECT_EQ(g.touch_selector, "");
       }},
      {"camera_on", {"camera", {}}, nullptr, [](Game& g, FakeServices&) { EXPECT_TRUE(g.camera_mode); }},
      {"camera_off", {"camera", {}}, [](Game& g) { g.camera_mode = true; },
       [](Game& g, FakeServices&) { EXPECT_FALSE(g.camera_mode); }},
      {"weapons_open", {"weapons", {}}, [](Game& g) { g.touch_selector = "item"; },
       [](Game& g, FakeServices&) { EXPECT_EQ(g.touch_selector, "weapon"); }},
      {"weapons_close", {"weapons", {}}, [](Game& g) { g.touch_selector = "weapon"; },
       [](Game& g, FakeServices&) { EXPECT_EQ(g.touch_selector, ""); }},
      {"items_open", {"items", {}}, nullptr, [](Game& g, FakeServices&) { EXPECT_EQ(g.touch_selector, "item"); }},
      {"items_close", {"items", {}}, [](Game& g) { g.touch_selector = "item"; },
       [](Game& g, FakeServices&) { EXPECT_EQ(g.touch_selector, ""); }},
      {"pan_in_world_pixels_by_the_scroll_factor", {"pan", Vec2(-27.0f, 13.5f)},
       [](Game& g) {
         // The pan (-27, 13.5) is (-20, 10) in canvas units and (-40, 20) after factor 2. The
         // camera moves against the finger, so (400, 100) becomes (440, 80), which is then clamped
         // to the map.
         g.options->scroll = 100;  // factor 2
         g.rig->position = {400.0f, 100.0f};
       },
       [](Game& g, FakeServices&) {
         EXPECT_TRUE(g.rig->manual);
         EXPECT_EQ(g.rig->position, g.clamp_camera(Vec2(440.0f, 80.0f)));
       }},
      {"respawn_inside_the_battlefield", {"respawn", view({300, 400})},
       [](Game& g) {
         g.model.mode = "jewel";
         g.model.actors[Match::PLAYER].jewel_waiting = true;
         g.model.actors[Match::PLAYER].jewel_respawn_turn = -1;
         // The camera offset is added to the canvas point: 300 + 50 = 350 in the world. Canvas y
         // 400 lies below the 64 unit header; the next case taps at y 30, inside it, and must
         // leave the respawn turn at -1.
         g.rig->position = {50.0f, 0.0f};
       },
       [](Game& g, FakeServices&) { EXPECT_NEAR(g.model.actors[Match::PLAYER].jewel_respawn_x, 350.0, 1.0); }},
      {"respawn_on_the_header_chooses_nothing", {"respawn", view({300, 30})},
       [](Game& g) {
         g.model.mode = "jewel";
         g.model.actors[Match::PLAYER].jewel_waiting = true;
         g.model.actors[Match::PLAYER].jewel_respawn_turn = -1;
       },
       [](Game& g, FakeServices&) { EXPECT_EQ(g.model.actors[Match::PLAYER].jewel_respawn_turn, -1); }},
      {"item_slot_presses_the_bar_and_closes_the_row", {"item_2", {}}, [](Game& g) { g.touch_selector = "item"; },
       [](Game& g, FakeServices& f) {
         EXPECT_TRUE(f.log.has("item_bar.press 2"));
         EXPECT_EQ(g.touch_selector, "");
       }},
  };
  return cases;
}

TEST_F(Platform, EachTouchCommandDoesItsOneThing) {
  // Set before battle() starts the game, so that it is built with the logging aim whose counters
  // the checks read.
  fakes_.logged_aim = true;
  for (const CommandCase& c : command_cases()) {
    SCOPED_TRACE(c.name);
    Game& g = battle();
    if (c.setup) c.setup(g);
    fakes_.log.clear();
    // Puts the command straight into the router's queue, past the region lookup and gestures.
    // apply_touch_commands() must empty the queue, or a command would run again in the next frame.
    g.touch->emit_command(c.command.action, c.command.value);
    g.apply_touch_commands();
    EXPECT_TRUE(g.touch->commands.empty());
    c.check(g, fakes_);
  }
}

TEST_F(Platform, TheWeaponRowOpensChoosesAndCloses) {
  Game& g = battle();
  frame();
  const auto tap = [&](std::string_view name) {
    // Looked up at each tap, because weapon_1 has a region only after the tap on weapons has
    // opened the row.
    const Rect2 r = region(g, name);
    const Vec2 at = r.position + r.size * 0.5f;
    for (const bool pressed : {true, false}) {
      engine::InputEvent e = engine::Input::synthetic_touch(engine::InputType::touch, 0, at, pressed)[0];
      g._platform_input(e);
    }
  };
  tap("weapons");
  EXPECT_EQ(g.touch_selector, "weapon");
  tap("weapon_1");
  EXPECT_EQ(g.aim->weapon, 1);
  EXPECT_EQ(g.touch_selector, "");
  // The same button toggles: the first tap opens the row again and the second closes it without a
  // choice.
  tap("weapons");
  tap("weapons");
  EXPECT_EQ(g.touch_selector, "");
}

TEST_F(Platform, KeysWaitWhileAwayOrWhileATextFieldHasTheFocus) {
  Game& g = battle();
  frame();
  const engine::InputEvent flip_key = key_event(engine::scancode::F, true);
  os_->notify(OsNotice::paused);
  EXPECT_FALSE(g.handle_key(flip_key));
  os_->notify(OsNotice::resumed);
  // Being back is not enough; keys stay refused until the resume card is confirmed.
  EXPECT_FALSE(g.handle_key(flip_key));
  g.confirm_platform_resume();
  auto& field = g.root->add_child<engine::LineEdit>();
  field.grab_focus();
  EXPECT_FALSE(g.handle_key(flip_key));
  g.gui().release_focus();
  EXPECT_TRUE(g.handle_key(flip_key));
  EXPECT_EQ(g.model.actors[Match::PLAYER].facing, -1);
}

// ---- Routing ----

engine::InputEvent touch_event(Vec2 at, bool pressed) {
  // synthetic_touch() returns the touch first and the mouse event made from it second; this helper
  // and the next pick one each, so a test can send them separately.
  return engine::Input::synthetic_touch(engine::InputType::touch, 0, at, pressed)[0];
}

engine::InputEvent mouse_made_from(Vec2 at, bool pressed) {
  return engine::Input::synthetic_touch(engine::InputType::touch, 0, at, pressed)[1];
}

TEST_F(Platform, ATouchTheRouterTookNeverReachesTheWidgets) {
  Game& g = battle();
  const Rect2 camera = region(g, "camera");
  const Vec2 at = camera.position + camera.size * 0.5f;
  engine::InputEvent press = touch_event(at, true);
  g._platform_input(press);
  EXPECT_TRUE(press.handled);
  // This flag links the pair: it is set by the touch and read when the matching mouse event
  // arrives. The touch therefore has to be sent first, as below.
  EXPECT_TRUE(g.touch_mouse_consumed);
  EXPECT_FALSE(g.camera_mode);  // a tap acts at its release
  engine::InputEvent mouse = mouse_made_from(at, true);
  g._platform_input(mouse);
  EXPECT_TRUE(mouse.handled);
  engine::InputEvent lift = touch_event(at, false);
  g._platform_input(lift);
  engine::InputEvent lift_mouse = mouse_made_from(at, false);
  g._platform_input(lift_mouse);
  EXPECT_TRUE(lift_mouse.handled);
  EXPECT_TRUE(g.camera_mode);
  // With no overlay even a touch it refused stays away from the widgets.
  engine::InputEvent off = touch_event({5, 5}, true);
  g._platform_input(off);
  EXPECT_FALSE(g.touch_mouse_consumed);
  engine::InputEvent off_mouse = mouse_made_from({5, 5}, true);
  g._platform_input(off_mouse);
  EXPECT_TRUE(off_mouse.handled);
  // A real mouse is not the router's business.
  engine::InputEvent real = mouse_made_from(at, true);
  // The event has the same place and button as the swallowed one; the emulated flag alone makes
  // the difference.
  real.emulated = false;
  g._platform_input(real);
  EXPECT_FALSE(real.handled);
}

TEST_F(Platform, WithAnOverlayOpenTouchesReachItsWidgets) {
  Game& g = battle();
  fakes_.overlay->open("help");
  const Rect2 camera = region(g, "camera");
  const Vec2 at = camera.position + camera.size * 0.5f;
  engine::InputEvent press = touch_event(at, true);
  g._platform_input(press);
  EXPECT_FALSE(g.touch_mouse_consumed);
  EXPECT_FALSE(g.camera_mode);
  engine::InputEvent mouse = mouse_made_from(at, true);
  g._platform_input(mouse);
  EXPECT_FALSE(mouse.handled);
  // So does the resume card while the layer is blocked.
  fakes_.overlay->close();
  // The overlay is closed first, so that the blocked lifecycle is the sole reason for letting the
  // mouse event through to the card.
  os_->notify(OsNotice::paused);
  os_->notify(OsNotice::resumed);
  engine::InputEvent card_press = touch_event(at, true);
  g._platform_input(card_press);
  engine::InputEvent card_mouse = mouse_made_from(at, true);
  g._platform_input(card_mouse);
  EXPECT_FALSE(card_mouse.handled);
  EXPECT_FALSE(g.camera_mode);
}

TEST_F(Platform, ThroughTheTreeTheRouterGoesFirstAndAnOverlayGetsItsTouches) {
  Game& g = battle();
  frame();
  const Rect2 camera = region(g, "camera");
  const Vec2 at = camera.position + camera.size * 0.5f;
  // A widget right under the camera button, as an overlay's button would lie.
  auto& widget = g.root->add_child<engine::Button>("under");
  // Converts the button's view rectangle into canvas units, since the widget lives under the
  // scaled root: the position goes through the inverse transform, the size is just divided by the
  // scale.
  widget.set_rect({g.view_to_canvas(camera.position), camera.size / g.presentation_scale()});
  int presses = 0;
  widget.on_pressed = [&] { ++presses; };
  const auto tap = [&] {
    for (const bool pressed : {true, false}) {
      // Sends both events of the pair in their real order, with a frame after the press and after
      // the release.
      for (const engine::InputEvent& e : engine::Input::synthetic_touch(engine::InputType::touch, 0, at, pressed)) {
        tree_->push_input(e);
      }
      frame();
    }
  };
  tap();
  EXPECT_TRUE(g.camera_mode);
  EXPECT_EQ(presses, 0);
  fakes_.overlay->open("help");
  tap();
  // Still true means the second tap did not toggle the camera mode off; it went to the widget
  // instead.
  EXPECT_TRUE(g.camera_mode);
  EXPECT_EQ(presses, 1);
}

TEST_F(Platform, OtherScreensLeaveTouchesToTheWidgets) {
  Game& g = device();
  engine::InputEvent mouse = mouse_made_from({100, 100}, true);
  g._platform_input(mouse);
  EXPECT_FALSE(mouse.handled);
  engine::InputEvent back_request;
  // A back request that comes as an input event must reach the same handling as handle_back() and
  // be marked as handled.
  back_request.type = engine::InputType::back;
  g._platform_input(back_request);
  EXPECT_TRUE(back_request.handled);
  EXPECT_TRUE(g.exit_confirm_open());
}

// ---- The frame loop ----

TEST_F(Platform, WhileAwayTheLoadingHoldAndTheMatchStandStill) {
  Game& g = device();
  g.show_menu();
  g.begin_loading();
  frame();
  const double held = g.loading_elapsed;
  os_->notify(OsNotice::paused);
  // Two stretches are covered: away, and back but with the card unconfirmed. The comparison below
  // is exact, as no time at all may be added in either.
  for (int i = 0; i < 30; ++i) frame();
  os_->notify(OsNotice::resumed);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(g.loading_elapsed, held);
  g.confirm_platform_resume();
  frame();
  EXPECT_GT(g.loading_elapsed, held);

  // Ends the loading hold in one step, so the same test can check the running match.
  g._tick_loading(10.0);
  ASSERT_EQ(g.screen, "match");
  frame();
  const double clock = g.elapsed;
  const int64_t steps = g.model.spark_tick;
  os_->notify(OsNotice::focus_out);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(g.elapsed, clock);
  EXPECT_EQ(g.model.spark_tick, steps);
}

TEST_F(Platform, UnderAnOverlayAloneTheFrameRunsOn) {
  Game& g = device();
  g.show_menu();
  g.begin_loading();
  fakes_.overlay->open("help");
  const double held = g.loading_elapsed;
  frame();
  EXPECT_GT(g.loading_elapsed, held);
  // An overlay pauses the game in the sense of effective_paused(), yet the loading hold goes on;
  // only a blocked lifecycle stops the frame itself.
  EXPECT_TRUE(g.effective_paused());
}

TEST_F(Platform, ANewTurnCancelsTouchInputAndCameraMode) {
  fakes_.logged_aim = true;
  Game& g = battle();
  frame();
  g.camera_mode = true;
  g.touch_selector = "weapon";
  g.touch_aim = 1;
  frame();
  EXPECT_TRUE(g.camera_mode);  // the same turn
  EXPECT_EQ(fakes_.aim->last_direction, 1);
  // Raising the counter by hand stands for a turn change. The frame compares it with touch_turn,
  // resets the touch state once and stores the new number.
  g.model.total_turns += 1;
  frame();
  EXPECT_FALSE(g.camera_mode);
  EXPECT_EQ(g.touch_selector, "");
  EXPECT_EQ(g.touch_aim, 0);
  EXPECT_EQ(g.touch_turn, g.model.total_turns);
}

TEST_F(Platform, TheTouchDirectionWalksThePlayer) {
  Game& g = battle();
  frame();
  const float x = g.model.actors[Match::PLAYER].pos.x;
  // The direction is a held state, not a single step: set once, it keeps the player walking
  // through the ten frames.
  g.touch_move = 1;
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_GT(g.model.actors[Match::PLAYER].pos.x, x);
}

}  // namespace
