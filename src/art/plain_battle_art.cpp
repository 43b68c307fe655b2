/*
 * Rebuilds one idle record per actor at reset and on each tick, and draws living actors straight
 * from the match rather than from those records. Nothing carries over between ticks, so repeating
 * one with the same match gives the same records.
 */
#include "art/plain_battle_art.hpp"

#include "app/actor_context.hpp"
#include "art/mobile_sprite_service.hpp"
#include "engine/render/canvas.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/actor_state.hpp"
#include "rules/match.hpp"

namespace {

engine::Dict idle_record(const ActorState& actor) {
  return {{"pose", engine::Value("idle")}, {"pos", engine::Value(actor.pos)}, {"rotation", engine::Value(actor.tilt)}};
}

}  // namespace

void PlainBattleArt::reset(const std::vector<ActorState>& actors) {
  motion.clear();
  for (const ActorState& actor : actors) motion.push_back(idle_record(actor));
}

void PlainBattleArt::tick(const Match& match, double, bool, int64_t, bool, int64_t) { reset(match.actors); }

void PlainBattleArt::draw_actor(engine::Canvas& view, const Match& match, int64_t index, engine::Vec2 offset,
                                const ActorContext& context) {
  // An index outside the actor list or a missing atlas draws nothing, and the view's transform
  // stays untouched.
  if (index < 0 || static_cast<size_t>(index) >= match.actors.size() || context.atlas == nullptr) return;
  const ActorState& actor = match.actors[static_cast<size_t>(index)];
  if (actor.hp <= 0) return;
  // The figure stands `stance` below the mobile's reference point, turned about that point by
  // the mobile's tilt.
  view.set_draw_transform(engine::Transform2D::trs(actor.pos + offset, static_cast<float>(actor.tilt), {1.0f, 1.0f}));
  // The definition is asked for only when the id is known; other vehicles get a stance of 0.
  const double stance = mobiles::has_id(actor.vehicle) ? mobiles::definition(actor.vehicle).stance : 0.0;
  SpritePose pose;
  pose.position = {0.0f, static_cast<float>(stance)};
  pose.width = FIGURE_WIDTH;
  pose.facing = actor.facing < 0 ? -1.0 : 1.0;
  pose.frame = 0;
  pose.age = context.elapsed;
  // The pose owns a copy, so it does not depend on how long the context lives.
  if (context.avatar_context) pose.avatar_context = std::make_shared<const AvatarContext>(*context.avatar_context);
  context.atlas->draw(view, pose);
  view.set_draw_transform({});
}
