#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/image.hpp"
#include "engine/painter.hpp"
#include "engine/render/canvas.hpp"
#include "engine/scene/scene_tree.hpp"

namespace figure_sheet {

// One figure of a sheet: where, and how to draw it there.
struct Figure {
  engine::Vec2 at;
  std::function<void(engine::Canvas&, engine::Vec2)> draw;
};

// A picture one canvas wide and `height` tall of the figures, drawn a canvas height at a time
// (each figure also in the strips it reaches `margin` px into); nothing when a frame cannot be
// read. `under` draws beneath each figure first, when given.
inline std::optional<engine::Image> render(engine::SceneTree& tree, const std::vector<Figure>& figures, int height,
                                           float margin,
                                           const std::function<void(engine::Canvas&, engine::Vec2)>& under = {}) {
  engine::Image sheet(engine::CANVAS_WIDTH, height);
  for (int top = 0; top < height; top += engine::CANVAS_HEIGHT) {
    engine::Node& node = tree.root().add_child<engine::Painter>([&](engine::Canvas& canvas) {
      for (const Figure& f : figures) {
        const engine::Vec2 at = f.at - engine::Vec2(0.0f, static_cast<float>(top));
        if (at.y < -margin || at.y > engine::CANVAS_HEIGHT + margin) continue;
        if (under) under(canvas, at);
        f.draw(canvas, at);
      }
    });
    tree.step(0.016);
    const std::optional<engine::Image> frame = tree.read_frame();
    tree.root().remove_child(node);
    if (!frame) return std::nullopt;
    for (int row = 0; row < engine::CANVAS_HEIGHT && top + row < height; ++row) {
      for (int x = 0; x < engine::CANVAS_WIDTH; ++x) sheet.set_pixel(x, top + row, frame->pixel(x, row));
    }
  }
  return sheet;
}

}  // namespace figure_sheet
