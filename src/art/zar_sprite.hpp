#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "art/additive_sprite_art.hpp"
#include "art/frame_table.hpp"
#include "art/mobile_sprite.hpp"
#include "engine/core/rect2.hpp"
#include "engine/core/transform2d.hpp"

// Zar: a hand-written sequence table over its own sheet, an idle bubble in the last second of
// every six seconds of idling, a body always drawn turned the other way, an additive hull light
// over every body frame, and shells whose frames change under ground. Its folder's frame table
// gives only the light, shell and flame sheets.
class ZarSprite : public MobileSprite {
 public:
  static constexpr engine::Vec2 CELL{74.0f, 57.0f};
  static constexpr engine::Vec2 PIVOT{37.0f, 50.0f};
  static constexpr double HULL_WIDTH = 51.0;
  static constexpr double GROUND_CONTACT = 53.0;
  static constexpr int64_t BUBBLE_FIRST = 301;
  static constexpr int64_t BUBBLE_LAST = 320;
  static constexpr double BUBBLE_FPS = 20.0;
  static constexpr double BUBBLE_PERIOD = 6.0;
  static constexpr engine::Vec2 RIDER_ADJUST{5.0f, 4.0f};
  static constexpr double SHOT_FPS = 20.0;
  static constexpr std::string_view FOLDER = "assets/quorvelle/zar";
  // The package pictures a ZarSprite loads when made, for a prefetch ahead of it.
  static std::vector<std::filesystem::path> pictures();
  // Those of them only an explosion draws, for a prefetch once the mobile fires.
  static std::vector<std::filesystem::path> explosion_pictures();
  static constexpr std::string_view LIGHT_SHEET = "CharacterSpritesheetLight.png";
  static constexpr int64_t VEHICLE = 3;
  static const Sequences& SEQUENCES();

  // One quad of Zar's drawing, in the view's space through its transform.
  struct Layer {
    engine::Rect2 source;
    engine::Rect2 target;
    engine::Transform2D transform;
    bool additive = false;
    bool mirror = false;
    int64_t frame = 0;
  };

  ZarSprite();
  explicit ZarSprite(AvatarArt::Library& library);

  bool offers(SpriteOperation operation) const override;
  engine::Vec2 rider_offset(int64_t frame) const override;
  int64_t frame_index(std::string_view pose, double age, int64_t weapon, bool low_health) const override;
  void draw(engine::Canvas& view, const SpritePose& request) override;

  void begin_hull_glow(engine::Canvas& view) override;
  void clear_hull_glow() override;
  std::optional<Layer> hull_light_layer(const SpritePose& request) const;
  void draw_hull_glow(engine::Canvas& view, const SpritePose& request);

  const SheetEntry* sheet(std::string_view name) const;
  // Source rectangle of a sheet's cell and its target about the placement point; two empty
  // rectangles for a sheet without a usable grid.
  std::pair<engine::Rect2, engine::Rect2> cell_frame(std::string_view name, int64_t index) const;

  void begin_projectiles(engine::Canvas& view) override;
  void clear_projectiles() override;
  void draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& weapon,
                       engine::Vec2 offset) override;
  // The special shot as one additive layer; none for a sheet without frames.
  std::optional<Layer> ss_layer(const ShellState& shell, engine::Vec2 position) const;
  // Shots 1 and 2: the body, then its additive light, at `position` (transforms are local).
  std::array<Layer, 2> shell_layers(const ShellState& shell, int64_t weapon) const;
  int64_t effect_capacity(int64_t weapon) const override;
  void draw_effect(engine::Canvas& view, const EffectEntry& effect, engine::Vec2 offset) override;

  const FrameTable& meta() const { return meta_; }
  const engine::Texture* hull_light() const { return hull_light_.get(); }
  uint64_t hull_view() const { return hull_view_; }
  AdditiveSpriteArt& glow() { return glow_; }
  AdditiveSpriteArt& hull_glow() { return hull_glow_; }

 private:
  void build();
  static std::string flame_name(int64_t weapon);

  FrameTable meta_;
  static constexpr size_t BULLETS = 3;
  static constexpr size_t BULLET_LIGHTS = 2;  // shot 3 has no light sheet
  static std::string bullet_sheet(size_t index) { return "Bullet" + std::to_string(index + 1) + ".png"; }
  static std::string bullet_light_sheet(size_t index) { return "Bullet" + std::to_string(index + 1) + "Light.png"; }
  std::array<std::shared_ptr<const engine::Texture>, BULLETS> bullets_;
  std::array<std::shared_ptr<const engine::Texture>, BULLET_LIGHTS> lights_;
  std::shared_ptr<const engine::Texture> hull_light_;
  AdditiveSpriteArt glow_;
  AdditiveSpriteArt hull_glow_;
  uint64_t hull_view_ = 0;
};
