#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/render/texture.hpp"
#include "screens/native_art_record.hpp"

// The validator and cache of one family's 4x substitute sheets (catalog "catalog.json" in the
// family's folder, asset form). A substitute is taken only when its catalog entry repeats the
// native record exactly and its picture is exactly four times the native size; otherwise the
// caller draws the native sheet.
class ClassicLobbyArt {
 public:
  static constexpr std::string_view DEFAULT_FOLDER = "assets/hd/classic/lobby_smooth_4x/";
  static constexpr std::string_view DEFAULT_SOURCE_ROOT = "assets/classic/";
  static constexpr int SCALE = 4;

  explicit ClassicLobbyArt(std::string folder = std::string(DEFAULT_FOLDER),
                           std::string source_root = std::string(DEFAULT_SOURCE_ROOT));

  // The substitute sheet of `key` for the native record, or null.
  std::shared_ptr<const engine::Texture> texture(std::string_view key, const NativeArtRecord& native);

  const std::string& folder() const { return folder_; }
  // The parsed catalog (null when missing or not an object).
  const engine::Value& catalog() const { return catalog_; }

  // A package path written as "assets/..." (the form the catalogs compare), as a file inside
  // the package folder; nothing when it does not start with "assets/" or leaves the package.
  static std::optional<std::filesystem::path> package_file(std::string_view assets_path);
  // The catalog file at a package path written as "assets/...", parsed; null when missing, bad
  // JSON or not an object.
  static engine::Value read_catalog(std::string_view assets_path);

 private:
  bool entry_matches(const engine::Value& entry, const NativeArtRecord& native) const;
  std::shared_ptr<const engine::Texture> load(const std::string& file);

  std::string folder_;
  std::string source_root_;
  engine::Value catalog_;
  std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> cache_;
};
