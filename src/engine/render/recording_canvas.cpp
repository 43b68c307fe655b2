/*
 * Keeps a full copy of the latest frame and its clear colour; each command counts as one draw
 * call.
 */
#include "engine/render/recording_canvas.hpp"

namespace engine {

void RecordingCanvas::render(const CommandBuffer& frame, Color clear) {
  last_ = frame;
  clear_ = clear;
  ++stats_.frames;
  stats_.commands = static_cast<int64_t>(frame.commands.size());
  stats_.draw_calls = stats_.commands;
}

}  // namespace engine
