#pragma once

#include <string_view>

#include "screens/lobby_screen_service.hpp"

namespace engine {
class Label;
}

// Until the lobby exists: the pilot's card (nickname, level, experience, gold, cash), the
// version and the four ways on, in the widget kit's look, on the front screens' stage.
class PlainLobbyScreen final : public LobbyScreenService {
 public:
  void build(engine::Control& root, Ui& ui, const LobbyInfo& info, const LobbyActions& actions) override;
  void refresh_settings(std::string_view nickname, std::string_view version) override;

  engine::Label* nickname_label = nullptr;
  engine::Label* version_label = nullptr;

 private:
  void build_card(engine::Control& parent, Ui& ui, const LobbyInfo& info);
  void build_actions(engine::Control& parent, Ui& ui, const LobbyActions& actions);
};
