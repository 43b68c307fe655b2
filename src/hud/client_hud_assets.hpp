#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/render/texture.hpp"

// The optional client sheets of the battle HUD, verified through the HUD client catalog: a
// sheet is used only when its record names its own file in the HUD folder, its size matches
// and its decoded RGBA8 pixels hash to the record's digest. The catalog is read once, at
// construction; each sheet's answer (a refusal too) is kept for the object's life.
class ClientHudAssets {
 public:
  using TextureRef = std::shared_ptr<const engine::Texture>;

  static constexpr std::string_view CATALOG = "assets/kvd/hud/catalog.json";
  static constexpr std::string_view FOLDER = "assets/kvd/hud/";

  ClientHudAssets();

  // The verified client sheet of that name, else the fallback.
  TextureRef texture(std::string_view name, TextureRef fallback = nullptr);
  bool has(std::string_view name);
  // The catalog's "files", empty when the catalog was refused.
  const engine::Value& files() const { return files_; }

  // The package path a record of that sheet must name: the folder, the name as ".png".
  static std::string package_path(std::string_view name);

 private:
  TextureRef verify(std::string_view name) const;

  engine::Value files_;
  std::map<std::string, TextureRef, std::less<>> cache_;
};
