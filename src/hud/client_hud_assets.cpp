/*
 * Serves HUD textures by name, but only those whose packaged PNG agrees with its catalog record.
 * The constructor reads the catalog once and keeps its file table; texture then verifies a name on
 * its first request and answers from the cache afterwards.
 */
#include "hud/client_hud_assets.hpp"

#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "hud/client_hud_source.hpp"
#include "screens/classic_lobby_art.hpp"

namespace {

// A catalog with another version or archive digest yields an empty table, so every texture lookup
// gives its fallback.
engine::Value accepted_files(const engine::Value& catalog) {
  if (!catalog.is_dict()) return engine::Dict{};
  const engine::Value& version = catalog["version"];
  if (!version.is_number() || version.as_real() != 1.0) return engine::Dict{};
  const engine::Value& archive = catalog["archive_sha256"];
  if (!archive.is_string() || archive.as_string() != client_hud::ARCHIVE_SHA) return engine::Dict{};
  if (!catalog["files"].is_dict()) return engine::Dict{};
  return catalog["files"];
}

}  // namespace

ClientHudAssets::ClientHudAssets() : files_(accepted_files(ClassicLobbyArt::read_catalog(CATALOG))) {}

std::string ClientHudAssets::package_path(std::string_view name) {
  std::string stem(name);
  // Only the last extension is replaced: "a.b.tga" becomes "a.b.png" under FOLDER.
  if (const size_t dot = stem.rfind('.'); dot != std::string::npos) stem.resize(dot);
  return std::string(FOLDER) + stem + ".png";
}

ClientHudAssets::TextureRef ClientHudAssets::texture(std::string_view name, TextureRef fallback) {
  auto it = cache_.find(name);
  // Failures are cached as null too, so a rejected file is not read again. The fallback is not
  // stored, so each call can pass its own.
  if (it == cache_.end()) it = cache_.emplace(std::string(name), verify(name)).first;
  return it->second ? it->second : fallback;
}

bool ClientHudAssets::has(std::string_view name) { return texture(name) != nullptr; }

ClientHudAssets::TextureRef ClientHudAssets::verify(std::string_view name) const {
  if (!files_.is_dict() || !files_.has(name)) return nullptr;
  const engine::Value& record = files_[name];
  if (!record.is_dict()) return nullptr;
  const engine::Value& size = record["size"];
  if (!size.is_list() || size.as_list().size() != 2 || !size.as_list()[0].is_number() ||
      !size.as_list()[1].is_number()) {
    return nullptr;
  }
  const std::string expected = package_path(name);
  // The record must name exactly the path derived from its key, so an entry cannot point at
  // another sheet's file.
  if (!record["file"].is_string() || record["file"].as_string() != expected) return nullptr;
  const auto file = ClassicLobbyArt::package_file(expected);
  if (!file || !engine::files::is_regular_file(*file)) return nullptr;
  auto image = engine::Image::load_png(*file);
  if (!image || image->width() != size.as_list()[0].as_real() || image->height() != size.as_list()[1].as_real()) {
    return nullptr;
  }
  // The digest is taken over the decoded pixels, not the file's bytes, so it does not depend on
  // how the PNG was compressed.
  if (!record["rgba_sha256"].is_string() || image->pixel_sha256() != record["rgba_sha256"].as_string()) {
    return nullptr;
  }
  return engine::Texture::from_image(std::move(*image), engine::TextureFilter::nearest);
}
