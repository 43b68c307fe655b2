#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/avatar_context.hpp"

namespace engine {
class StyleBoxFlat;
}
class MobileSpriteService;

// What the battle art reads of one mobile when it draws it or picks its frame.
struct ActorContext {
  bool charging = false;      // the player holds a charge
  bool cpu_charging = false;  // the computer shows its charge
  int64_t player_weapon = 0;
  int64_t cpu_weapon = 0;
  std::optional<AvatarContext> avatar_context;  // none when no avatar is worn
  MobileSpriteService* atlas = nullptr;
  double elapsed = 0.0;  // s
  std::shared_ptr<const engine::StyleBoxFlat> shadow;  // drawn under the mobile
};
