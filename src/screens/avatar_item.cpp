/*
 * Converts loosely typed catalog rows into items with bounded whole numbers, keeping the full row
 * beside the typed fields. A row is read first, and a native record can then be attached to the
 * same item. Values that are normalised on the way, such as bonuses and the slot, are written back
 * so that the row and the fields agree.
 */
#include "screens/avatar_item.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any price or bonus, and small enough that sums of a few never overflow.
constexpr int64_t WHOLE_LIMIT = int64_t{1} << 40;

// Reals are cut toward zero, so -2.7 gives -2, and infinities end at the limit. NaN and
// non-numbers take the fallback. The clamp must come before the cast, because casting a double
// outside the int64 range is undefined.
int64_t item_whole(const engine::Value& value, int64_t fallback) {
  if (value.is_int()) return std::clamp(value.as_int(), -WHOLE_LIMIT, WHOLE_LIMIT);
  if (!value.is_real() || std::isnan(value.as_real())) return fallback;
  const double limit = static_cast<double>(WHOLE_LIMIT);
  return static_cast<int64_t>(std::trunc(std::clamp(value.as_real(), -limit, limit)));
}

}  // namespace

std::optional<AvatarItem> AvatarItem::from_row(const engine::Value& row) {
  if (!row.is_dict() || !row["key"].is_string() || row["key"].as_string().empty()) return std::nullopt;
  AvatarItem item;
  item.key = row["key"].as_string();
  // A row without a gender fits both.
  item.gender = row.has("gender") ? item_whole(row["gender"], -1) : 2;
  item.category = item_whole(row["category"], -1);
  item.id = item_whole(row["id"], -1);
  item.name = row["name"].as_string();
  item.source = row["source"].as_string();
  item.row = row.as_dict();
  if (row["bonuses"].is_list()) {
    engine::List kept;
    for (const engine::Value& bonus : row["bonuses"].as_list()) {
      // An entry that is no number becomes 0 instead of being skipped, so later bonuses keep their
      // positions.
      item.bonuses.push_back(item_whole(bonus, 0));
      kept.emplace_back(item.bonuses.back());
    }
    item.row.insert_or_assign("bonuses", engine::Value(std::move(kept)));
  }
  item.gold_price = item_whole(row["gold_price"], 0);
  item.cash_price = item_whole(row["cash_price"], 0);
  item.buyable = row["buyable"].as_bool(false);
  item.art_available = row["art_available"].as_bool(false);
  item.layers = row["layers"].as_list();
  return item;
}

void AvatarItem::attach_classic(const engine::Value& record) {
  dat = record["dat"].as_string();
  const int64_t native_slot = item_whole(record["slot"], -1);
  // A slot outside 0 to 3 is stored as -1, in the field and in the row alike.
  slot = native_slot >= 0 && native_slot <= 3 ? native_slot : -1;
  slot_name = record["slot_name"].as_string();
  row.insert_or_assign("dat", engine::Value(dat));
  row.insert_or_assign("slot", engine::Value(slot));
  row.insert_or_assign("slot_name", engine::Value(slot_name));
}
