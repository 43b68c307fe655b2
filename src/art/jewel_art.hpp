#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/additive_sprite_art.hpp"
#include "art/jewel_art_catalog.hpp"
#include "art/jewel_art_service.hpp"
#include "art/sprite_layer.hpp"
#include "engine/core/rect2.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/render/texture_face.hpp"

struct EffectEntry;

// The jewels of jewel mode drawn from the jewel catalog: each body in its pose with its
// additive light, both cut to the jewel's 63 x 63 cell, the break flames, the score glyphs and
// the room's JEWEL button faces. The battle, the HUD and the room each keep one; the glyphs and
// the button faces need no battle view.
class JewelArt final : public JewelArtService {
 public:
  static constexpr std::string_view FOLDER = "kvd/jewel/";
  static constexpr std::string_view CATALOG = "kvd/jewel/catalog.json";
  // Around the anchor, half-open: x in [-32, 31), y in [-48, 15).
  static constexpr engine::Rect2 CELL_CLIP{-32.0f, -48.0f, 63.0f, 63.0f};
  static constexpr double DIGIT_ADVANCE = 18.0;

  // Reads the packaged catalog and loads a texture for every sheet it names.
  JewelArt();
  // The same over a catalog's text, with the sheets' pictures looked up in `folder`.
  JewelArt(std::string_view catalog_text, std::string_view folder);

  static int64_t kind(const JewelEntity& jewel) { return jewel.type; }
  // The body frame of the jewel's pose at its pose tick; "normal" stands in for a pose the
  // sheet lacks.
  int64_t frame(const JewelEntity& jewel) const;
  // Frame `index` of `sheet` placed by `transform`; with `clipped` only its part inside
  // CELL_CLIP. Nothing for an unknown sheet, a frame outside it or a clip with no area.
  std::optional<SpriteLayer> _layer(std::string_view sheet, int64_t index, const engine::Transform2D& transform,
                                    bool additive, bool clipped = false) const;
  // The same for the battle HUD, which takes its score glyphs through the service.
  std::optional<SpriteLayer> layer(std::string_view sheet, int64_t index, const engine::Transform2D& transform,
                                   bool additive, bool clipped = false) const override {
    return _layer(sheet, index, transform, additive, clipped);
  }
  std::vector<SpriteLayer> layers(const JewelEntity& jewel, bool light = false, engine::Vec2 offset = {}) const;
  void draw(engine::Canvas& view, const std::vector<JewelEntity>& jewels, engine::Vec2 offset) override;
  void draw_lights(engine::Canvas& view, const std::vector<JewelEntity>& jewels, engine::Vec2 offset) override;

  // The flame frame of a break effect, -1 once its flame has played.
  int64_t effect_frame(const EffectEntry& effect) const;
  std::vector<SpriteLayer> effect_layers(const EffectEntry& effect, engine::Vec2 offset) const;
  void draw_effects(engine::Canvas& view, const std::vector<EffectEntry>& effects, engine::Vec2 offset) override;

  // The decimal digits of max(0, value), glyph i at position + (i * advance, 0).
  std::vector<SpriteLayer> digit_layers(int64_t value, engine::Vec2 position, double advance = DIGIT_ADVANCE) const;
  void score_digits(engine::Canvas& view, int64_t value, engine::Vec2 position, double advance = DIGIT_ADVANCE);
  // Face clamp(index, 0, 3) of the room's JEWEL button when `mode` is "jewel" in any case.
  engine::TextureFace room_frame(std::string_view mode, int64_t index = 0) const;

  void clear_glow() override { glow.clear(); }

  const JewelArtCatalog& meta() const { return meta_; }
  const std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>>& textures() const {
    return textures_;
  }
  AdditiveSpriteArt glow;

 private:
  void draw_layers(engine::Canvas& view, const std::vector<SpriteLayer>& list);

  JewelArtCatalog meta_;
  std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> textures_;
};
