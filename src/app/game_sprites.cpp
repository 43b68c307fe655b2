// The mobile sprites: one per vehicle id on the desktop, made on demand on Android.
#include "app/game.hpp"

#include <algorithm>

#include "engine/render/picture_prefetch.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_tree.hpp"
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
  // Explosion sheets wait for a shot (`prefetch_explosions`).
  const std::vector<std::filesystem::path> pictures = cache.undecoded(figure_pictures(ids));
  if (pictures.empty()) return;
  const engine::PicturePrefetch prefetch(pictures);
  cache.decode(pictures);
}

// The room's pictures go before the battle's are decoded, so the two are never held at once; the
// mobiles' figures, drawn in both, stay.
void Game::release_left_screen(const std::vector<int64_t>& ids) {
  if (!is_inside_tree()) return;
  tree()->renderer().release_reloadable_copies(engine::TextureCache::shared().ids(figure_pictures(ids)));
}

std::vector<std::filesystem::path> Game::figure_pictures(const std::vector<int64_t>& ids) {
  std::vector<std::filesystem::path> figures;
  for (const int64_t id : ids) {
    if (!mobiles::has_id(id)) continue;
    for (const std::filesystem::path& path : figure_pictures(id)) figures.push_back(path);
  }
  return figures;
}

// The room asks every frame; the package does not change under it.
const std::vector<std::filesystem::path>& Game::figure_pictures(int64_t vehicle_id) {
  auto found = figure_pictures_.find(vehicle_id);
  if (found == figure_pictures_.end()) {
    found = figure_pictures_.emplace(vehicle_id, sprite_set_up_pictures(services_, *mobile_looks, {vehicle_id},
                                                                       SpritePictures::figure)).first;
  }
  return found->second;
}

// A shell flies for a second or more before it explodes: its mobile's explosion sheets are
// decoded on the prefetch's threads meanwhile, rather than in the frame of the explosion, and
// are not held through the turns before.
void Game::prefetch_explosions(int64_t vehicle_id, int64_t weapon) {
  explosion_prefetch_.reset();
  explosion_pictures_.clear();
  MobileSpriteService* sprite = sprite_for(vehicle_id);
  if (sprite == nullptr) return;
  engine::TextureCache& cache = engine::TextureCache::shared();
  explosion_pictures_ = cache.undecoded(sprite->explosion_files(weapon));
  // One worker: the flight has time, and the frames keep the other cores.
  if (!explosion_pictures_.empty()) {
    explosion_prefetch_ = std::make_unique<engine::PicturePrefetch>(explosion_pictures_, cache, 1);
  }
}

// Once every sheet is decoded, hands them to their textures (a sheet drawn before that decoded
// itself).
void Game::take_prefetched_explosions() {
  if (!explosion_prefetch_ || !explosion_prefetch_->ready()) return;
  engine::TextureCache::shared().decode(explosion_pictures_);
  explosion_prefetch_.reset();
  explosion_pictures_.clear();
}
