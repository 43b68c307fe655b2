#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "art/additive_sprite_art.hpp"
#include "art/classic_sprite.hpp"

// Zuva: the classic sprite with an additive light over every hull frame, shown only in the view
// whose hull pass was begun last, its special shot turned upright while flying leftward and its
// shell lights in a glow pass of its own.
class ZuvaSprite : public ClassicSprite {
 public:
  static constexpr std::string_view HULL_LIGHT = "CharacterSpritesheetLight.png";

  using ClassicSprite::ClassicSprite;

  bool offers(SpriteOperation operation) const override;
  void setup(std::string_view kind) override;
  static std::vector<std::filesystem::path> pictures(std::string_view kind);
  void begin_hull_glow(engine::Canvas& view) override;
  void clear_hull_glow() override;
  void draw(engine::Canvas& view, const SpritePose& request) override;
  void begin_projectiles(engine::Canvas& view) override;
  void clear_projectiles() override;
  void draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& weapon,
                       engine::Vec2 offset) override;

  // The light frame of a hull frame: clamped into the light sheet; none for a grid without
  // frames or columns.
  std::optional<int64_t> light_frame(int64_t hull_frame) const;
  const std::optional<SheetEntry>& hull_info() const { return meta_.hull_light; }
  const engine::Texture* hull_light() const { return hull_light_.get(); }
  uint64_t hull_view() const { return hull_view_; }
  AdditiveSpriteArt& glow() { return glow_; }
  AdditiveSpriteArt& hull_glow() { return hull_glow_; }

 private:
  void draw_hull_light(engine::Canvas& view, const SpritePose& request);

  AdditiveSpriteArt glow_;
  AdditiveSpriteArt hull_glow_;
  std::shared_ptr<const engine::Texture> hull_light_;
  uint64_t hull_view_ = 0;
};
