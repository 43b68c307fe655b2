#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Control;
}
class Game;
class Options;
class OptionsPopupService;

// The modal overlays over the screen's root panel (help, battle options, item picker, result,
// lobby settings), one at a time, with an opened and a closed notice.
class MatchOverlayService {
 public:
  virtual ~MatchOverlayService() = default;

  // Adopts a new root panel and forgets any open overlay without a notice.
  virtual void attach(engine::Control& root, Options* options) = 0;
  // "" for none, "help", "options", "items", "result", "settings".
  virtual std::string kind() const = 0;
  virtual bool is_open() const = 0;
  // Restores the options or settings panel's snapshot when that panel is open, removes the
  // overlay and sends the closed notice.
  virtual void close() = 0;
  virtual void show_help(Game& host) = 0;
  virtual void show_settings(Game& host) = 0;
  virtual void show_options(Game& host) = 0;
  virtual void show_pause(Game& host) = 0;
  virtual void show_result(Game& host) = 0;
  // The open battle options panel, null when none is open.
  virtual OptionsPopupService* options_popup() = 0;

  // The notices; the main node connects them at start-up.
  std::function<void(std::string_view kind)> on_opened;
  std::function<void()> on_closed;
};
