/*
 * Keeps one draw list per canvas node, keyed by instance id and made on first use with the shared
 * material. For each redraw, begin empties the node's list and draw then appends sprites to it.
 * Lists whose node is gone are dropped on the next begin or clear.
 */
#include "art/additive_sprite_art.hpp"

#include <iterator>

#include "engine/render/canvas.hpp"
#include "engine/scene/node.hpp"

engine::DrawList* AdditiveSpriteArt::begin(engine::Canvas& view) {
  release_freed();
  engine::Node* node = view.node();
  if (node == nullptr) return nullptr;
  engine::DrawList* list = find(*node);
  if (list == nullptr) {
    auto made = std::make_unique<engine::DrawList>(material);
    made->attach(*node);
    list = made.get();
    canvases_[node->instance_id()] = std::move(made);
  }
  // A second begin in the same redraw therefore discards the sprites added so far.
  list->clear();
  return list;
}

void AdditiveSpriteArt::draw(engine::Canvas& view, const engine::Texture& texture, const engine::Rect2& target,
                             const engine::Rect2& source, const engine::Transform2D& transform,
                             engine::Color color) {
  engine::DrawList* list = view.node() != nullptr ? find(*view.node()) : nullptr;
  // Runs only for a node without a list; an existing list keeps its earlier sprites.
  if (list == nullptr) list = begin(view);
  if (list == nullptr) return;
  list->set_transform(transform);
  list->add_texture_region(texture, target, source, color);
}

void AdditiveSpriteArt::clear() {
  release_freed();
  for (auto& [id, list] : canvases_) list->clear();
}

engine::DrawList* AdditiveSpriteArt::find(const engine::Node& view) const {
  const auto found = canvases_.find(view.instance_id());
  return found == canvases_.end() ? nullptr : found->second.get();
}

void AdditiveSpriteArt::release_freed() {
  for (auto it = canvases_.begin(); it != canvases_.end();) {
    // erase returns the following iterator, so the loop advances once either way.
    it = it->second->is_view_alive() ? std::next(it) : canvases_.erase(it);
  }
}
