#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/image.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/letterbox.hpp"

namespace engine {

// The canvas size every node draws on, scaled to the window.
inline constexpr int CANVAS_WIDTH = 1280;
inline constexpr int CANVAS_HEIGHT = 800;

// How the canvas meets the window. Enabled: a canvas of `base_size` scaled uniformly to fit the
// window, with bars. Disabled: the canvas is the window itself, `factor` window units per canvas
// pixel (so widgets can lay themselves out in window pixels).
struct ContentScaling {
  bool enabled = true;
  Vec2 base_size{static_cast<float>(CANVAS_WIDTH), static_cast<float>(CANVAS_HEIGHT)};
  float factor = 1.0f;
  bool operator==(const ContentScaling&) const = default;
};

// Where a frame's commands go: an SDL window (Window) or a log for tests (RecordingCanvas).
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the frame over `clear` and presents it.
  virtual void render(const CommandBuffer& frame, Color clear) = 0;
  // The last rendered canvas (1280 by 800 unless scaling is off), when the renderer has pixels.
  virtual std::optional<Image> read_frame() const = 0;
  virtual const FrameStats& stats() const = 0;
  // True when SDL events (window, keys, mouse, touch) come from this renderer's window.
  virtual bool has_window() const = 0;
  // Window size in the units of SDL mouse events.
  virtual Vec2 window_size() const = 0;
  // Frees the renderer's copies of every picture that can be read again from its file but the
  // textures `keep`, before a new screen loads what it draws; a picture drawn again is uploaded
  // anew.
  virtual void release_reloadable_copies(const std::vector<uint64_t>& keep) { (void)keep; }

  void set_content_scaling(const ContentScaling& scaling) { scaling_ = scaling; }
  const ContentScaling& content_scaling() const { return scaling_; }
  // The canvas nodes draw on, in whole pixels.
  Vec2 canvas_size() const;
  // Where the canvas lies in the window (window units) and at what scale.
  Letterbox placement() const { return Letterbox::fit(window_size(), canvas_size()); }
  // Canvas to window coordinates.
  Transform2D screen_transform() const;

 private:
  ContentScaling scaling_;
};

}  // namespace engine
