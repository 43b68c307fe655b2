/*
 * Holds what the program knows of its system and passes system changes on to listeners. On the
 * desktop, handle_event maps an SDL event to a notice, refreshes the window metrics if the size
 * changed, and then calls notify. A simulated platform uses the same state through setters, with
 * no SDL window tracked. Arguments and feature tags are stored at construction and searched
 * linearly on each query.
 */
#include "engine/platform/os.hpp"

#include <algorithm>

#include <SDL.h>

#include "engine/core/clock.hpp"
#include "engine/core/version.hpp"

namespace engine {

namespace {

// A lone "-" counts as a value, while anything longer that starts with a dash, even "-5", counts
// as an option.
bool is_option(std::string_view argument) { return argument.size() > 1 && argument[0] == '-'; }

}  // namespace

Os::Os(std::vector<std::string> arguments, std::vector<std::string> features)
    : arguments_(std::move(arguments)), features_(std::move(features)) {}

Os Os::desktop(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    if (argv[i]) arguments.emplace_back(argv[i]);
  }
  return Os(std::move(arguments), {"pc", "linux"});
}

Os Os::simulated_android(std::vector<std::string> arguments, std::vector<std::string> extra_features) {
  std::vector<std::string> features{"android", "mobile"};
  features.insert(features.end(), extra_features.begin(), extra_features.end());
  Os os(std::move(arguments), std::move(features));
  os.dpi_ = 320.0f;
  return os;
}

bool Os::has_argument(std::string_view name) const {
  return std::any_of(arguments_.begin(), arguments_.end(), [&](const std::string& a) {
    // The size test comes first so that a[name.size()] stays in range. The name "--log" matches
    // "--log" and "--log=x" but not "--logfile=x".
    return a == name || (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=');
  });
}

std::optional<std::string> Os::argument_value(std::string_view name) const {
  for (size_t i = 0; i < arguments_.size(); ++i) {
    const std::string& a = arguments_[i];
    if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=') {
      // "--name=" yields an empty string, which differs from the nullopt of an option without a
      // value.
      return a.substr(name.size() + 1);
    }
    if (a == name) {
      if (i + 1 < arguments_.size() && !is_option(arguments_[i + 1])) return arguments_[i + 1];
      // The first bare occurrence settles the answer; later ones are not searched.
      return std::nullopt;
    }
  }
  return std::nullopt;
}

bool Os::has_feature(std::string_view tag) const {
  return std::find(features_.begin(), features_.end(), tag) != features_.end();
}

std::string Os::version() { return APP_VERSION; }

void Os::request_quit(int exit_code) {
  if (exit_code_) return;
  // Stored before the handler runs, so a handler that calls request_quit again returns at the
  // check above instead of recursing.
  exit_code_ = exit_code;
  if (quit_handler_) quit_handler_(exit_code);
}

Rect2 Os::safe_area() const {
  // An area with no width or height is treated as unset and falls back to the whole window.
  if (safe_area_ && safe_area_->size.x > 0 && safe_area_->size.y > 0) return *safe_area_;
  return Rect2(Vec2(0, 0), window_size_);
}

void Os::set_window_size(Vec2 size) {
  if (size == window_size_) return;
  window_size_ = size;
  notify(OsNotice::size_changed);
}

void Os::hide_virtual_keyboard() {
  keyboard_height_ = 0;
  ++keyboard_hides_;
  // Without a tracked window only the counters change and SDL is not called.
  if (window_ != nullptr) SDL_StopTextInput();
}

int64_t Os::ticks_msec() const {
  if (simulated_ticks_) return *simulated_ticks_;
  return static_cast<int64_t>(clock::ticks_usec() / 1000u);
}

void Os::set_screen_dpi(float dpi) { dpi_ = dpi > 0 ? dpi : DEFAULT_DPI; }

void Os::track_window(SDL_Window* window) {
  window_ = window;
  if (!window) return;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // Assigned directly rather than through set_window_size, which would send a notice of its own in
  // addition to the one from handle_event.
  window_size_ = Vec2(static_cast<float>(w), static_cast<float>(h));
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect bounds{};
  if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
    screen_size_ = Vec2(static_cast<float>(bounds.w), static_cast<float>(bounds.h));
  }
  float dpi = 0;
  // If the display or its density can't be read, 0 is passed and set_screen_dpi turns it into
  // DEFAULT_DPI. A failed bounds query above keeps the previous screen size.
  set_screen_dpi(display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 ? dpi : 0);
}

int Os::add_listener(std::function<void(OsNotice)> listener) {
  listeners_.emplace_back(next_listener_, std::move(listener));
  // Ids only count up and are not reused, so an id collected by notify can't come to mean a
  // different listener midway.
  return next_listener_++;
}

void Os::remove_listener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Os::notify(OsNotice notice) {
  // By id: a listener removed by an earlier one is not called, one added waits for the next
  // notice, and the one called runs from a copy, so removing itself leaves nothing dangling.
  std::vector<int> ids;
  ids.reserve(listeners_.size());
  for (const auto& entry : listeners_) ids.push_back(entry.first);
  for (const int id : ids) {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e.first == id; });
    if (it == listeners_.end()) continue;
    const auto listener = it->second;
    listener(notice);
  }
}

std::optional<OsNotice> Os::notice_of(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      return OsNotice::paused;
    case SDL_APP_DIDENTERFOREGROUND:
      return OsNotice::resumed;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return OsNotice::size_changed;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return OsNotice::focus_in;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return OsNotice::focus_out;
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

void Os::handle_event(const SDL_Event& event) {
  const std::optional<OsNotice> notice = notice_of(event);
  if (!notice) return;
  // The metrics are updated before notify, so listeners that read window_size or screen_dpi see
  // the new values.
  if (*notice == OsNotice::size_changed) {
    if (window_) {
      track_window(window_);
    } else {
      window_size_ = Vec2(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2));
    }
  }
  notify(*notice);
}

}  // namespace engine
