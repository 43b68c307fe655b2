/*
 * Resolves package-relative paths for the writers and keeps the one shared list that static
 * Registrar objects fill during static initialisation.
 */
#include "family.hpp"

#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"

namespace forge {

std::filesystem::path Context::path(std::string_view relative) const {
  return root_ / std::filesystem::path(relative);
}

bool Context::write_bytes(std::string_view relative, std::string_view bytes) const {
  return engine::files::write_atomic(path(relative), bytes);
}

bool Context::write_json(std::string_view relative, const nlohmann::json& json) const {
  return engine::json_io::write_file(path(relative), json);
}

std::vector<Family>& families() {
  // Built on the first call, so a Registrar in any source file finds a constructed list whatever
  // the initialisation order.
  static std::vector<Family> all;
  return all;
}

Registrar::Registrar(const char* name, bool (*write)(const Context&)) {
  families().push_back({name, write});
}

}  // namespace forge
