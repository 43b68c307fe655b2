#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art/battle_art_service.hpp"
#include "art/motion_record.hpp"
#include "engine/render/color.hpp"

class MobileRig;

// The battle's mobiles as moving figures: pose timers that match events start, a pose chosen
// each frame by priority, smoothed position and tilt, wheel turn and death, and a short blend
// between high-resolution rig poses. Each mobile is drawn with a shadow, through its sprite at
// width 60, and with smoke at low health. It reads the match and never changes it.
class BattleArt final : public BattleArtService {
 public:
  static constexpr double WIDTH = 60.0;      // px
  static constexpr double SMOOTHING = 18.0;  // 1/s
  static constexpr double MOVING_TIME = 0.16;
  static constexpr double BLEND_TIME = 0.14;
  static constexpr double TIMED_POSE = 1.0;  // s of shock, fall and blocked without a table

  struct Style {
    bool visible = true;
    double rotation = 0.0;
    engine::Color color = engine::WHITE;
  };

  void bind_sprites(const SpriteMap& sprites) override { sprites_ = &sprites; }
  void reset(const std::vector<ActorState>& actors) override;
  void react(const MatchEvent& event) override;
  void tick(const Match& match, double seconds, bool charging, int64_t weapon, bool cpu_charging,
            int64_t cpu_weapon) override;
  std::string state_name(const Match& match, int64_t index, bool charging, bool cpu_charging) const override;
  int64_t atlas_frame(const Match& match, int64_t index, const ActorContext& context) const override;
  void draw_actor(engine::Canvas& view, const Match& match, int64_t index, engine::Vec2 offset,
                  const ActorContext& context) override;

  int64_t selected_weapon(const Match& match, int64_t index, const ActorContext& context) const;
  int64_t weapon_for_pose(const Match& match, int64_t index, const ActorContext& context, std::string_view pose) const;
  RigState presentation(int64_t index, const MobileRig& rig, double clock, int64_t weapon);
  Style visual_style(int64_t index, const ActorState& actor, double clock) const;
  double source_duration(int64_t index, std::string_view pose, double fallback, int64_t weapon = 0) const;
  void start_pose(int64_t index, std::string_view pose, double MotionRecord::*timer, double seconds);

  const std::vector<MotionRecord>& records() const { return records_; }

 private:
  MotionRecord* record(int64_t index);
  const MotionRecord* record(int64_t index) const;
  const MobileSpriteService* sprite_of(int64_t vehicle) const;
  void react_to_hit(int64_t index, const MatchEvent& event);
  // Keeps the published records (`motion`) in step with the typed ones.
  void publish();

  const SpriteMap* sprites_ = nullptr;
  std::vector<MotionRecord> records_;
};
