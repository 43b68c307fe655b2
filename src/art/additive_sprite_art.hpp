#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/rect2.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/render/color.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {
class Canvas;
class Node;
class Texture;
}  // namespace engine

// Glowing layers (lights, sparks, beams) drawn additively into one retained list per view, hung
// under the view's own drawing: they show above everything the view draws in its callback and
// keep their layers from frame to frame until begun or cleared again. The lists of a freed view
// are let go at the next `begin` or `clear`; a draw index set on a list stays.
class AdditiveSpriteArt final {
 public:
  AdditiveSpriteArt() = default;
  AdditiveSpriteArt(const AdditiveSpriteArt&) = delete;
  AdditiveSpriteArt& operator=(const AdditiveSpriteArt&) = delete;

  // Once per frame per view before its first layer: the view's list, made if needed and
  // emptied. Null when the canvas draws for no node.
  engine::DrawList* begin(engine::Canvas& view);
  // Appends one layer: `source` of `texture` into `target`, placed by `transform` in the view's
  // local space (the view's own draw transform does not apply). Makes the list when the view
  // has none yet; otherwise adds to what it holds.
  void draw(engine::Canvas& view, const engine::Texture& texture, const engine::Rect2& target,
            const engine::Rect2& source, const engine::Transform2D& transform, engine::Color color = engine::WHITE);
  // Lets go of the lists of freed views and empties the others, which stay attached.
  void clear();

  // Additive blending; the engine has no scene lights, so that is the whole setting.
  static constexpr engine::BlendMode material = engine::BlendMode::add;
  // View instance id -> that view's list.
  const std::map<uint64_t, std::unique_ptr<engine::DrawList>>& canvases() const { return canvases_; }

 private:
  engine::DrawList* find(const engine::Node& view) const;
  void release_freed();

  std::map<uint64_t, std::unique_ptr<engine::DrawList>> canvases_;
};
