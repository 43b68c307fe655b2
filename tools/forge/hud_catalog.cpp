/*
 * Gathers named sheets from registered parts and writes them as PNG files with one JSON catalog.
 * PartRegistrar objects fill the shared part list; write_catalog then runs the parts in name order
 * against one CatalogWriter, which collects sheets in memory and writes the pictures first and the
 * catalog last.
 */
#include "hud_catalog.hpp"

#include <algorithm>

#include "draw.hpp"
#include "hud/client_hud_source.hpp"

namespace forge::hud_catalog {

std::string CatalogWriter::file_name(const std::string& name) {
  const size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ".png";
}

Json CatalogWriter::record(const std::string& name, const engine::Image& image) {
  // The hash is taken from the image's pixels, not from the encoded PNG bytes.
  return {{"file", std::string(PACKAGE_FOLDER) + file_name(name)},
          {"size", {image.width(), image.height()}},
          {"rgba_sha256", image.pixel_sha256()}};
}

void CatalogWriter::add(std::string name, engine::Image image) {
  const auto same = [&](const Sheet& s) { return s.name == name; };
  // A later sheet replaces an earlier one of the same name. The erase must come before the push,
  // which moves name away.
  sheets_.erase(std::remove_if(sheets_.begin(), sheets_.end(), same), sheets_.end());
  sheets_.push_back({std::move(name), std::move(image)});
}

bool CatalogWriter::write(const Context& context) const {
  Json files = Json::object();
  for (const Sheet& sheet : sheets_) {
    if (!draw::write_png(context, std::string(FOLDER) + file_name(sheet.name), sheet.image)) return false;
    files[sheet.name] = record(sheet.name, sheet.image);
  }
  const Json catalog{{"version", 1}, {"archive_sha256", std::string(client_hud::ARCHIVE_SHA)}, {"files", files}};
  if (!context.write_json(CATALOG, catalog)) return false;
  if (const auto dir = draw::contact_dir()) {
    std::vector<const engine::Image*> all;
    for (const Sheet& sheet : sheets_) all.push_back(&sheet.image);
    draw::contact_sheet(all, 4).save_png(*dir + "/hud_catalog.png");
  }
  return true;
}

std::vector<Part>& parts() {
  static std::vector<Part> all;
  return all;
}

PartRegistrar::PartRegistrar(const char* name, void (*add)(CatalogWriter&)) { parts().push_back({name, add}); }

bool write_catalog(const Context& context) {
  // Sorting a copy leaves the registry untouched; name order also decides which part wins when two
  // add the same sheet.
  auto all = parts();
  std::sort(all.begin(), all.end(), [](const Part& a, const Part& b) { return a.name < b.name; });
  CatalogWriter writer;
  for (const Part& part : all) part.add(writer);
  return writer.write(context);
}

}  // namespace forge::hud_catalog
