#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/rect2.hpp"
#include "engine/core/value.hpp"

namespace engine {
class Texture;
}

// High-resolution stills for legacy avatar pieces, from their own catalog, each fitted into its
// piece's native rectangle. The catalog is read and accepted or refused whole when the object is
// made; a refused or missing catalog refuses every piece. Also holds the sheet and number
// reading both substitute catalogs share.
class AvatarHd final {
 public:
  static constexpr std::string_view CATALOG_FILE = "hd/avatars/catalog.json";
  static constexpr int FRAMES = 22;
  // A body still's portrait is its frame 0, any other piece's the first frame of its half.
  static constexpr int PORTRAIT_FRAME = 11;

  // One substitute still: the picture, how it is drawn (the same picture, sampled smoothly),
  // its rectangle, and where it sits in native pixels around the piece's pivot.
  struct Piece {
    const engine::Texture* texture = nullptr;
    const engine::Texture* paint = nullptr;
    engine::Rect2 source;
    engine::Rect2 native;
  };
  // A catalog entry's sheet and its region inside it.
  struct SheetRegion {
    const engine::Texture* texture = nullptr;
    engine::Rect2 region;
    std::string sheet;
  };

  // Reads the packaged catalog.
  AvatarHd();
  // This catalog instead, accepted or refused whole the same way.
  explicit AvatarHd(engine::Value catalog);

  // Version 1 with `pieces` and `sheets` both objects.
  static bool accepts(const engine::Value& catalog);
  // The catalog at a package path, when it parses and `accepts` takes it whole.
  static std::optional<engine::Value> read_accepted(std::string_view file, bool (*accepts)(const engine::Value&));
  bool accepted() const { return accepted_; }

  // Exactly 4 (2) finite numbers; anything else is no rectangle (pair).
  static std::optional<engine::Rect2> rect_value(const engine::Value& value);
  static std::optional<engine::Vec2> pair_value(const engine::Value& value);
  // The entry's `sheet` under the catalog's `sheets`, loaded at exactly its `size` (once per
  // file for the program, sampled smoothly), and its `region`, which must have an area and lie
  // inside the sheet.
  static std::optional<SheetRegion> sheet_region(const engine::Value& catalog, const engine::Value& entry);

  // A region's size scaled to fit inside the native size, its aspect kept.
  static engine::Vec2 fitted_size(engine::Vec2 region, engine::Vec2 native);

  // The substitute of a piece at a frame (clamped to 0..21), or nothing.
  std::optional<Piece> piece(std::string_view key, int frame) const;
  std::optional<Piece> portrait(std::string_view key) const;

 private:
  engine::Value catalog_;
  bool accepted_ = false;
};
