#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "rules/player_attributes.hpp"
#include "screens/avatar_catalog.hpp"
#include "screens/equipment_set.hpp"

// What the player keeps between runs: nickname, experience, rank, match counts, the rewarded
// match ids and the shop part (test wallet, worn gender, owned and worn avatar pieces, attribute
// points). Lives in one JSON file; every mutator saves at once and, when the save fails, rolls
// the object back, so memory never holds more than the file. Main thread only.
class Profile final {
 public:
  static constexpr int64_t FILE_VERSION = 4;
  static constexpr int64_t SHOP_VERSION = 1;
  static constexpr int64_t INITIAL_TEST_BALANCE = 999'999'999;
  static constexpr int64_t VALUE_MAX = 1'000'000'000;
  static constexpr size_t NICKNAME_MAX = 20;
  static constexpr std::string_view DEFAULT_NICKNAME = "Piloto";
  static constexpr size_t AWARDED_MAX = 64;
  static constexpr int64_t XP_PER_LEVEL = 200;
  static constexpr int64_t VICTORY_XP = 120;
  static constexpr int64_t DRAW_XP = 70;
  static constexpr int64_t DEFEAT_XP = 45;
  static constexpr std::string_view FILE_NAME = "profile.json";
  // Whatever stands at the path and does not read as a profile (a damaged file, a link) is
  // moved here before a save replaces it: the first free of "<path>.damaged",
  // "<path>.damaged.1", ... up to DAMAGED_COPIES names, after which the oldest is replaced.
  static constexpr std::string_view DAMAGED_SUFFIX = ".damaged";
  static constexpr int DAMAGED_COPIES = 5;

  // `profile.json` in the user data folder.
  static std::filesystem::path default_path();

  // Without a catalog, the packaged one is read.
  explicit Profile(std::filesystem::path path = default_path(), std::optional<AvatarCatalog> catalog = std::nullopt);

  // Reads the file; a missing or damaged one keeps every field as it is.
  void load_profile();
  // Cleans the nickname and writes the snapshot; the result is also kept in last_save_ok.
  bool save_profile();

  // The experience awarded (120 victory, 70 draw, 45 defeat), once per match id; 0 when the id
  // was already rewarded or the save failed (then nothing changed).
  int64_t award(std::string_view match_id, bool victory, bool draw = false, int64_t gold_delta = 0);
  bool grant_test_funds();
  // False, changing nothing, while the file exists but is damaged.
  bool grant_offline_avatars();
  // "ok", "invalid", "owned", "funds" or "save".
  std::string purchase(std::string_view key, std::string_view currency);
  bool equip(std::string_view key, bool switch_gender = false);
  bool set_gender(int64_t value);
  bool commit_attributes(const engine::List& values);

  bool owns(std::string_view key) const;
  // The worn gender's set, or that of `kind` clamped to 0..1 when kind is 0 or more.
  EquipmentSet equipped_set(int64_t kind = -1) const;
  player_attributes::Points equipment_bonuses(const std::optional<EquipmentSet>& equipment = std::nullopt) const;
  int64_t level() const;
  // Ends trimmed of control characters and spaces, line breaks and tabs as spaces, at most 20
  // characters (never a cut inside one); "Piloto" when nothing is left.
  static std::string clean_nickname(std::string_view text);
  // A wallet value from any value: a finite number truncated into 0..VALUE_MAX, else 0.
  static int64_t balance(const engine::Value& value);

  // The file's object, shop part included.
  engine::Dict snapshot() const;
  // The inverse of snapshot, through the same checks as loading.
  void restore(const engine::Dict& record);
  engine::Dict shop_data() const;
  void load_shop(const engine::Dict& record);
  // Saves; on failure restores `previous` and returns false.
  bool persist(const engine::Dict& previous);

  const std::filesystem::path& path() const { return path_; }
  const AvatarCatalog& catalog() const { return catalog_; }
  const std::string& nickname() const { return nickname_; }
  // Stored cleaned.
  void set_nickname(std::string_view text) { nickname_ = clean_nickname(text); }
  int64_t xp() const { return xp_; }
  int64_t rank() const { return rank_; }
  int64_t wins() const { return wins_; }
  int64_t matches() const { return matches_; }
  const std::vector<std::string>& awarded() const { return awarded_; }
  int64_t gold() const { return gold_; }
  int64_t cash() const { return cash_; }
  bool test_funds_granted() const { return test_funds_granted_; }
  int64_t gender() const { return gender_; }
  const std::vector<std::string>& owned() const { return owned_; }
  const player_attributes::Points& attributes() const { return attributes_; }
  bool last_save_ok() const { return last_save_ok_; }

 private:
  void reset_wardrobe();
  void own(const std::string& key);
  bool is_owned(std::string_view key) const;
  void load_owned(const engine::Value& owned);
  void load_equipped(const engine::Value& equipped);
  bool file_damaged() const;
  bool set_aside_damaged();
  std::filesystem::path damaged_copy_path() const;

  std::filesystem::path path_;
  AvatarCatalog catalog_;
  std::string nickname_{DEFAULT_NICKNAME};
  int64_t xp_ = 0;
  int64_t rank_;
  int64_t wins_ = 0;
  int64_t matches_ = 0;
  std::vector<std::string> awarded_;
  int64_t gold_ = INITIAL_TEST_BALANCE;
  int64_t cash_ = INITIAL_TEST_BALANCE;
  bool test_funds_granted_ = true;
  int64_t gender_ = 0;
  std::vector<std::string> owned_;
  std::array<EquipmentSet, 2> equipped_;
  player_attributes::Points attributes_{};
  bool last_save_ok_ = true;
  bool blocked_told_ = false;  // a save has named the non-file at the path
};
