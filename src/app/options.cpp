/*
 * Keeps the player's settings in step with their JSON file and turns two of the 0..100 levels into
 * factors. Loading overlays the file's values on the fields as they stand, so what the object held
 * before the call decides what survives a partly valid file. Saving gathers the fields into one
 * record for the atomic writer and remembers whether that worked.
 */
#include "app/options.hpp"

#include <cmath>
#include <utility>

#include "app/i18n.hpp"
#include "app/json_store.hpp"
#include "app/profile.hpp"
#include "engine/core/files.hpp"
#include "rules/items.hpp"

// The item table under its short name, so it reads apart from the `items` field.
namespace Items = items;

std::filesystem::path Options::default_path() { return path_for(Profile::default_path()); }

std::filesystem::path Options::path_for(const std::filesystem::path& profile_path) {
  const std::string name = profile_path.filename().string();
  // Only the last dot counts: "a.b.json" gives the stem "a.b", and a name without a dot is kept
  // whole.
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  return profile_path.parent_path() / (stem + std::string(FILE_SUFFIX));
}

Options::Options(std::filesystem::path path)
    : items(Items::DEFAULT_LOADOUT.begin(), Items::DEFAULT_LOADOUT.end()), path_(std::move(path)) {}

void Options::load_options() {
  engine::files::remove_stale_temporaries(path_);
  if (json_store::blocked(path_)) json_store::report_blocked("options", path_);
  const auto record = json_store::read_dict(path_);
  if (!record) return;
  const engine::Value file(*record);
  // A missing or unknown language resets the field to the default, while the reads below pass the
  // present value as fallback and so keep it.
  language = I18n::is_locale(file["language"]) ? file["language"].as_string() : std::string(I18n::DEFAULT_LOCALE);
  sfx = json_store::read_int(*record, "sfx", 0, LEVEL_MAX, sfx);
  bgm = json_store::read_int(*record, "bgm", 0, LEVEL_MAX, bgm);
  scroll = json_store::read_int(*record, "scroll", 0, LEVEL_MAX, scroll);
  aiming = json_store::read_int(*record, "aiming", DRAG_AIMING, HOLD_AIMING, aiming);
  if (file["background"].is_bool()) background = file["background"].as_bool();
  if (file["items"].is_list()) items = Items::sanitize(file["items"].as_list());
}

bool Options::save_options() {
  engine::List loadout;
  for (const auto& id : items) loadout.emplace_back(id);
  const engine::Dict record{
      {"version", FILE_VERSION},
      {"language", I18n::normalize(engine::Value(language))},
      {"sfx", sfx},
      {"bgm", bgm},
      {"scroll", scroll},
      {"aiming", aiming},
      {"background", background},
      {"items", std::move(loadout)},
  };
  last_save_ok = json_store::write_atomic(path_, record);
  // The exchange stands last so that the flag is set only when a save has failed on a blocked
  // path; later failures there are not logged again.
  if (!last_save_ok && json_store::blocked(path_) && !std::exchange(blocked_told_, true)) {
    json_store::report_blocked("options", path_);
  }
  return last_save_ok;
}

double Options::volume_gain(double value) {
  // Written as a negated comparison so that NaN also gives silence. A level of 50 gives 10^(-2.5),
  // about 0.003.
  if (!(value > 0.0)) return 0.0;
  return std::pow(10.0, (std::fmin(value, static_cast<double>(LEVEL_MAX)) - 100.0) / 20.0);
}

double Options::scroll_factor() const { return std::exp2((static_cast<double>(scroll) - 50.0) / 50.0); }
