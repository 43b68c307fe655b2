// The profile reader: any bytes in profile.json load (or keep the defaults) into a profile whose
// every field is within its range, and whose snapshot saves and reloads unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/json_store.hpp"
#include "app/profile.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "quiet_log.hpp"

namespace {

// A small catalog that inputs can name by key: "1:2:1" is gender 1, category 2, id 1. It mixes
// rows with bonuses, with a gold price, with a cash price and with none of these.
constexpr std::string_view ROWS = R"([
  {"key": "0:0:0", "gender": 0, "category": 0, "id": 0, "bonuses": [1, 2, 3, 4, 5, 6, 7, 8]},
  {"key": "1:0:0", "gender": 1, "category": 0, "id": 0},
  {"key": "2:3:0", "gender": 2, "category": 3, "id": 0},
  {"key": "0:0:1", "gender": 0, "category": 0, "id": 1, "gold_price": 10},
  {"key": "1:2:1", "gender": 1, "category": 2, "id": 1, "cash_price": 10},
  {"key": "0:2:5", "gender": 0, "category": 0, "id": 5}
])";

// Built on the first call and kept for the whole process, so the rows are parsed once and outlive
// the profiles made from them. The parse result is dereferenced directly, so ROWS has to stay
// valid JSON.
const AvatarCatalog& catalog() {
  static const AvatarCatalog rows(engine::json_io::to_value(*engine::json_io::parse(ROWS)).as_list());
  return rows;
}

std::filesystem::path scratch(std::string_view name) {
  return std::filesystem::temp_directory_path() / ("fuzz-profile-" + std::to_string(::getpid())) / name;
}

// Some limits depend on other fields: 5 wins are out of range when there are 4 matches, though
// each number alone would pass.
void check_ranges(const Profile& p) {
  if (p.nickname().empty() || p.xp() < 0 || p.xp() > Profile::VALUE_MAX) std::abort();
  if (p.rank() < -4 || p.rank() > 20) std::abort();
  if (p.matches() < 0 || p.matches() > Profile::VALUE_MAX || p.wins() < 0 || p.wins() > p.matches()) std::abort();
  if (p.awarded().size() > Profile::AWARDED_MAX) std::abort();
  if (p.gold() < 0 || p.gold() > Profile::VALUE_MAX || p.cash() < 0 || p.cash() > Profile::VALUE_MAX) std::abort();
  if (p.gender() != 0 && p.gender() != 1) std::abort();
  int64_t spent = 0;
  for (const int64_t points : p.attributes()) {
    if (points < 0 || points > 50) std::abort();
    spent += points;
  }
  // Points that each fit 0 to 50 can still add up to more than the level allows, so the sum has
  // its own check.
  if (spent > player_attributes::budget(p.level())) std::abort();
  // Both genders' sets are checked, not only that of the profile's current gender. An empty piece
  // is a free place and needs no owner.
  for (int64_t g = 0; g < 2; ++g) {
    const EquipmentSet set = p.equipped_set(g);
    for (size_t c = 0; c < set.pieces.size(); ++c) {
      if (!set.pieces[c].empty() && !p.owns(set.pieces[c])) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  silence_log();
  const auto file = scratch("profile.json");
  if (!engine::files::write_atomic(file, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  Profile loaded(file, catalog());
  loaded.load_profile();
  check_ranges(loaded);
  (void)loaded.equipment_bonuses();
  const auto saved = scratch("saved.json");
  if (!json_store::write_atomic(saved, loaded.snapshot())) std::abort();
  Profile again(saved, catalog());
  again.load_profile();
  if (again.snapshot() != loaded.snapshot()) std::abort();
  // load_profile is not called on this one: its state comes through restore(), which has to agree
  // with the route through the file.
  Profile restored(saved, catalog());
  restored.restore(loaded.snapshot());
  if (restored.snapshot() != loaded.snapshot()) std::abort();
  return 0;
}
