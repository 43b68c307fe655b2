#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/frame_table.hpp"
#include "art/sprite_layer.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine
class AdditiveSpriteArt;
struct SatelliteRecord;
struct ShellState;

// Davara's ion and its child shells, each a body with an additive light, from the sheets
// `davara_ion.json` names. Without a readable catalog, or with a grid of no columns, it draws
// nothing and says so once, when first asked to draw.
class DavaraArt {
 public:
  static constexpr std::string_view FOLDER = "quorvelle/davara/";
  static constexpr std::string_view ION = "Ion.png";
  static constexpr std::string_view CHILD = "Child.png";

  DavaraArt();

  const SheetEntry* sheet(std::string_view name) const;
  // Source and target of a frame; nothing for an absent sheet or a frame outside it.
  std::optional<std::pair<engine::Rect2, engine::Rect2>> cell(std::string_view name, int64_t index) const;
  static int64_t ion_frame(const SheetEntry& record, const SatelliteRecord& satellite);
  // The body sheet's layer, then its light sheet's (additive), where each has the frame.
  std::vector<SpriteLayer> layers(std::string_view body, int64_t index, const engine::Transform2D& transform) const;
  std::vector<SpriteLayer> ion_layers(const SatelliteRecord& satellite, engine::Vec2 offset, double fraction = 1.0) const;
  std::vector<SpriteLayer> child_layers(const ShellState& shell, engine::Vec2 offset) const;
  void draw(engine::Canvas& view, const std::vector<SpriteLayer>& layers, AdditiveSpriteArt& pass) const;

  int64_t columns() const { return columns_; }

 private:
  bool usable() const;

  int64_t columns_ = 0;
  std::map<std::string, SheetEntry, std::less<>> sheets_;
  std::map<std::string, std::unique_ptr<engine::Texture>, std::less<>> pictures_;
  std::string problem_;
  mutable bool reported_ = false;
};
