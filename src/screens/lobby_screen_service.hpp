#pragma once

#include <string_view>

namespace engine {
class Control;
}
class Ui;
struct LobbyActions;
struct LobbyInfo;

// The lobby: the player's card and the ways on (the room, the shop, settings, quitting).
// Made anew each time the lobby is shown; its widgets live on the root panel.
class LobbyScreenService {
 public:
  virtual ~LobbyScreenService() = default;

  virtual void build(engine::Control& root, Ui& ui, const LobbyInfo& info, const LobbyActions& actions) = 0;
  // Shows a new nickname and version.
  virtual void refresh_settings(std::string_view nickname, std::string_view version) = 0;
};
