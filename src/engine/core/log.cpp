/*
 * Writes log lines to standard error, dropping those below a minimum level that can be changed
 * while other threads log.
 */
#include "engine/core/log.hpp"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine::log {

namespace {
std::atomic<Level> g_min{Level::info};
std::mutex g_mutex;
const char* level_name(Level level) {
  switch (level) {
    case Level::info: return "info";
    case Level::warn: return "warn";
    case Level::error: return "error";
  }
  return "?";
}
}  // namespace

void write(Level level, std::string_view category, std::string_view message) {
  // Compares by declaration order in Level, so the enumerators must stay sorted by severity.
  if (level < g_min.load()) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  // The explicit lengths matter: a string_view need not end in a null byte.
  std::fprintf(stderr, "[%s] %.*s: %.*s\n", level_name(level), static_cast<int>(category.size()),
               category.data(), static_cast<int>(message.size()), message.data());
}

void set_min_level(Level level) { g_min.store(level); }

}  // namespace engine::log
