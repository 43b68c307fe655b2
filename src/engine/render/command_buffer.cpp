/*
 * Appends geometry to the shared arrays and records a command naming the ranges it fills.
 */
#include "engine/render/command_buffer.hpp"

namespace engine {

DrawCommand& CommandBuffer::add_triangles(const Vertex* v, size_t vertex_count, const int* idx,
                                          size_t index_count) {
  DrawCommand cmd;
  cmd.kind = DrawKind::triangles;
  // Read before the inserts, so it marks this batch's start. Index values stay relative to it,
  // which lets append move a batch by changing offsets alone.
  cmd.first_vertex = static_cast<uint32_t>(vertices.size());
  cmd.vertex_count = static_cast<uint32_t>(vertex_count);
  cmd.first_index = static_cast<uint32_t>(indices.size());
  cmd.index_count = static_cast<uint32_t>(index_count);
  vertices.insert(vertices.end(), v, v + vertex_count);
  if (index_count > 0) {
    indices.insert(indices.end(), idx, idx + index_count);
  }
  commands.push_back(cmd);
  return commands.back();
}

}  // namespace engine
