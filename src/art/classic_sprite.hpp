#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <vector>

#include "app/placed_mark.hpp"
#include "art/additive_sprite_art.hpp"
#include "art/classic_projectile_art.hpp"
#include "art/davara_art.hpp"
#include "art/frame_table.hpp"
#include "art/mobile_sprite.hpp"
#include "art/zoraz_art.hpp"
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
  std::vector<std::filesystem::path> explosion_files(int64_t weapon) override;
  // The package pictures `setup(kind)` loads, for a prefetch ahead of it.
  static std::vector<std::filesystem::path> pictures(std::string_view kind);
  // Those of them only an explosion draws, for a prefetch once the mobile fires.
  static std::vector<std::filesystem::path> explosion_pictures(std::string_view kind);
  void load_sounds(std::string_view folder);
  void load_smooth(std::string_view root);

  int64_t frame_index(std::string_view pose, double age, int64_t weapon, bool low_health) const override;
  // Seconds of a pose from the frame table; 0 when the table lacks the pose.
  double pose_duration(std::string_view pose, int64_t weapon, bool low_health) const override;
  void draw(engine::Canvas& view, const SpritePose& request) override;
  engine::Vec2 rider_offset(int64_t frame) const override;
  std::shared_ptr<const engine::AudioStream> satellite_sound(int64_t weapon) const override;
  // Davara's ion through its satellite pass, or the ZOraz satellite.
  void begin_satellites(engine::Canvas& view) override;
  void draw_satellite(engine::Canvas& view, const SatelliteRecord& satellite, engine::Vec2 offset,
                      double fraction) override;

  // Shells, their lights, trails and ghosts, Vovo's mines and the crystals, and the flames,
  // from the sheets of the frame table on the tick grid. A sheet the table does not list, or
  // whose picture is missing, draws nothing.
  void begin_projectiles(engine::Canvas& view) override;
  void clear_projectiles() override;
  void draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& weapon,
                       engine::Vec2 offset) override;
  bool leaves_trail(const ShellState& shell) const override;
  void draw_lingering(engine::Canvas& view, const LingeringShell& ghost, engine::Vec2 offset) override;
  void draw_placed(engine::Canvas& view, const std::vector<PlacedMark>& marks, const std::vector<ActorState>& actors,
                   engine::Vec2 offset) override;
  void draw_effect(engine::Canvas& view, const EffectEntry& effect, engine::Vec2 offset) override;
  // Ticks of the weapon's flame, or its frame count without durations; 0 without an entry.
  int64_t effect_capacity(int64_t weapon) const override;

  // The state a shell sheet plays and the seconds into it.
  struct PlayedState {
    std::string state;
    double age = 0.0;
    bool looping = true;
  };
  // One picture of a shell's trail or ghost, in world pixels.
  struct TrailLevel {
    engine::Vec2 pos;
    double angle = 0.0;  // radians in the view
    float alpha = 1.0f;
  };
  static PlayedState bullet_state(const SheetEntry& entry, double age, std::string_view state, int64_t state_tick);
  static int64_t projectile_frame(const SheetEntry& entry, const ShellState& shell);
  static int64_t serpo_child_frame(const SheetEntry& entry, double age);
  std::string projectile_sheet(const ShellState& shell, int64_t weapon) const;
  static double projectile_angle(const ShellState& shell);
  static bool has_trail(std::string_view kind, int64_t weapon);
  static bool ss_mirrored(const ShellState& shell);
  static std::vector<TrailLevel> trail_levels(const ShellState& shell);
  static std::vector<TrailLevel> lingering_levels(const LingeringShell& ghost);
  static std::string placed_state(const PlacedMark& mark);
  std::vector<std::string> effect_sheets(const EffectEntry& effect) const;
  static double effect_rotation(std::string_view kind, const EffectEntry& effect, std::string_view sheet);

  static constexpr std::string_view VOVO_FOLDER = "assets/quorvelle/vovo";
  static constexpr float MINE_LIGHT_ALPHA = 0.75f;

  AdditiveSpriteArt& light_pass() { return light_pass_; }
  AdditiveSpriteArt& satellite_pass() { return satellite_pass_; }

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
  const ZorazArt* satellite_art() const { return satellite_art_.get(); }
  const DavaraArt* ion_art() const { return ion_art_.get(); }
  double sheet_density(std::string_view name) const;
  const std::array<std::shared_ptr<const engine::Texture>, SHOTS>& bullets() const { return bullets_; }
  const std::array<std::shared_ptr<const engine::Texture>, SHOTS>& lights() const { return lights_; }

 protected:
  // A sheet by name through the cache `placed`, loaded from `folder` on first use; a missing
  // file is remembered as none.
  const engine::Texture* cached(std::string_view name, std::string_view folder);

  FrameTable meta_;
  std::string mobile_kind_;
  std::string asset_folder_;
  std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> placed_;
  std::map<std::string, double, std::less<>> sheet_density_;
  std::array<std::shared_ptr<const engine::Texture>, SHOTS> bullets_;
  std::array<std::shared_ptr<const engine::Texture>, SHOTS> lights_;
  engine::Vec2 rider_adjust_;
  std::array<std::shared_ptr<const engine::AudioStream>, SHOTS> satellite_sounds_;
  AdditiveSpriteArt light_pass_;
  AdditiveSpriteArt satellite_pass_;
  std::unique_ptr<ClassicProjectileArt> classic_art_;
  std::unique_ptr<ZorazArt> satellite_art_;  // ZOraz only
  std::unique_ptr<DavaraArt> ion_art_;       // Davara only

  // Where a kind's sheets are: its look's `assets`, else its own folder.
  static std::string asset_folder_of(std::string_view kind);
  // The same without the line: `problem` says what is wrong.
  static std::optional<FrameTable> table_of(std::string_view folder, std::string& problem);

 private:
  // The folder's frame table, or the empty one with one error line naming the file.
  static FrameTable read_table(std::string_view folder);
  // The frame table's sheets in the asset folder and their smooth substitutes: those only
  // explosions draw (Flame…, SSFlame…), or the others.
  static void add_table_sheets(const MobileLook& look, const std::string& asset_folder, bool explosions,
                               std::vector<std::filesystem::path>& out);
  bool additive_lights() const;
  bool light_only(std::string_view sheet) const;
  // One shell picture: body and light frames at a world point (offset added), turned and
  // faded; the lights into `light_pass` for the additive kinds.
  struct ShellPicture {
    std::string sheet;
    int64_t frame = 0;
    std::optional<int64_t> light;  // frame of the light sheet
  };
  void draw_shell_picture(engine::Canvas& view, const ShellPicture& picture, engine::Vec2 at, double angle,
                          float alpha, bool mirror);
  std::optional<ShellPicture> shell_picture(const ShellState& shell, int64_t weapon) const;
  void draw_frame(engine::Canvas& view, std::string_view sheet, int64_t frame, const engine::Transform2D& transform,
                  engine::Color color, bool into_light_pass);
  void draw_mark(engine::Canvas& view, const PlacedMark& mark, engine::Vec2 offset);
  void draw_effect_sheet(engine::Canvas& view, std::string_view sheet, const EffectEntry& effect, engine::Vec2 offset);

};
