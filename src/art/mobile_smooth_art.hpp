#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "art/frame_table.hpp"
#include "art/smooth_catalog.hpp"
#include "engine/core/value.hpp"

namespace engine {
class Texture;
}

// Which 4x substitutes of a mobile's native sheets may be drawn: only those whose catalog proves
// they were drawn from exactly the packaged frame table and native pictures, at exactly four
// times their size. A refusal is silent: the native sheet is drawn instead.
namespace mobile_smooth_art {

inline constexpr double DENSITY = 4.0;
inline constexpr std::string_view ATLAS = smooth_catalog::ATLAS;

// Sheet file name -> picture.
using Pictures = std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>>;

// The accepted substitutes of the `native` sheets: `validated` of `read_catalog`.
Pictures load_sheets(std::string_view root, std::string_view kind, std::string_view asset_folder,
                     const FrameTable& meta, const Pictures& native);
// The substitute folder's catalog.json; an empty record when the root is empty, the file is
// missing or it is not a JSON object.
engine::Value read_catalog(std::string_view root);
// The substitutes that pass every test, loaded from the substitute folder. The frame table's
// digest is taken from the packaged file of the asset folder now.
Pictures validated(std::string_view root, const engine::Value& catalog, std::string_view kind,
                   std::string_view asset_folder, const FrameTable& meta, const Pictures& native);

}  // namespace mobile_smooth_art
