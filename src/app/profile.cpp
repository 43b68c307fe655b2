/*
 * Holds the player's progress, wallet, avatar pieces and attributes, and mirrors them in one JSON
 * file. A change that must reach the disk takes a snapshot, edits the fields and calls `persist`,
 * which saves and puts the snapshot back if the save fails, so memory does not run ahead of the
 * file. Saving first moves an unreadable file aside and writes only if that succeeded. Loading and
 * rolling back share `load_shop`, which needs the experience to be set beforehand because the
 * attributes depend on the level.
 */
#include "app/profile.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/json_store.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"
#include "screens/classic_ranks.hpp"

namespace {

constexpr int64_t INT_MAX64 = std::numeric_limits<int64_t>::max();
constexpr std::string_view REPLACEMENT_UTF8 = "\xEF\xBF\xBD";

engine::List string_list(const std::vector<std::string>& items) {
  engine::List out;
  out.reserve(items.size());
  for (const auto& item : items) out.emplace_back(item);
  return out;
}

// The keys are the category numbers as text, the form in which `load_equipped` looks them up.
engine::Dict set_record(const EquipmentSet& set) {
  engine::Dict out;
  for (size_t c = 0; c < set.pieces.size(); ++c) out.emplace(std::to_string(c), set.pieces[c]);
  return out;
}

bool contains(const std::vector<std::string>& items, std::string_view key) {
  return std::find(items.begin(), items.end(), key) != items.end();
}

// Compares against the maximum less `b`, because computing `a + b` first would already overflow.
int64_t saturating_add(int64_t a, int64_t b) {
  if (b > 0 && a > INT_MAX64 - b) return INT_MAX64;
  return a + b;
}

bool is_finite_number(const engine::Value& value) {
  return value.is_int() || (value.is_real() && std::isfinite(value.as_real()));
}

// Covers the space and every control code below it, tabs and line breaks included.
bool is_trimmed(char32_t code) { return code <= U' '; }

}  // namespace

std::filesystem::path Profile::default_path() { return engine::files::user_dir() / FILE_NAME; }

Profile::Profile(std::filesystem::path path, std::optional<AvatarCatalog> catalog)
    : path_(std::move(path)), catalog_(catalog ? std::move(*catalog) : AvatarCatalog()), rank_(classic_ranks::GM) {
  reset_wardrobe();
}

void Profile::own(const std::string& key) {
  // "" names no piece: a category without a default must not leave an empty key owned.
  if (!key.empty() && !is_owned(key)) owned_.push_back(key);
}

bool Profile::is_owned(std::string_view key) const { return contains(owned_, key); }

// Gives both wearers their default pieces and makes those owned, dropping everything else. The
// loaders rely on this: a slot whose saved piece is rejected still shows an owned default.
void Profile::reset_wardrobe() {
  owned_.clear();
  for (int64_t g = 0; g < 2; ++g) {
    equipped_[static_cast<size_t>(g)] = catalog_.defaults(g);
    for (const auto& key : equipped_[static_cast<size_t>(g)].pieces) own(key);
  }
}

// Works on decoded code points, so the cut at NICKNAME_MAX cannot split a multibyte character. The
// ends are trimmed before counting, so leading blanks do not use up the limit, and a name with
// nothing left becomes the default.
std::string Profile::clean_nickname(std::string_view text) {
  const auto points = engine::utf8::code_points(text);
  size_t first = 0;
  size_t last = points.size();
  while (first < last && is_trimmed(points[first].code)) ++first;
  while (last > first && is_trimmed(points[last - 1].code)) --last;
  std::string out;
  for (size_t i = first; i < last && i - first < NICKNAME_MAX; ++i) {
    const auto& p = points[i];
    // Trimming reached only the ends; a tab or line break inside the name becomes a space so that
    // the name stays on one line.
    if (p.code == U'\n' || p.code == U'\r' || p.code == U'\t') {
      out += ' ';
    } else if (p.code == engine::utf8::REPLACEMENT && p.length == 1) {
      out += REPLACEMENT_UTF8;  // a malformed byte is never written back as it stood
    } else {
      // A replacement character the player really typed is three bytes long, so it is copied here
      // like any other valid character.
      out.append(text.substr(p.offset, p.length));
    }
  }
  return out.empty() ? std::string(DEFAULT_NICKNAME) : out;
}

int64_t Profile::balance(const engine::Value& value) {
  // Without this test an infinite amount would be clamped to VALUE_MAX; here it counts as 0.
  if (!is_finite_number(value)) return 0;
  return json_store::clamped_int(value, 0, VALUE_MAX, 0);
}

// Integer division: experience from 0 to XP_PER_LEVEL - 1 is level 1, and XP_PER_LEVEL itself
// reaches level 2.
int64_t Profile::level() const { return 1 + xp_ / XP_PER_LEVEL; }

void Profile::load_profile() {
  engine::files::remove_stale_temporaries(path_);
  if (json_store::blocked(path_)) json_store::report_blocked("profile", path_);
  const auto record = json_store::read_dict(path_);
  if (!record) return;
  const engine::Value file(*record);
  // Cleared only once a record has been read, so a failed read leaves the list, like the other
  // fields, untouched.
  awarded_.clear();
  if (file["nickname"].is_string()) nickname_ = clean_nickname(file["nickname"].as_string());
  xp_ = json_store::read_int(*record, "xp", 0, VALUE_MAX, xp_);
  rank_ = file.has("rank") ? classic_ranks::normalize(file["rank"]) : classic_ranks::GM;
  matches_ = json_store::read_int(*record, "matches", 0, VALUE_MAX, matches_);
  // Wins are bounded by the match count, which must therefore be read first: 9 wins in 5 matches
  // load as 5. The fallback is bounded in the same way.
  wins_ = json_store::read_int(*record, "wins", 0, matches_, std::min(wins_, matches_));
  for (const engine::Value& id : file["awarded"].as_list()) {
    if (id.is_string()) awarded_.push_back(id.as_string());
  }
  // New ids are appended, so the oldest stand at the front and are the ones dropped.
  if (awarded_.size() > AWARDED_MAX) awarded_.erase(awarded_.begin(), awarded_.end() - AWARDED_MAX);
  // A file without a version counts as version 1. Such a file may lack a shop and then leaves the
  // shop fields alone; a file of any other version goes through `load_shop` regardless.
  const bool version_one = !file.has("version") || (file["version"].is_number() && file["version"].as_real() == 1.0);
  if (file.has("shop") || !version_one) load_shop(file["shop"].as_dict());
}

// Adds to the defaults already owned; keys the catalogue does not know are dropped and duplicates
// are ignored by `own`. Keys are resolved for the current gender, so `gender_` must be set first.
void Profile::load_owned(const engine::Value& owned) {
  for (const engine::Value& entry : owned.as_list()) {
    if (!entry.is_string()) continue;
    const std::string key = catalog_.canonical_key(entry.as_string(), gender_);
    if (catalog_.find(key) != nullptr) own(key);
  }
}

// A slot changes only when its piece is known, owned, wearable by that gender and of the slot's
// own category. Ownership is checked, so this must run after `load_owned`.
void Profile::load_equipped(const engine::Value& equipped) {
  for (int64_t g = 0; g < 2; ++g) {
    const engine::Value& entry = equipped[std::to_string(g)];
    if (!entry.is_dict()) continue;
    for (int64_t c = 0; c < EquipmentSet::CATEGORIES; ++c) {
      const std::string key = catalog_.canonical_key(entry[std::to_string(c)].as_string(), g);
      const AvatarItem* item = catalog_.find(key);
      if (item == nullptr || !is_owned(key) || !catalog_.compatible(key, g) || item->category != c) continue;
      equipped_[static_cast<size_t>(g)].pieces[static_cast<size_t>(c)] = key;
    }
  }
}

void Profile::load_shop(const engine::Dict& record) {
  const engine::Value shop(record);
  const auto usable = [](const engine::Value& v) { return is_finite_number(v) && v.as_real() >= 0.0; };
  // Both balances must be usable for the saved flag to count, yet each is still read on its own:
  // gold 500 with a text as cash loads as 500 and 0, with the funds marked as granted.
  const bool wallet_valid = usable(shop["gold"]) && usable(shop["cash"]);
  // A missing or broken wallet counts as granted: it reads as 0 and never gets the test balance.
  test_funds_granted_ = !wallet_valid || shop["test_funds_granted"] == engine::Value(true);
  gold_ = balance(shop["gold"]);
  cash_ = balance(shop["cash"]);
  // Anything but the number 1 selects gender 0. This comes before the owned pieces, whose keys are
  // resolved with it.
  gender_ = shop["gender"].is_number() && shop["gender"].as_real() == 1.0 ? 1 : 0;
  reset_wardrobe();
  load_owned(shop["owned"]);
  load_equipped(shop["equipped"]);
  // The allowed points depend on the level, so the caller must have set `xp_` already.
  attributes_ = player_attributes::sanitize(shop["attributes"].as_list(), level());
}

engine::Dict Profile::shop_data() const {
  engine::List attributes;
  for (const int64_t points : attributes_) attributes.emplace_back(points);
  return engine::Dict{
      {"version", SHOP_VERSION},
      {"gold", gold_},
      {"cash", cash_},
      {"test_funds_granted", test_funds_granted_},
      {"gender", gender_},
      {"owned", string_list(owned_)},
      {"equipped", engine::Dict{{"0", set_record(equipped_[0])}, {"1", set_record(equipped_[1])}}},
      {"attributes", std::move(attributes)},
  };
}

// The same record serves as the file's content and as the state to roll back to, so a field
// missing from it would be neither saved nor restored.
engine::Dict Profile::snapshot() const {
  return engine::Dict{
      {"version", FILE_VERSION},
      {"nickname", nickname_},
      {"xp", xp_},
      {"rank", classic_ranks::normalize(rank_)},
      {"wins", wins_},
      {"matches", matches_},
      {"awarded", string_list(awarded_)},
      {"shop", shop_data()},
  };
}

// The counterpart of `snapshot`: it sets the fields in memory and does not touch the file.
// Experience is set before the shop because the attributes are checked against the level.
void Profile::restore(const engine::Dict& record) {
  const engine::Value saved(record);
  if (saved["nickname"].is_string()) nickname_ = clean_nickname(saved["nickname"].as_string());
  // Rewards add without a ceiling, so a snapshot may hold more than a loaded file may.
  xp_ = json_store::read_int(record, "xp", 0, INT_MAX64, xp_);
  rank_ = saved.has("rank") ? classic_ranks::normalize(saved["rank"]) : classic_ranks::GM;
  matches_ = json_store::read_int(record, "matches", 0, INT_MAX64, matches_);
  wins_ = json_store::read_int(record, "wins", 0, matches_, std::min(wins_, matches_));
  awarded_.clear();
  for (const engine::Value& id : saved["awarded"].as_list()) {
    if (id.is_string()) awarded_.push_back(id.as_string());
  }
  load_shop(saved["shop"].as_dict());
}

// True when something stands at the path but no record can be read from it, which besides broken
// JSON includes a link, a folder or an oversized file. A relative path is never reported as
// damaged.
bool Profile::file_damaged() const {
  return path_.is_absolute() && engine::files::kind(path_) != engine::files::Kind::missing &&
         !json_store::read_dict(path_);
}

// Returns the first free name in the series: the plain suffix, then the suffix with ".1", ".2" and
// so on. When all DAMAGED_COPIES names are taken it returns the one changed longest ago, which the
// rename then replaces.
std::filesystem::path Profile::damaged_copy_path() const {
  std::filesystem::path oldest;
  std::optional<int64_t> oldest_time;
  for (int i = 0; i < DAMAGED_COPIES; ++i) {
    std::string name = path_.string();
    name.append(DAMAGED_SUFFIX);
    if (i > 0) name.append(".").append(std::to_string(i));
    const auto changed = engine::files::changed_at(name);
    if (!changed) return name;
    if (!oldest_time || *changed < *oldest_time) {
      oldest = name;
      oldest_time = changed;
    }
  }
  return oldest;
}

// A link is moved by name and its target never read, so nothing it points at is published.
bool Profile::set_aside_damaged() {
  using engine::files::Kind;
  if (!path_.is_absolute()) return false;
  const Kind kind = engine::files::kind(path_);
  // Nothing needs moving when the path is free or already holds a readable record, so the save may
  // go ahead.
  if (kind == Kind::missing || (kind == Kind::file && json_store::read_dict(path_))) return true;
  // Only files and links are moved. A folder, pipe or device stays where it is and the save fails,
  // with the error logged once per object.
  if (kind != Kind::file && kind != Kind::link) {
    if (!std::exchange(blocked_told_, true)) json_store::report_blocked("profile", path_);
    return false;
  }
  const std::filesystem::path copy = damaged_copy_path();
  std::error_code ec;
  // After this the path is free, and the atomic write puts a fresh profile there.
  std::filesystem::rename(path_, copy, ec);
  if (ec) {
    engine::log::error("profile", path_.string() + ": cannot be set aside as " + copy.string() + ": " + ec.message());
    return false;
  }
  // The copy may hold the player's data: it is the owner's alone, like every file written here.
  if (kind == Kind::file) {
    namespace fs = std::filesystem;
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace | fs::perm_options::nofollow, ec);
  }
  const char* what = kind == Kind::link ? ": is a link, not a profile; kept as " : ": does not hold a profile; kept as ";
  engine::log::warn("profile", path_.string() + what + copy.string());
  return true;
}

bool Profile::save_profile() {
  nickname_ = clean_nickname(nickname_);
  // The order matters: if the unreadable file cannot be moved aside, the write is skipped and that
  // file is not overwritten.
  last_save_ok_ = set_aside_damaged() && json_store::write_atomic(path_, snapshot());
  return last_save_ok_;
}

// `previous` must be taken before the first field is changed. On failure only memory is rolled
// back; a damaged file already set aside stays under its new name.
bool Profile::persist(const engine::Dict& previous) {
  if (save_profile()) return true;
  restore(previous);
  return false;
}

// Returns the experience gained, or 0 when the match was already counted or the save failed. The
// id is rolled back with the rest, so a match whose save failed can be awarded again. Victory
// takes precedence if both flags are set.
int64_t Profile::award(std::string_view match_id, bool victory, bool draw, int64_t gold_delta) {
  if (contains(awarded_, match_id)) return 0;
  const engine::Dict previous = snapshot();
  const int64_t reward = victory ? VICTORY_XP : draw ? DRAW_XP : DEFEAT_XP;
  xp_ = saturating_add(xp_, reward);
  // The delta is bounded first so that the sum cannot overflow.
  gold_ = std::clamp(gold_ + std::clamp(gold_delta, -2 * VALUE_MAX, 2 * VALUE_MAX), int64_t{0}, VALUE_MAX);
  matches_ = saturating_add(matches_, 1);
  if (victory) wins_ = saturating_add(wins_, 1);
  awarded_.emplace_back(match_id);
  // Each call adds one id, so removing one from the front is enough to hold the limit.
  if (awarded_.size() > AWARDED_MAX) awarded_.erase(awarded_.begin());
  return persist(previous) ? reward : 0;
}

// Sets both balances instead of adding to them. The flag is saved in the same record, so a failed
// save clears it again and a later call can retry.
bool Profile::grant_test_funds() {
  if (test_funds_granted_) return true;
  const engine::Dict previous = snapshot();
  gold_ = INITIAL_TEST_BALANCE;
  cash_ = INITIAL_TEST_BALANCE;
  test_funds_granted_ = true;
  return persist(previous);
}

// Refuses while the file is damaged, because saving would move that file aside just to add free
// pieces.
bool Profile::grant_offline_avatars() {
  if (file_damaged()) return false;
  const engine::Dict previous = snapshot();
  const size_t before = owned_.size();
  for (const AvatarItem& item : catalog_.entries()) {
    if (AvatarCatalog::offline_piece(item)) own(item.key);
  }
  // Nothing new was added, so no write is needed.
  if (owned_.size() == before) return true;
  return persist(previous);
}

// Answers "ok" or the reason for refusal: "invalid", "owned", "funds" or "save". Pieces from
// KVD_SOURCE skip the gender check and can be bought for the other wearer; `equip` still checks
// who may wear them.
std::string Profile::purchase(std::string_view key, std::string_view currency) {
  const std::string canonical = catalog_.canonical_key(key, gender_);
  const AvatarItem* item = catalog_.find(canonical);
  const bool known_currency = currency == "gold" || currency == "cash";
  if (item == nullptr || (item->source != AvatarCatalog::KVD_SOURCE && !catalog_.compatible(canonical, gender_)) ||
      !known_currency) {
    return "invalid";
  }
  if (owns(canonical)) return "owned";
  if (catalog_.kvd_active() &&
      (item->source != AvatarCatalog::KVD_SOURCE || !item->buyable || !item->art_available)) {
    return "invalid";
  }
  const bool in_gold = currency == "gold";
  const int64_t price = in_gold ? item->gold_price : item->cash_price;
  // A price of 0 or less means the piece cannot be had in this currency, not that it is free.
  if (price <= 0) return "invalid";
  // A reference, so the deduction below reaches the chosen balance; the check that follows keeps
  // it from going below 0.
  int64_t& wallet = in_gold ? gold_ : cash_;
  if (wallet < price) return "funds";
  const engine::Dict previous = snapshot();
  wallet -= price;
  owned_.push_back(canonical);
  return persist(previous) ? "ok" : "save";
}

// With `switch_gender`, a piece made for gender 0 or 1 also makes that gender the current one;
// other pieces go to the present wearer. The key is resolved for the gender before the switch.
bool Profile::equip(std::string_view key, bool switch_gender) {
  const std::string canonical = catalog_.canonical_key(key, gender_);
  const AvatarItem* item = catalog_.find(canonical);
  int64_t wearer = gender_;
  if (switch_gender && item != nullptr && (item->gender == 0 || item->gender == 1)) wearer = item->gender;
  if (item == nullptr || !is_owned(canonical) || !catalog_.compatible(canonical, wearer)) return false;
  // A package row may name a category outside the four slots.
  if (item->category < 0 || item->category >= EquipmentSet::CATEGORIES) return false;
  const engine::Dict previous = snapshot();
  // The gender and the slot change under one snapshot, so a failed save undoes both.
  gender_ = wearer;
  equipped_[static_cast<size_t>(wearer)].pieces[static_cast<size_t>(item->category)] = canonical;
  return persist(previous);
}

bool Profile::set_gender(int64_t value) {
  if (value != 0 && value != 1) return false;
  const engine::Dict previous = snapshot();
  gender_ = value;
  return persist(previous);
}

// The list is accepted or refused as a whole for the current level; a refused one changes nothing
// and writes nothing.
bool Profile::commit_attributes(const engine::List& values) {
  if (!player_attributes::valid(values, level())) return false;
  const engine::Dict previous = snapshot();
  attributes_ = player_attributes::sanitize(values, level());
  return persist(previous);
}

// Takes a key in any form the catalogue can resolve, whereas `is_owned` compares the canonical key
// as it is.
bool Profile::owns(std::string_view key) const { return is_owned(catalog_.canonical_key(key, gender_)); }

// A negative `kind` selects the current gender, and anything above 1 is read as 1, so the index
// stays within the two sets.
EquipmentSet Profile::equipped_set(int64_t kind) const {
  const int64_t g = kind >= 0 ? std::min<int64_t>(kind, 1) : gender_;
  return equipped_[static_cast<size_t>(g)];
}

player_attributes::Points Profile::equipment_bonuses(const std::optional<EquipmentSet>& equipment) const {
  return catalog_.bonuses(equipment ? *equipment : equipped_set());
}
