// The mobile sprites: one per vehicle id on the desktop, made on demand on Android.
#include "app/game.hpp"

#include <algorithm>

#include "engine/render/picture_prefetch.hpp"
#include "mobiles/mobiles.hpp"

Game::SpriteMap Game::initial_sprites(bool android) { return android ? SpriteMap{} : build_sprites(); }

std::unique_ptr<MobileSpriteService> Game::make_sprite(int64_t vehicle_id) {
  const MobileLook look = mobile_looks->look(vehicle_id);
  std::unique_ptr<MobileSpriteService> sprite = services_.sprite(look.sprite);
  if (!sprite) return nullptr;
  if (sprite->offers(SpriteOperation::setup)) {
    sprite->setup(look.kind);
    sprite->rear = mobiles::has_id(vehicle_id) && mobiles::definition(vehicle_id).rear;
  }
  return sprite;
}

// The sprites' sheets are decoded when first drawn, or ahead by `prepare_sprites`.
Game::SpriteMap Game::build_sprites(const std::vector<int64_t>& ids) {
  const std::vector<int64_t> wanted = ids.empty() ? mobile_looks->ids() : ids;
  SpriteMap built;
  for (const int64_t id : wanted) {
    if (auto sprite = make_sprite(id)) built[id] = std::move(sprite);
  }
  return built;
}

MobileSpriteService* Game::sprite_for(int64_t vehicle_id) {
  auto found = sprites.find(vehicle_id);
  if (found == sprites.end() && mobiles::has_id(vehicle_id)) {
    if (auto sprite = make_sprite(vehicle_id)) found = sprites.emplace(vehicle_id, std::move(sprite)).first;
  }
  return found == sprites.end() ? nullptr : found->second.get();
}

void Game::prepare_sprites(const std::vector<int64_t>& ids) {
  if (android_enabled()) {
    std::erase_if(sprites, [&ids](const auto& entry) {
      return std::find(ids.begin(), ids.end(), entry.first) == ids.end();
    });
  }
  for (const int64_t id : ids) sprite_for(id);
  // The pictures about to be drawn, decoded on the prefetch's threads rather than in the first
  // frame that draws them.
  engine::TextureCache& cache = engine::TextureCache::shared();
  std::vector<int64_t> known;
  for (const int64_t id : ids) {
    if (mobiles::has_id(id)) known.push_back(id);
  }
  const std::vector<std::filesystem::path> pictures = cache.undecoded(sprite_set_up_pictures(services_, *mobile_looks, known));
  if (pictures.empty()) return;
  const engine::PicturePrefetch prefetch(pictures);
  cache.decode(pictures);
}
