#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace forge {

// Where a family writes: paths are relative to the package root (assets/).
class Context {
 public:
  explicit Context(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path path(std::string_view relative) const;
  // Each writer creates the parent folders and returns false on failure.
  bool write_bytes(std::string_view relative, std::string_view bytes) const;
  bool write_json(std::string_view relative, const nlohmann::json& json) const;

 private:
  std::filesystem::path root_;
};

// One family of packaged files (the physics tables, the maps, ...). Families register
// themselves with FORGE_FAMILY and run in name order, so the output never depends on link order.
struct Family {
  std::string name;
  bool (*write)(const Context&);
};

std::vector<Family>& families();

struct Registrar {
  Registrar(const char* name, bool (*write)(const Context&));
};

}  // namespace forge

#define FORGE_FAMILY(name, fn) \
  static const ::forge::Registrar forge_registrar_##fn(name, &fn)
