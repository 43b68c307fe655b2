// The match's glue to the gold books of the shot in play.
#include <cstddef>
#include <cstdint>

#include "rules/gold_tracker.hpp"
#include "rules/match.hpp"

void Match::collect_gold_damage(size_t event_start, engine::Vec2 impact, const ShellState* projectile) {
  gold_tracker::collect(*this, event_start, impact, projectile);
}

void Match::finish_gold_shot() { gold_tracker::finish(*this); }

int64_t Match::player_gold_reward() const { return gold_tracker::player_reward(*this, PLAYER); }
