#pragma once

#include <string>

#include "art/battle_art_service.hpp"

// Until the battle presentation exists: keeps no pose state and draws nothing.
class PlainBattleArt final : public BattleArtService {
 public:
  void bind_sprites(const SpriteMap&) override {}
  void reset(const std::vector<ActorState>&) override {}
  void react(const MatchEvent&) override {}
  void tick(const Match&, double, bool, int64_t, bool, int64_t) override {}
  std::string state_name(const Match&, int64_t, bool, bool) const override { return "idle"; }
  int64_t atlas_frame(const Match&, int64_t, const ActorContext&) const override { return 0; }
  void draw_actor(engine::Canvas&, const Match&, int64_t, engine::Vec2, const ActorContext&) override {}
};
