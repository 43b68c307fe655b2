// The room figures.
#include "app/game.hpp"

#include <cmath>

#include "screens/room_choice.hpp"

void Game::draw_room_figures(engine::Canvas& canvas) {
  if (!menu) return;
  int64_t player = vehicle;
  int64_t computer = resolved_cpu_id();
  if (screen == "loading") {
    player = loading_player;
    computer = loading_cpu;
  } else {
    if (player_random) player = room_choice::RANDOM;
    if (cpu_random) computer = room_choice::RANDOM;
  }
  prepare_sprites({player, computer});
  for (auto& [id, sprite] : sprites) {
    if (sprite->offers(SpriteOperation::begin_hull_glow)) sprite->begin_hull_glow(canvas);
  }
  if (room_random_sprite && room_random_sprite->offers(SpriteOperation::begin_hull_glow)) {
    room_random_sprite->begin_hull_glow(canvas);
  }
  draw_figure(canvas, player, menu->player_anchor, 1.0, profile->equipped_set());
  draw_figure(canvas, computer, menu->cpu_anchor, -1.0, profile->catalog().defaults(0));
}

void Game::draw_figure(engine::Canvas& canvas, int64_t kind, engine::Vec2 pos, double facing,
                       const std::optional<EquipmentSet>& equipment) {
  MobileSpriteService* sprite = kind == room_choice::RANDOM ? room_random_sprite.get() : sprite_for(kind);
  if (sprite == nullptr) return;
  SpritePose pose;
  pose.position = {std::round(pos.x), std::round(pos.y)};
  pose.width = MenuScreenService::MOBILE_WIDTH;
  pose.facing = facing * mobile_looks->look(kind).room_facing;
  pose.frame = sprite->frame_index("idle", elapsed, 0, false);
  pose.age = elapsed;
  if (equipment) pose.avatar_context = AvatarContext{*equipment, elapsed};
  sprite->draw(canvas, pose);
}
