#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"

struct SDL_Window;
union SDL_Event;

namespace engine {

// What the operating system tells the program between frames.
enum class OsNotice { size_changed, paused, resumed, focus_in, focus_out };

// The program's view of its operating system: user arguments, feature tags, the window's safe
// area and density, quitting with an exit code, and the application notices. The desktop fills
// it from SDL; a simulated platform (tests, and the mobile paths on the desktop) sets every
// value by hand. Main thread only.
class Os final {
 public:
  // A desktop screen that reports no density counts as this many dots per inch.
  static constexpr float DEFAULT_DPI = 96.0f;

  // Desktop: the arguments after the program name, tags "pc" and "linux".
  static Os desktop(int argc, const char* const* argv);
  // A mobile device simulated on the desktop: tags "android" and "mobile" and any extra ones
  // (a build's own, such as "android_ci"), a 1280 x 800 view.
  static Os simulated_android(std::vector<std::string> arguments, std::vector<std::string> extra_features = {});
  Os(std::vector<std::string> arguments, std::vector<std::string> features);

  const std::vector<std::string>& arguments() const { return arguments_; }
  bool has_argument(std::string_view name) const;
  // The value of "--name=value", or of "--name value" when the next argument is not an option.
  std::optional<std::string> argument_value(std::string_view name) const;

  const std::vector<std::string>& features() const { return features_; }
  bool has_feature(std::string_view tag) const;
  // The application version of this build.
  static std::string version();

  // Asks the main loop to end with this code; the first request wins.
  void request_quit(int exit_code);
  bool quit_requested() const { return exit_code_.has_value(); }
  int exit_code() const { return exit_code_.value_or(0); }
  // Called once on the first request (the scene tree's quit).
  void set_quit_handler(std::function<void(int)> handler) { quit_handler_ = std::move(handler); }

  // Window metrics in window pixels. The safe area defaults to the whole window.
  Vec2 window_size() const { return window_size_; }
  Vec2 screen_size() const { return screen_size_; }
  Rect2 safe_area() const;
  float screen_dpi() const { return dpi_; }
  int virtual_keyboard_height() const { return keyboard_height_; }
  // Set by the platform (or a test). A changed window size sends size_changed.
  void set_window_size(Vec2 size);
  void set_screen_size(Vec2 size) { screen_size_ = size; }
  void set_safe_area(std::optional<Rect2> area) { safe_area_ = area; }
  void set_screen_dpi(float dpi);
  void set_virtual_keyboard_height(int height) { keyboard_height_ = height < 0 ? 0 : height; }
  // Puts the on-screen keyboard away (its height becomes 0).
  void hide_virtual_keyboard();
  int keyboard_hide_count() const { return keyboard_hides_; }

  // The monotonic clock in milliseconds; a simulated platform may hold its own time instead.
  int64_t ticks_msec() const;
  void set_simulated_ticks_msec(std::optional<int64_t> now) { simulated_ticks_ = now; }
  // Reads size, screen size and density from the window's display.
  void track_window(SDL_Window* window);

  // Listeners get every notice in the order they were added; the id removes one.
  int add_listener(std::function<void(OsNotice)> listener);
  void remove_listener(int id);
  void notify(OsNotice notice);
  // For the scene tree's event hook: turns window, focus and background events into notices.
  void handle_event(const SDL_Event& event);
  static std::optional<OsNotice> notice_of(const SDL_Event& event);

 private:
  std::vector<std::string> arguments_;
  std::vector<std::string> features_;
  std::optional<int> exit_code_;
  std::function<void(int)> quit_handler_;
  Vec2 window_size_{1280, 800};
  Vec2 screen_size_{1280, 800};
  std::optional<Rect2> safe_area_;
  float dpi_ = DEFAULT_DPI;
  int keyboard_height_ = 0;
  int keyboard_hides_ = 0;
  std::optional<int64_t> simulated_ticks_;
  SDL_Window* window_ = nullptr;
  int next_listener_ = 1;
  std::vector<std::pair<int, std::function<void(OsNotice)>>> listeners_;
};

}  // namespace engine
