#pragma once

#include <optional>

#include "engine/color.hpp"
#include "engine/command_buffer.hpp"
#include "engine/image.hpp"
#include "engine/vec2.hpp"

namespace engine {

// The canvas size every node draws on, scaled to the window.
inline constexpr int CANVAS_WIDTH = 1280;
inline constexpr int CANVAS_HEIGHT = 800;

// Where a frame's commands go: an SDL window (Window) or a log for tests (RecordingCanvas).
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the frame over `clear` and presents it.
  virtual void render(const CommandBuffer& frame, Color clear) = 0;
  // The last rendered canvas, 1280 by 800, when the renderer has pixels.
  virtual std::optional<Image> read_frame() const = 0;
  virtual const FrameStats& stats() const = 0;
  // True when SDL events (window, keys, mouse, touch) come from this renderer's window.
  virtual bool has_window() const = 0;
  // Window size in the units of SDL mouse events.
  virtual Vec2 window_size() const = 0;
};

}  // namespace engine
