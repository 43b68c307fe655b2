#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "avatar_fixture.hpp"
#include "engine/core/image.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "screens/avatar_art.hpp"

namespace rig_fixture {

inline constexpr int PART_CELL = 32;  // px, cells of the fixture parts atlas

// A picture of `width` x `height` whose opaque pixels are exactly `boxes`.
inline engine::Image boxes(int width, int height, const std::vector<engine::Rect2>& opaque) {
  engine::Image image(width, height);
  for (const engine::Rect2& box : opaque) {
    for (int y = static_cast<int>(box.position.y); y < static_cast<int>(box.end().y); ++y) {
      for (int x = static_cast<int>(box.position.x); x < static_cast<int>(box.end().x); ++x) {
        image.set_pixel(x, y, {200, 120, 40, 255});
      }
    }
  }
  return image;
}

inline std::string rect_json(const engine::Rect2& r) {
  return "[" + std::to_string(static_cast<int>(r.position.x)) + "," + std::to_string(static_cast<int>(r.position.y)) +
         "," + std::to_string(static_cast<int>(r.size.x)) + "," + std::to_string(static_cast<int>(r.size.y)) + "]";
}

inline std::string regions_json(const std::vector<engine::Rect2>& regions) {
  std::string out = "[";
  for (const engine::Rect2& r : regions) {
    if (out.size() > 1) out.append(",");
    out.append(rect_json(r));
  }
  return out.append("]");
}

// Every command the callback draws in one frame of a recording canvas.
inline std::vector<engine::DrawCommand> record(const std::function<void(engine::Canvas&)>& paint) {
  auto recorder = std::make_unique<engine::RecordingCanvas>();
  engine::RecordingCanvas& canvas = *recorder;
  engine::SceneTree tree(std::move(recorder));
  struct Painter final : engine::Node {
    std::function<void(engine::Canvas&)> paint;
    void draw(engine::Canvas& view) override { paint(view); }
  };
  tree.root().add_child<Painter>().paint = paint;
  tree.step(0.0);
  return canvas.commands();
}

// A package with the two rig atlases and their catalog records, a legacy avatar set that
// draws, and a mobile folder "vevavuv" with a two-frame body sheet and its rider strips.
class RigPackage {
 public:
  // Opaque part boxes of the parts atlas (3 x 2 cells of 32 px): row 0 body, gun, wheel;
  // row 1 body and gun, its third cell transparent.
  static std::vector<engine::Rect2> part_boxes() {
    return {engine::Rect2(2, 4, 28, 20), engine::Rect2(36, 10, 24, 8), engine::Rect2(68, 4, 24, 24),
            engine::Rect2(1, 33, 30, 28), engine::Rect2(34, 40, 26, 10), engine::Rect2()};
  }
  static engine::Rect2 pilot_box() { return {3, 2, 10, 16}; }

  explicit RigPackage(std::string_view prefix = "skv-rig") : package_(prefix) {
    write_png("hd/mobile_parts.png", boxes(3 * PART_CELL, 2 * PART_CELL, part_boxes()));
    write_png("hd/pilot_side.png", boxes(16, 20, {pilot_box()}));
    write_catalog(parts_record(), pilot_record());
    write_png("avatars/grid.png", boxes(44, 8, {{0, 0, 44, 8}}));
    std::string rows = "[";
    for (int category = 0; category < 4; ++category) {
      if (category > 0) rows.append(",");
      const std::string c = std::to_string(category);
      rows.append("{\"key\": \"0:").append(c).append(":0\", \"gender\": 0, \"category\": ").append(c);
      rows.append(", \"id\": 0, \"atlas\": \"avatars/grid.png\", \"frame_size\": [4, 4], \"pivot\": [1, 2]}");
    }
    library_.emplace(AvatarArt::Library{AvatarCatalog(json_rows(rows + "]")), {}});
  }

  static std::string parts_record(std::string_view size = "[96, 64]", std::string_view grid = "[3, 2]",
                                  std::optional<std::string> regions = std::nullopt) {
    return "{\"size\": " + std::string(size) + ", \"grid\": " + std::string(grid) +
           ", \"regions\": " + regions.value_or(regions_json(part_boxes())) +
           ", \"components\": {\"inside\": [1, 2, 3, 4], \"outside\": [90, 60, 10, 10], \"short\": [1, 2, 3]}}";
  }
  static std::string pilot_record() {
    return "{\"size\": [16, 20], \"grid\": [1, 1], \"regions\": [" + rect_json(pilot_box()) + "]}";
  }
  void write_catalog(const std::string& parts, const std::string& pilot) const {
    package_.write("hd/atlas_regions.json", "{\"mobile_parts.png\": " + parts + ", \"pilot_side.png\": " + pilot + "}");
  }
  void write_png(std::string_view relative, const engine::Image& image) const {
    package_.write(relative, *image.encode_png());
  }
  void write(std::string_view relative, std::string_view text) const { package_.write(relative, text); }

  AvatarArt::Library& library() { return *library_; }
  static EquipmentSet drawn_set() { return EquipmentSet{{"0:0:0", "0:1:0", "0:2:0", "0:3:0"}}; }
  // A set of pieces the catalog lacks: the drawer draws nothing.
  static EquipmentSet missing_set() { return EquipmentSet{{"9:9:9", "9:9:9", "9:9:9", "9:9:9"}}; }

 private:
  FixturePackage package_;
  std::optional<AvatarArt::Library> library_;
};

}  // namespace rig_fixture
