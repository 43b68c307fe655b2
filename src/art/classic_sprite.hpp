#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "art/frame_table.hpp"
#include "art/mobile_sprite.hpp"
#include "art/plain_sprite.hpp"
#include "engine/core/rect2.hpp"

// The data-driven mobile sprite: every picture, frame list and frame length comes from the
// mobile's folder and its frame table, played on the 0.05 s tick grid. The body sheet faces
// left; `rear` draws the figure turned the other way. Vevavuv's sheets may be replaced by
// verified 4x substitutes.
class ClassicSprite : public MobileSprite {
 public:
  static constexpr double SHOT_FPS = 20.0;
  static constexpr engine::Rect2 RAYON_CELL{-16.0f, -24.0f, 32.0f, 32.0f};  // clip of Vovo's mine pictures
  static constexpr int64_t NATIVE_TRAIL_LEVELS = 8;
  static constexpr std::array<std::string_view, 8> ADDITIVE_LIGHT_KINDS{"vadir", "vevavuv", "dodav", "kuzo",
                                                                        "zoraz", "gelo",    "serpo", "davara"};
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> LIGHT_ONLY_SHEETS{{
      {"kuzo", "Bullet1.png"},
      {"kuzo", "Bullet2.png"},
      {"zoraz", "Bullet1.png"},
      {"zoraz", "Bullet2.png"},
      {"gelo", "Bullet2.png"},
      {"davara", "Bullet1.png"},
      {"davara", "Bullet2.png"},
  }};
  // Pose keys whose frames wrap; every other key plays once and holds its last frame.
  static constexpr std::array<std::string_view, 8> LOOPING_KEYS{"idle",       "idle_low",   "moving",     "moving_low",
                                                                "charging_0", "charging_1", "charging_2", "unable"};
  static constexpr double HULL_WIDTH = 60.0;  // a request 60 px wide draws the sheet 1:1
  static constexpr std::string_view PACKAGE_FOLDER = "assets/quorvelle/";
  static constexpr int64_t SHOTS = 3;

  using MobileSprite::MobileSprite;

  bool offers(SpriteOperation operation) const override;
  // Loads the kind's folder, frame table, sounds, shell sheets and 4x substitutes; once.
  void setup(std::string_view kind) override;
  void load_sounds(std::string_view folder);
  void load_smooth(std::string_view root);

  int64_t frame_index(std::string_view pose, double age, int64_t weapon, bool low_health) const override;
  // Seconds of a pose from the frame table; 0 when the table lacks the pose.
  double pose_duration(std::string_view pose, int64_t weapon, bool low_health) const override;
  void draw(engine::Canvas& view, const SpritePose& request) override;
  engine::Vec2 rider_offset(int64_t frame) const override;
  std::shared_ptr<const engine::AudioStream> satellite_sound(int64_t weapon) const override;

  // Until the classic shells and flames are drawn from their sheets, the plain sprite's.
  void draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& weapon,
                       engine::Vec2 offset) override;
  void draw_effect(engine::Canvas& view, const EffectEntry& effect, engine::Vec2 offset) override;

  // The frame table's entry of a sheet; null when the table has none.
  const SheetEntry* sheet(std::string_view name) const;
  // A sheet frame's source rectangle (texels of the cached picture) and target rectangle
  // (about the placement point); two empty rectangles for a sheet without a usable grid.
  std::pair<engine::Rect2, engine::Rect2> cell_frame(std::string_view name, int64_t frame) const;

  // "charging" and "recoil" take the weapon, "idle" and "moving" at low health "_low".
  static std::string pose_key(std::string_view pose, int64_t weapon, bool low_health);
  static bool looping(std::string_view key);

  const FrameTable& meta() const { return meta_; }
  const std::string& mobile_kind() const { return mobile_kind_; }
  const std::string& asset_folder() const { return asset_folder_; }
  engine::Vec2 rider_adjust() const { return rider_adjust_; }
  double density() const { return density_; }
  const engine::Texture* placed(std::string_view name) const;
  double sheet_density(std::string_view name) const;
  const std::array<std::shared_ptr<const engine::Texture>, SHOTS>& bullets() const { return bullets_; }
  const std::array<std::shared_ptr<const engine::Texture>, SHOTS>& lights() const { return lights_; }

 protected:
  FrameTable meta_;
  std::string mobile_kind_;
  std::string asset_folder_;
  std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> placed_;
  std::map<std::string, double, std::less<>> sheet_density_;
  std::array<std::shared_ptr<const engine::Texture>, SHOTS> bullets_;
  std::array<std::shared_ptr<const engine::Texture>, SHOTS> lights_;
  engine::Vec2 rider_adjust_;
  std::array<std::shared_ptr<const engine::AudioStream>, SHOTS> satellite_sounds_;

 private:
  // The folder's frame table, or the empty one with one error line naming the file.
  static FrameTable read_table(std::string_view folder);

  PlainSprite plain_shells_;
};
