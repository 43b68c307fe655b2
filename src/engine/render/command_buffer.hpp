#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/rect2.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"

namespace engine {

// How a command's colour meets what lies beneath: mix is ordinary alpha blending; add adds the
// colour weighted by its alpha.
enum class BlendMode { mix, add };

// One corner of a triangle; uv in 0..1 of the texture, colour multiplied with the texel.
struct Vertex {
  Vec2 pos;
  Vec2 uv;
  Color color = WHITE;
};

enum class DrawKind { rect, triangles };

// One draw command as the renderer receives it. Geometry stays in the local space of whoever drew
// it; `transform` maps it to canvas pixels. The fields are what the recording canvas logs.
struct DrawCommand {
  DrawKind kind = DrawKind::rect;
  uint64_t texture = 0;  // Texture::id(), 0 for a flat colour
  Rect2 source;          // texels; rect kind with a texture
  Rect2 target;          // local coordinates; rect kind
  Transform2D transform;
  Color color = WHITE;   // modulation, the node's inherited tint included
  BlendMode blend = BlendMode::mix;
  int draw_index = 0;    // index of the retained list it came from, 0 for a node's own drawing
  uint64_t list = 0;     // DrawList::id() it came from, 0 for a node's own drawing
  uint64_t node = 0;     // the drawing node (the view, for lists)
  bool clipped = false;
  Rect2 clip;            // canvas pixels, when clipped
  uint32_t first_vertex = 0, vertex_count = 0;  // triangles kind: into CommandBuffer::vertices
  uint32_t first_index = 0, index_count = 0;    // 0 indices: vertices taken three by three
};

// Commands with their vertex and index storage: a frame, or a retained list's content.
struct CommandBuffer {
  std::vector<DrawCommand> commands;
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  void clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return commands.empty(); }
  // Appends a triangles command taking the given geometry; returns it for the caller to finish.
  DrawCommand& add_triangles(const Vertex* v, size_t vertex_count, const int* idx, size_t index_count);
  // Appends `other` with its transforms placed under `outer`, tinted, and tagged by `adjust`.
  template <class Adjust>
  void append(const CommandBuffer& other, Adjust adjust);
};

template <class Adjust>
void CommandBuffer::append(const CommandBuffer& other, Adjust adjust) {
  const auto vbase = static_cast<uint32_t>(vertices.size());
  const auto ibase = static_cast<uint32_t>(indices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  indices.insert(indices.end(), other.indices.begin(), other.indices.end());
  for (DrawCommand cmd : other.commands) {
    cmd.first_vertex += vbase;
    cmd.first_index += ibase;
    adjust(cmd);
    commands.push_back(cmd);
  }
}

// Counters of the last rendered frame and the textures held by the renderer.
struct FrameStats {
  int64_t frames = 0;         // frames rendered so far
  int64_t commands = 0;       // draw commands of the last frame
  int64_t draw_calls = 0;     // calls into the backend of the last frame (after batching)
  int64_t textures = 0;       // textures resident in the renderer
  int64_t texture_bytes = 0;  // their pixel bytes
};

}  // namespace engine
