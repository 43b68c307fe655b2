#pragma once

#include <string_view>

namespace engine::log {

// Levels: error (something the player will notice is wrong: a missing or broken package file,
// a failed save), warn (a fallback was taken), info (start-up facts, once). Never log inside
// per-tick or per-frame loops; nothing reads these lines back. Output goes to standard error.
enum class Level { info, warn, error };

void write(Level level, std::string_view category, std::string_view message);
inline void info(std::string_view category, std::string_view message) { write(Level::info, category, message); }
inline void warn(std::string_view category, std::string_view message) { write(Level::warn, category, message); }
inline void error(std::string_view category, std::string_view message) { write(Level::error, category, message); }
// Lines below this level are dropped (default: info).
void set_min_level(Level level);

}  // namespace engine::log
