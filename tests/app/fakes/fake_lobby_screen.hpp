/*
 * Records lobby builds and settings refreshes in the shared call log, and keeps copies of the
 * latest info and callbacks, so a test can check what was given or run an action as a button press
 * would.
 */
#pragma once

#include <string>

#include "app/lobby_actions.hpp"
#include "app/lobby_info.hpp"
#include "app/fakes/call_log.hpp"
#include "screens/lobby_screen_service.hpp"

// A lobby that keeps what it was given.
class FakeLobbyScreen final : public LobbyScreenService {
 public:
  explicit FakeLobbyScreen(CallLog& log) : log_(log) {}

  void build(engine::Control&, Ui&, const LobbyInfo& given, const LobbyActions& callbacks) override {
    log_.add("lobby.build");
    info = given;
    actions = callbacks;
  }
  void refresh_settings(std::string_view nickname, std::string_view version) override {
    log_.add("lobby.refresh_settings " + std::string(nickname) + " " + std::string(version));
  }

  LobbyInfo info;
  LobbyActions actions;

 private:
  CallLog& log_;
};
