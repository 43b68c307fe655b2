#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/placed_mark.hpp"
#include "art/sprite_pose.hpp"
#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"

namespace engine {
class AudioStream;
class Canvas;
}
class MobileRig;
struct ActorState;
struct EffectEntry;
struct LingeringShell;
struct SatelliteRecord;
struct ShellState;
struct WeaponRules;

// The operations a sprite may lack; callers ask `offers` first and never call one it lacks.
enum class SpriteOperation {
  setup,
  begin_satellites,
  begin_hull_glow,
  clear_hull_glow,
  begin_projectiles,
  clear_projectiles,
  leaves_trail,
  draw_lingering,
  draw_placed,
  pose_duration,
};

// One mobile's drawing: its figure in the room and in battle, its shells, satellites, placed
// marks and explosion flames. One object per vehicle id (and one for the room's random figure),
// owned by the main node. Drawing reads the records it is given and never changes them.
class MobileSpriteService {
 public:
  virtual ~MobileSpriteService() = default;

  virtual bool offers(SpriteOperation operation) const = 0;

  // Optional: prepares the sprite for a mobile kind.
  virtual void setup(std::string_view /*kind*/) {}
  // Optional: the files of the pictures an explosion of `weapon` draws, to decode them ahead.
  virtual std::vector<std::filesystem::path> explosion_files(int64_t /*weapon*/) { return {}; }
  // Optional: seconds of a pose from the sprite's own frame table; 0 when the table lacks it.
  virtual double pose_duration(std::string_view /*pose*/, int64_t /*weapon*/, bool /*low_health*/) const { return 0.0; }
  virtual void begin_satellites(engine::Canvas& /*view*/) {}
  // The sound of a satellite's shot for weapon 0..2; none when the mobile has no satellites.
  virtual std::shared_ptr<const engine::AudioStream> satellite_sound(int64_t /*weapon*/) const { return nullptr; }
  virtual void begin_hull_glow(engine::Canvas& /*view*/) {}
  virtual void clear_hull_glow() {}
  virtual void begin_projectiles(engine::Canvas& /*view*/) {}
  virtual void clear_projectiles() {}
  virtual bool leaves_trail(const ShellState& /*shell*/) const { return false; }
  virtual void draw_lingering(engine::Canvas& /*view*/, const LingeringShell& /*entry*/, engine::Vec2 /*offset*/) {}
  virtual void draw_placed(engine::Canvas& /*view*/, const std::vector<PlacedMark>& /*marks*/,
                           const std::vector<ActorState>& /*actors*/, engine::Vec2 /*offset*/) {}

  // A satellite or ion record at its world position + offset; `fraction` 0..1 blends the last
  // two steps.
  virtual void draw_satellite(engine::Canvas& view, const SatelliteRecord& satellite, engine::Vec2 offset,
                              double fraction) = 0;
  // One launched shell from its interpolated copy; leaves the view's transform as the identity.
  virtual void draw_projectile(engine::Canvas& view, const ShellState& shell, const WeaponRules& weapon,
                               engine::Vec2 offset) = 0;
  virtual void draw_effect(engine::Canvas& view, const EffectEntry& effect, engine::Vec2 offset) = 0;
  virtual void draw(engine::Canvas& view, const SpritePose& pose) = 0;
  virtual int64_t frame_index(std::string_view pose, double age, int64_t weapon, bool low_health) const = 0;
  // True when the pose frames come from the sprite's frame table (no plain line trail then).
  virtual bool native_animation() const = 0;

  // The sprite's high-resolution rig and the sheet measures it was registered with (sheet
  // pixels); no rig for a sprite that has none.
  virtual const MobileRig* hd_rig() const { return nullptr; }
  virtual double hull_width() const { return 0.0; }
  virtual engine::Vec2 pivot() const { return {}; }
  virtual double contact_y() const { return 0.0; }

  // The figure is mirrored (the mobile definition's "rear").
  bool rear = false;
};
