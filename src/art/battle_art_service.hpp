#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"

namespace engine {
class Canvas;
}
class Match;
class MobileSpriteService;
struct ActorContext;
struct ActorState;
struct MatchEvent;

// The pose state of the battle's two mobiles: motion, recoil, hurt and fall poses, and the
// drawing of each mobile with its rider or avatar.
class BattleArtService {
 public:
  using SpriteMap = std::map<int64_t, std::unique_ptr<MobileSpriteService>>;

  virtual ~BattleArtService() = default;

  // The pose state reads sprites from this map from then on.
  virtual void bind_sprites(const SpriteMap& sprites) = 0;
  // One motion record per mobile, pose "idle", timers zero.
  virtual void reset(const std::vector<ActorState>& actors) = 0;
  virtual void react(const MatchEvent& event) = 0;
  virtual void tick(const Match& match, double seconds, bool charging, int64_t weapon, bool cpu_charging,
                    int64_t cpu_weapon) = 0;
  virtual std::string state_name(const Match& match, int64_t index, bool charging, bool cpu_charging) const = 0;
  virtual int64_t atlas_frame(const Match& match, int64_t index, const ActorContext& context) const = 0;
  virtual void draw_actor(engine::Canvas& view, const Match& match, int64_t index, engine::Vec2 offset,
                          const ActorContext& context) = 0;

  // One record per mobile index; "pose" reads "using_item" while the item-use aura shows.
  std::vector<engine::Dict> motion;
};
