#pragma once

#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

// A renderer without pixels that keeps every command of the last frame, for tests of drawing
// rules: which texture, source and target, transform, colour, blend and draw index, in order.
class RecordingCanvas final : public Renderer {
 public:
  void render(const CommandBuffer& frame, Color clear) override;
  std::optional<Image> read_frame() const override { return std::nullopt; }
  const FrameStats& stats() const override { return stats_; }
  bool has_window() const override { return false; }
  Vec2 window_size() const override { return window_; }
  // A window of another size, as a device screen would give (the canvas follows it with
  // content scaling off).
  void set_window_size(Vec2 size) { window_ = size; }

  const CommandBuffer& last_frame() const { return last_; }
  const std::vector<DrawCommand>& commands() const { return last_.commands; }
  Color clear_color() const { return clear_; }

 private:
  CommandBuffer last_;
  Color clear_ = BLACK;
  Vec2 window_{static_cast<float>(CANVAS_WIDTH), static_cast<float>(CANVAS_HEIGHT)};
  FrameStats stats_;
};

}  // namespace engine
