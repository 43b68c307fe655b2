#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The player's settings: language, effects and music volumes, camera pan speed, aiming mode,
// map backdrop and the item loadout of every match. Lives in a JSON file beside the profile;
// panels change the fields directly and the main node applies and saves them. Main thread only.
class Options final {
 public:
  static constexpr int64_t FILE_VERSION = 1;
  static constexpr int64_t LEVEL_MAX = 100;
  static constexpr std::string_view FILE_SUFFIX = "-options.json";
  static constexpr int64_t DRAG_AIMING = 0;
  static constexpr int64_t HOLD_AIMING = 1;

  // `profile-options.json` in the user data folder.
  static std::filesystem::path default_path();
  // The profile's path less the extension of its file name (from its last dot), followed by
  // "-options.json".
  static std::filesystem::path path_for(const std::filesystem::path& profile_path);

  explicit Options(std::filesystem::path path = default_path());

  // Reads the file; a missing or damaged one keeps every field; wrong types keep that field
  // (the language falls back to "en").
  void load_options();
  // Writes every field; the result is also kept in last_save_ok. Nothing is rolled back.
  bool save_options();

  bool drag_aiming() const { return aiming == DRAG_AIMING; }
  // The linear gain of a volume setting: 0 at 0 or below, 10^((min(v, 100) − 100) / 20) above.
  static double volume_gain(double value);
  // 2^((scroll − 50) / 50): from 0.5 at 0 through 1 at 50 to 2 at 100.
  double scroll_factor() const;

  const std::filesystem::path& path() const { return path_; }

  // "en" or "pt_BR".
  std::string language = "en";
  // Effects and music volume, 0..100, a decibel scale: v plays at v − 119 dB, so the default
  // music level of 50 (−69 dB) is quiet on purpose; 0 is silence.
  int64_t sfx = 100;
  int64_t bgm = 50;
  // Camera pan speed, 0..100.
  int64_t scroll = 50;
  // DRAG_AIMING or HOLD_AIMING.
  int64_t aiming = HOLD_AIMING;
  // Draw the map backdrop; false draws it black.
  bool background = true;
  // Item ids in loadout order, at most six slots.
  std::vector<std::string> items;
  bool last_save_ok = true;

 private:
  std::filesystem::path path_;
  bool blocked_told_ = false;  // a save has named the non-file at the path
};
