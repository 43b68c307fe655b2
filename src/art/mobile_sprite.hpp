#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/hd_sheet.hpp"
#include "art/mobile_rig.hpp"
#include "art/mobile_sprite_service.hpp"
#include "art/projectile_art.hpp"
#include "engine/core/rect2.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"

namespace engine {
class AudioStream;
class Texture;
}  // namespace engine

// The base of every mobile sprite: a body sheet of frames in rows of 20, the frame chosen from a
// sequence table, the body drawn at the requested hull width on a fixed ground line, and the
// pilot drawn with it: the worn avatar behind the hull, else two legacy rider strips in front.
// The high-resolution rig draws instead unless `original_art` is set and when it is usable.
class MobileSprite : public MobileSpriteService {
 public:
  // First frame, last frame (inclusive), frames per second, looping.
  struct Sequence {
    int64_t first = 0;
    int64_t last = 0;
    double fps = 0.0;
    bool loop = false;
  };
  using Sequences = std::map<std::string, Sequence, std::less<>>;

  static constexpr int64_t COLUMNS = 20;
  static constexpr std::array<std::string_view, 3> SHOT_KEYS{"S1", "S2", "SS"};
  static constexpr std::string_view LEGACY_RIDER = "assets/quorvelle/vevavuv/";
  static constexpr double EFFECT_FPS = 30.0;
  static constexpr engine::Vec2 RIDER_BODY_CELL{44.0f, 28.0f};
  static constexpr engine::Vec2 RIDER_HEAD_CELL{38.0f, 24.0f};
  static constexpr int64_t RIDER_FRAMES = 11;
  static constexpr int64_t RIDER_HEAD_FIRST = 11;
  static constexpr std::string_view BODY_SHEET = "CharacterSpritesheet.png";
  static constexpr int FLAMES = 3;

  MobileSprite() = default;
  // Avatars drawn from `library` instead of the program's.
  explicit MobileSprite(AvatarArt::Library& library) : library_(&library) {}

  // `folder` a package folder such as "assets/quorvelle/vevavuv"; the rig takes `kind`, or the
  // folder's last component when it is empty.
  void configure(std::string_view folder, engine::Vec2 frame_size, engine::Vec2 anchor, Sequences table,
                 double hull, double ground_contact, std::string_view kind = {});
  void load_shot_assets(std::string_view folder);
  // The high-resolution shells, the explosion atlas (6 by 6) and the opaque size of each
  // weapon's explosion frames; call after `load_shot_assets`, from the sprite that owns the art.
  void load_hd_shots();

  virtual engine::Vec2 effect_cell(int64_t weapon) const;
  // Frames of a weapon's explosion sheet; 0 for a cell without area or a sheet smaller than it.
  virtual int64_t effect_capacity(int64_t weapon) const;
  // The source rectangle of an explosion frame; nothing where `effect_capacity` is 0.
  std::optional<engine::Rect2> effect_source(int64_t weapon, int64_t frame) const;
  // Where the pilot sits in a body frame, sheet pixels from the pivot; (0, 0) without pairs.
  virtual engine::Vec2 rider_offset(int64_t frame) const;
  // A file of a package folder given as "assets/…" (or without the prefix); nothing when it
  // would leave the package.
  static std::optional<std::filesystem::path> folder_file(std::string_view folder, std::string_view name);
  // A picture of a package folder, sampled nearest-neighbour and shared by path with every other
  // holder; none, silently, when it is missing.
  static std::shared_ptr<const engine::Texture> load_sheet(std::string_view folder, std::string_view name);
  // "Flame1.png" to "Flame3.png", the explosion sheet of weapon `number` - 1.
  static std::string flame_sheet(int number);
  // The pictures `configure(folder, …)` loads and those of `load_shot_assets(folder)`, for a
  // prefetch ahead of a set-up (a missing one is harmless).
  static std::vector<std::filesystem::path> configured_pictures(std::string_view folder);
  static std::vector<std::filesystem::path> shot_asset_pictures(std::string_view folder);
  int64_t frame_index(std::string_view pose, double age, int64_t weapon, bool low_health) const override;
  virtual engine::Rect2 frame_rect(int64_t frame) const;
  void draw(engine::Canvas& view, const SpritePose& request) override;

  bool offers(SpriteOperation) const override { return false; }
  void draw_satellite(engine::Canvas&, const SatelliteRecord&, engine::Vec2, double) override {}
  void draw_projectile(engine::Canvas&, const ShellState&, const WeaponRules&, engine::Vec2) override {}
  void draw_effect(engine::Canvas&, const EffectEntry&, engine::Vec2) override {}
  bool native_animation() const override { return native_animation_; }
  const MobileRig* hd_rig() const override { return hd_rig_.get(); }
  double hull_width() const override { return hull_width_; }
  engine::Vec2 pivot() const override { return pivot_; }
  double contact_y() const override { return contact_y_; }

  MobileRig* rig() { return hd_rig_.get(); }
  engine::Vec2 cell() const { return cell_; }
  const Sequences& sequences() const { return sequences_; }
  const engine::Texture* paint_texture() const { return paint_texture_; }
  const std::vector<engine::Vec2>& rider_offsets() const { return rider_offsets_; }
  const std::vector<std::shared_ptr<const engine::Texture>>& effects() const { return effects_; }
  std::vector<std::filesystem::path> explosion_files(int64_t weapon) override;
  const ProjectileArt* projectile_art() const { return projectile_art_.get(); }
  const HdSheet* hd_effects() const { return hd_effects_.get(); }
  const std::vector<engine::Vec2>& effect_sizes() const { return effect_sizes_; }

  bool original_art = false;

 protected:
  bool native_animation_ = false;
  engine::Vec2 cell_;
  engine::Vec2 pivot_;
  double hull_width_ = 0.0;
  double contact_y_ = 0.0;
  Sequences sequences_;
  std::shared_ptr<const engine::Texture> texture_;  // shared with `effects_` where a flame is missing
  const engine::Texture* paint_texture_ = nullptr;
  double density_ = 1.0;
  std::shared_ptr<const engine::Texture> rider_body_;
  std::shared_ptr<const engine::Texture> rider_head_;
  std::vector<engine::Vec2> rider_offsets_;
  std::unique_ptr<MobileRig> hd_rig_;
  std::vector<std::shared_ptr<const engine::AudioStream>> shoot_sounds_;
  std::vector<std::shared_ptr<const engine::AudioStream>> blast_sounds_;
  std::vector<std::shared_ptr<const engine::Texture>> effects_;
  std::unique_ptr<ProjectileArt> projectile_art_;
  const HdSheet* hd_shots_ = nullptr;
  std::unique_ptr<HdSheet> hd_effects_;
  std::vector<engine::Vec2> effect_sizes_;

  // A picture of the package folder, sampled nearest-neighbour; null when missing.
  static std::shared_ptr<const engine::Texture> folder_sheet(std::string_view folder, std::string_view name);
  // One cell of a strip centred on `centre`, turned by `angle`; leaves the transform the identity.
  static void draw_cell(engine::Canvas& view, const engine::Texture* texture, const engine::Rect2& source,
                        engine::Vec2 centre, double angle, engine::Color color = engine::WHITE);

 private:
  AvatarArt::Library* library_ = nullptr;

  void draw_body(engine::Canvas& view, const engine::Rect2& body, const SpritePose& request) const;
  void draw_rider(engine::Canvas& view, engine::Vec2 origin, engine::Vec2 rider, float amount,
                  const SpritePose& request) const;
};
