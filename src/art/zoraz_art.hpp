#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "art/frame_table.hpp"
#include "art/ribbon.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine
struct SatelliteRecord;
struct ShellState;

// ZOraz's satellite, drawn between two match steps and bobbing while idle, and the laser
// ribbons of its children: green for shot 1, yellow otherwise. Without a readable `ion.json`
// it draws no satellite and no child, and says so once, when first asked to draw.
class ZorazArt {
 public:
  // Idle bob in px (y down), by idle tick modulo 22.
  static constexpr std::array<int, 22> BOB{-5, -5, -5, -4, -4, -3, -2, 0, 2, 3, 4, 5, 5, 5, 4, 3, 2, 0, -2, -3, -4, -4};
  static constexpr float CHILD_HALF_WIDTH = 6.0f;

  ZorazArt();

  void draw_satellite(engine::Canvas& view, const SatelliteRecord& satellite, engine::Vec2 offset, double fraction = 1.0) const;
  static ribbon::Triangles triangle_data(const ShellState& shell, int64_t weapon);
  void draw_child(engine::Canvas& view, const ShellState& shell, int64_t weapon, engine::Vec2 offset) const;

  // The satellite's place between its last two steps, bobbing in "normal".
  static engine::Vec2 satellite_position(const SatelliteRecord& satellite, double fraction);
  // The frame of a state sheet for a satellite: its state's frames (else "normal"), at its
  // state tick, looping in "normal" and "move".
  static int64_t satellite_frame(const SheetEntry& sheet, const SatelliteRecord& satellite);

  const std::optional<SheetEntry>& ion() const { return ion_; }

 private:
  std::unique_ptr<engine::Texture> sheet_;
  std::unique_ptr<engine::Texture> laser_;
  std::string problem_;  // why there is no ion catalog; made before `ion_`, which fills it
  std::optional<SheetEntry> ion_;
  mutable bool reported_ = false;

  // False, with one error line the first time, when the catalog is unusable.
  bool usable() const;
};
