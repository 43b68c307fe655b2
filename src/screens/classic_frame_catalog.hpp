#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/vec2.hpp"
#include "engine/core/vec2i.hpp"

// One frame of a frame catalog: a small image of its own in the package.
struct ClassicFrameRecord {
  std::string file;    // package path of the image
  engine::Vec2i size;  // native pixels; (0, 0) when the catalog gave no usable size
  engine::Vec2 pivot;  // added to the drawing position
  std::string sha256;  // digest text, only ever compared with a substitute's copy
};

// A 4x substitute of one frame, read from the substitute folder's catalog.
struct ClassicSubstituteRecord {
  std::string file;    // relative to the substitute folder
  engine::Vec2i size;  // 4 times the native size when it is any good
  // The native record it claims to stand for; none when `source` is not an object.
  struct Source {
    std::string file;
    std::string sha256;
  };
  std::optional<Source> source;
};

// A frame catalog ("entry:n" keys to frames, entry names to frame counts) or a substitute
// catalog, as read from JSON text; a rejected text gives empty tables.
namespace classic_frame_catalog {

inline constexpr int64_t VERSION = 1;
inline constexpr int64_t SUBSTITUTE_SCALE = 4;

struct Native {
  std::map<std::string, ClassicFrameRecord, std::less<>> frames;
  std::map<std::string, int64_t, std::less<>> entries;
};
using Substitutes = std::map<std::string, ClassicSubstituteRecord, std::less<>>;

// A JSON number equal to `want` (1 and 1.0 alike).
bool number_is(const nlohmann::json& json, int64_t want);
// Two finite, whole numbers from 1 to the largest decodable picture side as a size; (0, 0) for
// anything else, which no picture matches.
engine::Vec2i dimensions(const nlohmann::json& value);
// Version 1 with `frames` an object, else nothing; `entries` is optional.
std::optional<Native> parse_native(std::string_view text);
// Version 1, scale 4 and `frames` an object, else nothing.
std::optional<Substitutes> parse_substitutes(std::string_view text);

}  // namespace classic_frame_catalog
