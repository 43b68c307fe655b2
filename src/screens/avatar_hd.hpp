#pragma once

#include <optional>
#include <string_view>

#include "engine/core/rect2.hpp"
#include "engine/core/value.hpp"

namespace engine {
class Texture;
}

// High-resolution stills for legacy avatar pieces, from their own catalog. The catalog is read
// and accepted or refused whole when the object is made; no still is handed out yet, so every
// piece keeps its legacy cell.
class AvatarHd final {
 public:
  static constexpr std::string_view CATALOG_FILE = "hd/avatars/catalog.json";

  // One substitute still: the picture, its rectangle and where it sits in native pixels.
  struct Piece {
    const engine::Texture* texture = nullptr;
    engine::Rect2 source;
    engine::Rect2 native;
  };

  AvatarHd();

  // Version 1 with `pieces` and `sheets` both objects.
  static bool accepts(const engine::Value& catalog);
  // The catalog at a package path, when it parses and `accepts` takes it whole.
  static std::optional<engine::Value> read_accepted(std::string_view file, bool (*accepts)(const engine::Value&));
  bool accepted() const { return accepted_; }

  // Refused (nothing) for every key and frame.
  std::optional<Piece> piece(std::string_view key, int frame) const;
  std::optional<Piece> portrait(std::string_view key) const;

 private:
  engine::Value catalog_;
  bool accepted_ = false;
};
