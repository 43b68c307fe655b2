/*
 * Checks the object that stands for the operating system: its arguments and features, the quit
 * request, screen metrics, and the notices it sends to listeners. Notices start from a direct
 * call, from a changed metric, or from an SDL event that is first mapped to a notice. The cases
 * build their own instances, either with explicit arguments or as a simulated phone, so none of
 * them needs a window.
 */
#include "engine/platform/os.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Os, DesktopTakesTheArgumentsAfterTheProgramName) {
  // The count of 3 leaves out the closing null pointer. The first entry, the program path, is
  // dropped; a count of 0 with a null array gives an empty list.
  const char* argv[] = {"/opt/game/skorvane-talvik", "--ci-smoke", "--ci-profile=/tmp/p.json", nullptr};
  const Os os = Os::desktop(3, argv);
  EXPECT_EQ(os.arguments(), (std::vector<std::string>{"--ci-smoke", "--ci-profile=/tmp/p.json"}));
  EXPECT_TRUE(os.has_feature("pc"));
  EXPECT_TRUE(os.has_feature("linux"));
  EXPECT_FALSE(os.has_feature("android"));
  EXPECT_TRUE(Os::desktop(0, nullptr).arguments().empty());
  EXPECT_FALSE(Os::version().empty());
}

// An empty optional means the option has no value, which differs from a value that is the empty
// string.
struct ValueCase {
  const char* name;
  std::optional<std::string> want;
};

// A value follows either an equals sign or as the next argument, unless that one is itself an
// option. So "--empty=" gives an empty string and doesn't take the "x" after it. Names must match
// in full up to the equals sign: "--ci" doesn't match "--ci-smoke".
TEST(Os, ArgumentsAndTheirValues) {
  const Os os({"--ci-smoke", "--ci-profile=/tmp/a b.json", "--ci-version", "0.1.0", "--ci-run", "--empty=", "x"},
              {});
  EXPECT_TRUE(os.has_argument("--ci-smoke"));
  EXPECT_TRUE(os.has_argument("--ci-profile"));
  EXPECT_FALSE(os.has_argument("--ci"));
  EXPECT_FALSE(os.has_argument("--ci-smok"));
  const ValueCase cases[] = {
      {"--ci-profile", "/tmp/a b.json"},
      {"--ci-version", "0.1.0"},
      {"--ci-run", std::nullopt},  // followed by another option
      {"--empty", ""},
      {"--ci-smoke", std::nullopt},
      {"--absent", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(os.argument_value(c.name), c.want);
  }
}

// A later request changes neither the exit code nor calls the handler again, so the failure code 1
// isn't overwritten by a following 0.
TEST(Os, FirstQuitRequestWins) {
  Os os({}, {});
  std::vector<int> handled;
  os.set_quit_handler([&](int code) { handled.push_back(code); });
  EXPECT_FALSE(os.quit_requested());
  os.request_quit(1);
  os.request_quit(0);
  EXPECT_TRUE(os.quit_requested());
  EXPECT_EQ(os.exit_code(), 1);
  EXPECT_EQ(handled, std::vector<int>{1});
}

TEST(Os, SimulatedMobileMetrics) {
  Os os = Os::simulated_android({});
  EXPECT_TRUE(os.has_feature("android"));
  EXPECT_TRUE(os.has_feature("mobile"));
  EXPECT_FALSE(os.has_feature("pc"));
  // With no safe area set, the whole window counts as safe and follows its size; the simulated
  // phone starts at 1280 by 800.
  EXPECT_EQ(os.safe_area(), Rect2(0, 0, 1280, 800));

  std::vector<OsNotice> seen;
  os.add_listener([&](OsNotice n) { seen.push_back(n); });
  os.set_window_size(Vec2(2400, 1080));
  os.set_window_size(Vec2(2400, 1080));  // unchanged: no second notice
  EXPECT_EQ(seen, std::vector<OsNotice>{OsNotice::size_changed});
  EXPECT_EQ(os.safe_area(), Rect2(0, 0, 2400, 1080));
  os.set_safe_area(Rect2(80, 0, 2240, 1080));
  EXPECT_EQ(os.safe_area(), Rect2(80, 0, 2240, 1080));
  os.set_safe_area(Rect2(0, 0, 0, 1080));  // a degenerate area counts as none
  EXPECT_EQ(os.safe_area(), Rect2(0, 0, 2400, 1080));

  os.set_screen_dpi(420);
  EXPECT_EQ(os.screen_dpi(), 420);
  // Zero stands for an unknown density and gives the default, while a negative keyboard height is
  // clamped to 0.
  os.set_screen_dpi(0);
  EXPECT_EQ(os.screen_dpi(), Os::DEFAULT_DPI);
  os.set_virtual_keyboard_height(600);
  EXPECT_EQ(os.virtual_keyboard_height(), 600);
  os.set_virtual_keyboard_height(-5);
  EXPECT_EQ(os.virtual_keyboard_height(), 0);
}

// The first notice reaches both listeners in the order they were added ("ab"); after the removal
// the second notice adds just "b".
TEST(Os, ListenersInOrderAndRemovable) {
  Os os({}, {});
  std::string log;
  const int a = os.add_listener([&](OsNotice) { log += "a"; });
  os.add_listener([&](OsNotice) { log += "b"; });
  os.notify(OsNotice::paused);
  os.remove_listener(a);
  os.notify(OsNotice::resumed);
  EXPECT_EQ(log, "abb");
}

// The first notice logs "ac": the second listener is removed before its turn, and calling it would
// read a destroyed string. The listener added meanwhile waits for the next notice. The second
// notice logs "a" and then "n", because the third listener removed itself. Removing the second
// listener again, now already gone, must do no harm.
TEST(Os, AListenerRemovedDuringANoticeIsNotCalledAfterwards) {
  Os os({}, {});
  std::string log;
  // The second listener's state goes with it, as a screen's does when it closes.
  auto screen = std::make_unique<std::string>("b");
  // Captured by reference, because the id isn't known until the second listener has been added
  // below.
  int second = 0;
  os.add_listener([&](OsNotice) {
    log += "a";
    os.remove_listener(second);
    screen.reset();
    os.add_listener([&](OsNotice) { log += "n"; });
  });
  second = os.add_listener([&log, state = screen.get()](OsNotice) { log += *state; });
  int self = 0;
  self = os.add_listener([&](OsNotice) {
    log += "c";
    os.remove_listener(self);
  });
  os.notify(OsNotice::paused);
  EXPECT_EQ(log, "ac");
  os.notify(OsNotice::resumed);
  EXPECT_EQ(log, "acan");
}

// For a size change SDL puts the new width and height in the two data fields; the focus and move
// events here leave them at 0.
SDL_Event window_event(Uint8 kind, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

// The mapping by itself needs no instance. Handling an event also updates the instance: a size
// change stores the new window size and sends its notice, while an event without a notice, such as
// a key press, reaches no listener.
TEST(Os, PlatformEventsBecomeNotices) {
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_EQ(Os::notice_of(background), OsNotice::paused);
  EXPECT_EQ(Os::notice_of(foreground), OsNotice::resumed);
  EXPECT_EQ(Os::notice_of(window_event(SDL_WINDOWEVENT_FOCUS_GAINED)), OsNotice::focus_in);
  EXPECT_EQ(Os::notice_of(window_event(SDL_WINDOWEVENT_FOCUS_LOST)), OsNotice::focus_out);
  EXPECT_EQ(Os::notice_of(window_event(SDL_WINDOWEVENT_MOVED)), std::nullopt);
  EXPECT_EQ(Os::notice_of(key), std::nullopt);

  Os os({}, {});
  std::vector<OsNotice> seen;
  os.add_listener([&](OsNotice n) { seen.push_back(n); });
  os.handle_event(window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 1000));
  os.handle_event(key);
  os.handle_event(background);
  EXPECT_EQ(os.window_size(), Vec2(1600, 1000));
  EXPECT_EQ(seen, (std::vector<OsNotice>{OsNotice::size_changed, OsNotice::paused}));
}

}  // namespace
}  // namespace engine
