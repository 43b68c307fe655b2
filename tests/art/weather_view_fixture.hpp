#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/painter.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"

// One view on a recording canvas: each frame draws what the test hands it and keeps the
// commands, so a test reads which list (by draw index) got which geometry.
class WeatherViewFixture : public ::testing::Test {
 protected:
  WeatherViewFixture() {
    auto recorder = std::make_unique<engine::RecordingCanvas>();
    recorder_ = recorder.get();
    tree_ = std::make_unique<engine::SceneTree>(std::move(recorder));
    tree_->root().add_child<engine::Painter>([this](engine::Canvas& canvas) {
      if (paint_) paint_(canvas);
    });
  }

  const std::vector<engine::DrawCommand>& frame(std::function<void(engine::Canvas&)> paint) {
    paint_ = std::move(paint);
    tree_->step(0.016);
    paint_ = nullptr;
    return recorder_->commands();
  }

  // The commands of the view's own drawing (draw_index == 0 and no list) or of its lists with
  // that index.
  std::vector<engine::DrawCommand> own() const {
    std::vector<engine::DrawCommand> out;
    for (const auto& c : recorder_->commands()) {
      if (c.list == 0) out.push_back(c);
    }
    return out;
  }
  std::vector<engine::DrawCommand> listed(int draw_index) const {
    std::vector<engine::DrawCommand> out;
    for (const auto& c : recorder_->commands()) {
      if (c.list != 0 && c.draw_index == draw_index) out.push_back(c);
    }
    return out;
  }
  // The vertices of a triangles command, in the command's own space.
  std::vector<engine::Vertex> vertices(const engine::DrawCommand& c) const {
    const auto& all = recorder_->last_frame().vertices;
    return {all.begin() + c.first_vertex, all.begin() + c.first_vertex + c.vertex_count};
  }

  engine::RecordingCanvas* recorder_ = nullptr;
  std::unique_ptr<engine::SceneTree> tree_;
  std::function<void(engine::Canvas&)> paint_;
};
