/*
 * Makes one pass over the layers and splits it between the view itself and the glow art.
 */
#include "art/sprite_layer.hpp"

#include "art/additive_sprite_art.hpp"
#include "engine/render/canvas.hpp"

void draw_sprite_layers(engine::Canvas& view, std::span<const SpriteLayer> layers, AdditiveSpriteArt& glow) {
  for (const SpriteLayer& layer : layers) {
    if (layer.texture == nullptr) continue;
    if (layer.additive) {
      glow.draw(view, *layer.texture, layer.target, layer.source, layer.transform);
    } else {
      view.set_draw_transform(layer.transform);
      view.draw_texture_region(*layer.texture, layer.target, layer.source);
    }
  }
  // Without this the last plain layer's transform would apply to whatever is drawn next.
  view.set_draw_transform({});
}
