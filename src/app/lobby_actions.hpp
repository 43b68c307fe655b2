#pragma once

#include <functional>

// The lobby's four callbacks into the main node.
struct LobbyActions {
  std::function<void()> create;      // the training room
  std::function<void()> show_shop;   // the avatar shop
  std::function<void()> quit;        // ends the program
  std::function<void()> settings;    // the settings overlay
};
