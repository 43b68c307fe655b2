#include "screens/avatar_hd.hpp"

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"

AvatarHd::AvatarHd() {
  const auto json = engine::json_io::read_file(engine::files::package_path(CATALOG_FILE));
  if (!json) return;
  engine::Value catalog = engine::json_io::to_value(*json);
  if (!accepts(catalog)) return;
  catalog_ = std::move(catalog);
  accepted_ = true;
}

bool AvatarHd::accepts(const engine::Value& catalog) {
  return catalog.is_dict() && catalog["version"].is_number() && catalog["version"].as_real() == 1.0 &&
         catalog["pieces"].is_dict() && catalog["sheets"].is_dict();
}

std::optional<AvatarHd::Piece> AvatarHd::piece(std::string_view, int) const { return std::nullopt; }

std::optional<AvatarHd::Piece> AvatarHd::portrait(std::string_view) const { return std::nullopt; }
