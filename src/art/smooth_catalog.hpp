#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "art/frame_table.hpp"
#include "engine/core/value.hpp"

// The tests a 4x substitute catalog must pass before any of its pictures is looked at: that it
// was made at four times for this mobile from exactly the packaged frame table, and that a
// sheet's entry describes exactly the native picture the folder holds.
namespace smooth_catalog {

inline constexpr int64_t SCALE = 4;
inline constexpr std::string_view ATLAS = "CharacterSpritesheet.png";

// The native picture of a sheet, pixels.
struct PictureSize {
  int64_t width = 0;
  int64_t height = 0;
};

// The package path of a file of a mobile folder given as "assets/…".
std::string package_file(std::string_view asset_folder, std::string_view name);

// Version 1, scale 4, the look kind, the frame table's package path and digest (lowercase
// hexadecimal SHA-256 of its bytes), and a `sheets` record.
bool catalog_accepted(const engine::Value& catalog, std::string_view kind, std::string_view asset_folder,
                      std::string_view frames_digest);
// The catalog's entry for one native sheet of the folder matches it: source file, record and
// size, cell, grid and 4x size. The substitute picture itself is the caller's to measure.
bool sheet_accepted(const engine::Value& catalog, std::string_view name, const FrameTable& meta,
                    std::string_view asset_folder, PictureSize native);

}  // namespace smooth_catalog
