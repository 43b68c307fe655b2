#pragma once

// The HUD client catalog's writer. Every sheet of kvd/hud/ goes through one CatalogWriter:
// it writes the sheet as <stem>.png in the HUD folder and its record (package path, size and
// the SHA-256 of the very pixels written), and then the catalog once with every record.
//
// Other families' sheets join the same catalog through HUD_CATALOG_PART; the parts run in name
// order inside the one hud family. Do not write kvd/hud/catalog.json from another family.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/image.hpp"
#include "family.hpp"

namespace forge::hud_catalog {

using Json = nlohmann::json;

inline constexpr const char* FOLDER = "kvd/hud/";                // relative to assets/
inline constexpr const char* PACKAGE_FOLDER = "assets/kvd/hud/";  // as the records name it
inline constexpr const char* CATALOG = "kvd/hud/catalog.json";

class CatalogWriter {
 public:
  // The sheet under `name` ("NativeHeader.png"); a later sheet of the same name replaces it.
  void add(std::string name, engine::Image image);
  // Every sheet, then the catalog; with FORGE_CONTACT_DIR set also hud_catalog.png.
  bool write(const Context& context) const;
  // The record a sheet gets: "file", "size", "rgba_sha256".
  static Json record(const std::string& name, const engine::Image& image);
  static std::string file_name(const std::string& name);  // the name as ".png"

 private:
  struct Sheet {
    std::string name;
    engine::Image image;
  };
  std::vector<Sheet> sheets_;
};

// A contribution of sheets to the catalog; the parts run in name order.
struct Part {
  std::string name;
  void (*add)(CatalogWriter&);
};
std::vector<Part>& parts();
struct PartRegistrar {
  PartRegistrar(const char* name, void (*add)(CatalogWriter&));
};
// Runs every part into one writer and writes it.
bool write_catalog(const Context& context);

}  // namespace forge::hud_catalog

#define HUD_CATALOG_PART(name, fn) \
  static const ::forge::hud_catalog::PartRegistrar hud_catalog_part_##fn(name, &fn)
