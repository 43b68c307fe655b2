#pragma once

#include <string>

#include "art/battle_art_service.hpp"

// Until the battle presentation exists: one motion record per mobile, always in the pose
// "idle" at the mobile's match position and tilt, and each living mobile drawn as its sprite's
// figure there, tilted and facing as the match says.
class PlainBattleArt final : public BattleArtService {
 public:
  static constexpr double FIGURE_WIDTH = 52.0;  // px

  void bind_sprites(const SpriteMap&) override {}
  void reset(const std::vector<ActorState>& actors) override;
  void react(const MatchEvent&) override {}
  void tick(const Match& match, double, bool, int64_t, bool, int64_t) override;
  std::string state_name(const Match&, int64_t, bool, bool) const override { return "idle"; }
  int64_t atlas_frame(const Match&, int64_t, const ActorContext&) const override { return 0; }
  void draw_actor(engine::Canvas& view, const Match& match, int64_t index, engine::Vec2 offset,
                  const ActorContext& context) override;
};
