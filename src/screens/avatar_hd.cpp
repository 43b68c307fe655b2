#include "screens/avatar_hd.hpp"

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"

AvatarHd::AvatarHd() {
  if (auto catalog = read_accepted(CATALOG_FILE, &AvatarHd::accepts)) {
    catalog_ = std::move(*catalog);
    accepted_ = true;
  }
}

std::optional<engine::Value> AvatarHd::read_accepted(std::string_view file, bool (*accepts)(const engine::Value&)) {
  const auto json = engine::json_io::read_file(engine::files::package_path(file));
  if (!json) return std::nullopt;
  engine::Value catalog = engine::json_io::to_value(*json);
  if (!accepts(catalog)) return std::nullopt;
  return catalog;
}

bool AvatarHd::accepts(const engine::Value& catalog) {
  return catalog.is_dict() && catalog["version"].is_number() && catalog["version"].as_real() == 1.0 &&
         catalog["pieces"].is_dict() && catalog["sheets"].is_dict();
}

std::optional<AvatarHd::Piece> AvatarHd::piece(std::string_view, int) const { return std::nullopt; }

std::optional<AvatarHd::Piece> AvatarHd::portrait(std::string_view) const { return std::nullopt; }
