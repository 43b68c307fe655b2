/*
 * Resolves a sheet key to a package path whose picture has the exact listed size, and checks the
 * Orvath frame table against a layout fixed here. path() finds the key in FILES and tries two
 * locations through valid_texture(), and texture() loads whatever path() chose. orvath_metadata()
 * runs separately: it reads a catalog and returns it once valid_table() has matched its archive
 * hash, grid, sheets and states. Failure comes back as an empty string, a null pointer or an empty
 * dictionary.
 */
#include "art/client_weather_assets.hpp"

#include <algorithm>

#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/render/texture_cache.hpp"
#include "hud/client_hud_source.hpp"
#include "screens/classic_lobby_art.hpp"

namespace {

const ClientWeatherAssets::Sheet* find_sheet(std::string_view key) {
  const auto& files = ClientWeatherAssets::FILES;
  const auto it = std::find_if(files.begin(), files.end(), [&](const auto& sheet) { return sheet.key == key; });
  // The pointer refers into the static FILES array, so it stays valid after the return.
  return it == files.end() ? nullptr : &*it;
}

bool equals(const engine::Value& value, double want) { return value.is_number() && value.as_real() == want; }

bool pair_equals(const engine::Value& value, int a, int b) {
  return value.is_list() && value.as_list().size() == 2 && equals(value.as_list()[0], a) &&
         equals(value.as_list()[1], b);
}

struct SheetLayout {
  std::string_view name;
  int cell_w, cell_h, origin_x, origin_y;
};
// These cells must agree with the picture sizes in FILES: 14 columns of 157 px make the body 2198
// wide, and 4 rows of 150 px make it 600 high, which gives the 56 frames valid_sheet() expects.
constexpr std::array<SheetLayout, 2> ORVATH_SHEETS{{
    {"OrvathBody.png", 157, 150, 104, 75},
    {"OrvathLight.png", 175, 126, 100, 68},
}};

struct StateLayout {
  std::string_view name;
  int first, count;
};
// The three runs follow one another without a gap: 0 to 19, 20 to 39 and 40 to 55, together the 56
// frames of a sheet.
constexpr std::array<StateLayout, 3> ORVATH_STATES{{{"normal", 0, 20}, {"active", 20, 20}, {"fire", 40, 16}}};

bool valid_sheet(const engine::Value& sheets, const SheetLayout& want) {
  const engine::Value& sheet = sheets[want.name];
  return sheet.is_dict() && pair_equals(sheet["cell"], want.cell_w, want.cell_h) &&
         pair_equals(sheet["origin"], want.origin_x, want.origin_y) && equals(sheet["frames"], 56);
}

// Entries compare after truncation to whole numbers.
bool valid_state(const engine::Value& states, const StateLayout& want) {
  const engine::Value& state = states[want.name];
  if (!state.is_dict() || !state["frames"].is_list() || !state["durations"].is_list()) return false;
  const auto& frames = state["frames"].as_list();
  const auto& durations = state["durations"].as_list();
  if (std::ssize(frames) != want.count || std::ssize(durations) != want.count) return false;
  // Frames must be consecutive from the first, so "active" has to list 20, 21 and so on up to 39,
  // with a duration of 1 for each.
  for (int i = 0; i < want.count; ++i) {
    if (!frames[i].is_number() || frames[i].as_int() != want.first + i) return false;
    if (!durations[i].is_number() || durations[i].as_int() != 1) return false;
  }
  return true;
}

bool valid_table(const engine::Value& table) {
  if (!table.is_dict() || !table["archive_sha256"].is_string() ||
      table["archive_sha256"].as_string() != client_hud::ARCHIVE_SHA) {
    return false;
  }
  const engine::Value& sheets = table["sheets"];
  const engine::Value& states = table["states"];
  if (!equals(table["columns"], ClientWeatherAssets::ORVATH_COLUMNS) || !sheets.is_dict() || !states.is_dict()) {
    return false;
  }
  // The equal count, together with the check of both names below, rules out additional sheets.
  // States have no such count, so further ones are tolerated.
  if (sheets.as_dict().size() != ORVATH_SHEETS.size()) return false;
  return std::all_of(ORVATH_SHEETS.begin(), ORVATH_SHEETS.end(), [&](const auto& s) { return valid_sheet(sheets, s); }) &&
         std::all_of(ORVATH_STATES.begin(), ORVATH_STATES.end(), [&](const auto& s) { return valid_state(states, s); });
}

}  // namespace

bool ClientWeatherAssets::valid_texture(std::string_view path, engine::Vec2i size) {
  if (path.empty()) return false;
  const auto file = ClassicLobbyArt::package_file(path);
  if (!file || !engine::files::is_regular_file(*file)) return false;
  // The size is known only from the loaded picture, so a check goes through the shared texture
  // cache.
  const auto texture = engine::TextureCache::shared().load(*file);
  return texture && texture->width() == size.x && texture->height() == size.y;
}

std::string ClientWeatherAssets::path(std::string_view key, std::string_view candidate) {
  const Sheet* sheet = find_sheet(key);
  if (!sheet) return "";
  // A candidate replaces the whole preferred path, root included. When it fails the check, the
  // search goes on to the fallback and does not try the preferred file.
  const std::string preferred = candidate.empty() ? std::string(PREFERRED_ROOT) + std::string(sheet->preferred)
                                                  : std::string(candidate);
  if (valid_texture(preferred, sheet->size)) return preferred;
  const std::string fallback = std::string(FALLBACK_ROOT) + std::string(sheet->fallback);
  if (valid_texture(fallback, sheet->size)) return fallback;
  return "";
}

std::shared_ptr<const engine::Texture> ClientWeatherAssets::texture(std::string_view key) {
  const std::string chosen = path(key);
  if (chosen.empty()) return nullptr;
  const auto file = ClassicLobbyArt::package_file(chosen);
  return file ? engine::TextureCache::shared().load(*file) : nullptr;
}

engine::Value ClientWeatherAssets::orvath_metadata(std::string_view candidate) {
  for (const std::string_view table_path : {candidate, ORVATH_FALLBACK_TABLE}) {
    // A table is taken whole or passed over; nothing is merged from the two.
    const engine::Value table = ClassicLobbyArt::read_catalog(table_path);
    if (valid_table(table)) return table;
  }
  return engine::Dict{};
}
