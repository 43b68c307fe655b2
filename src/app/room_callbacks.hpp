/*
 * Bundles the room's outgoing actions as std::function slots, so the code that calls them does not
 * depend on the class that carries them out. Options is only declared here, which is enough for a
 * pointer.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Options;

// The training room's callbacks into the main node, and the options object that its settings
// panel edits.
struct RoomCallbacks {
  // A slot left unassigned is empty, and calling it throws std::bad_function_call.
  std::function<void(std::string_view id)> select_map;
  std::function<void(int64_t index)> select_vehicle;
  std::function<void(int64_t index)> select_cpu_vehicle;
  std::function<void(int64_t index)> select_difficulty;
  std::function<std::string(std::string_view mode)> set_weather;
  std::function<void(std::string_view value)> set_mode;
  std::function<void()> show_items;
  std::function<void()> start;
  std::function<void()> show_shop;
  std::function<void()> show_help;
  std::function<void()> leave;
  std::function<void(const std::vector<std::string>& next)> commit_items;
  // Not owned by this struct.
  Options* options = nullptr;
  std::function<void()> apply_options;
  std::function<bool(std::string_view nickname)> save_settings;
  std::function<std::string()> weather_label;
};
