// The pictures the services name for the sprites' set-up, against what set-up really loads.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/effect_entry.hpp"
#include "app/game_services.hpp"
#include "art/mobile_looks.hpp"
#include "art/mobile_sprite.hpp"
#include "art/mobile_sprite_service.hpp"
#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/render/picture_prefetch.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_cache.hpp"
#include "rig_fixture.hpp"

namespace {

using Sprites = std::map<int64_t, std::unique_ptr<MobileSpriteService>>;

// The sixteen sprites, set up as the main node sets them up, and the room figure as id 0.
Sprites make_all(const GameServices& services) {
  Sprites sprites;
  for (const int64_t id : MobileLooks().ids()) {
    const MobileLook look = MobileLooks().look(id);
    auto sprite = services.sprite(look.sprite);
    if (sprite->offers(SpriteOperation::setup)) sprite->setup(look.kind);
    sprites.emplace(id, std::move(sprite));
  }
  sprites.emplace(0, services.room_random_sprite());
  return sprites;
}

std::string digest(const engine::Texture* texture) {
  return texture != nullptr ? texture->image().pixel_sha256() : std::string("none");
}

// What each sprite draws its body and its explosions with, by pixels.
std::map<int64_t, std::vector<std::string>> digests(const Sprites& sprites) {
  std::map<int64_t, std::vector<std::string>> out;
  for (const auto& [id, sprite] : sprites) {
    const auto* mobile = dynamic_cast<const MobileSprite*>(sprite.get());
    if (mobile == nullptr) continue;
    std::vector<std::string>& row = out[id];
    row.push_back(digest(mobile->paint_texture()));
    for (const auto& effect : mobile->effects()) row.push_back(digest(effect.get()));
  }
  return out;
}

TEST(SpritePictures, APrefetchedSetUpTakesExactlyItsListAndDrawsWithTheSerialPictures) {
  if (!engine::files::exists(engine::files::package_path("hd/mobile_parts.png"))) {
    GTEST_SKIP() << "the mobiles' art has not been forged";
  }
  const GameServices services = plain_services();
  const auto serial = digests(make_all(services));
  std::vector<std::filesystem::path> listed = sprite_set_up_pictures(services, MobileLooks(), MobileLooks().ids());
  for (auto& path : services.room_random_pictures()) listed.push_back(std::move(path));
  std::map<int64_t, std::vector<std::string>> prefetched;
  // The serial set-up's pictures stay retained once let go; the prefetched one must decode anew.
  engine::TextureCache::shared().drop_retained();
  {
    const engine::PicturePrefetch prefetch(listed);
    const Sprites sprites = make_all(services);
    // Every picture set-up loads was listed, and every listed picture was loaded.
    EXPECT_EQ(prefetch.unlisted(), std::vector<std::string>{});
    EXPECT_EQ(prefetch.untaken(), 0u);
    prefetched = digests(sprites);
  }
  EXPECT_EQ(prefetched.size(), MobileLooks().ids().size() + 1);
  EXPECT_EQ(prefetched, serial);
}

// A battle decodes its mobiles' figures ahead and their explosion sheets once they fire: the two
// parts split each mobile's whole list, and only explosion sheets wait for a shot.
TEST(SpritePictures, TheFigureAndTheExplosionsSplitEachMobilesPictures) {
  if (!engine::files::exists(engine::files::package_path("hd/mobile_parts.png"))) {
    GTEST_SKIP() << "the mobiles' art has not been forged";
  }
  const GameServices services = plain_services();
  const auto sorted = [](std::vector<std::filesystem::path> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
  };
  size_t with_explosions = 0;
  for (const int64_t id : MobileLooks().ids()) {
    SCOPED_TRACE(id);
    const auto all = sorted(sprite_set_up_pictures(services, MobileLooks(), {id}));
    const auto figure = sorted(sprite_set_up_pictures(services, MobileLooks(), {id}, SpritePictures::figure));
    const auto explosions = sorted(sprite_set_up_pictures(services, MobileLooks(), {id}, SpritePictures::explosions));
    std::vector<std::filesystem::path> both;
    std::set_union(figure.begin(), figure.end(), explosions.begin(), explosions.end(), std::back_inserter(both));
    EXPECT_EQ(both, all);
    EXPECT_EQ(figure.size() + explosions.size(), all.size());  // no picture in both parts
    for (const auto& path : explosions) {
      const std::string name = path.filename().string();
      EXPECT_TRUE(name.starts_with("Flame") || name.starts_with("SSFlame")) << path;
    }
    if (!explosions.empty()) ++with_explosions;
  }
  EXPECT_GT(with_explosions, 0u);
}

// When a mobile fires, the sheets its explosion will draw are decoded ahead: every picture file
// an explosion of that weapon draws is among them, the special shot's states included.
TEST(SpritePictures, TheExplosionFilesOfAWeaponAreTheOnesItsExplosionsDraw) {
  if (!engine::files::exists(engine::files::package_path("hd/mobile_parts.png"))) {
    GTEST_SKIP() << "the mobiles' art has not been forged";
  }
  const GameServices services = plain_services();
  Sprites sprites = make_all(services);
  size_t drawn_files = 0;
  for (auto& [id, sprite] : sprites) {
    if (id == 0) continue;
    for (int64_t weapon = 0; weapon < 3; ++weapon) {
      SCOPED_TRACE(testing::Message() << "mobile " << id << " weapon " << weapon);
      const std::vector<std::filesystem::path> listed = sprite->explosion_files(weapon);
      const std::vector<std::string_view> states =
          weapon == 2 ? std::vector<std::string_view>{"normal", "cnormal", "dodav_start"} : std::vector<std::string_view>{"normal"};
      for (const std::string_view state : states) {
        EffectEntry blast;
        blast.weapon = weapon;
        blast.vehicle = id;
        blast.ss_state = std::string(state);
        blast.age = 0.05;
        const auto commands = rig_fixture::record([&](engine::Canvas& view) { sprite->draw_effect(view, blast, {}); });
        for (const engine::DrawCommand& command : commands) {
          const engine::Texture* texture = engine::Texture::find(command.texture);
          if (texture == nullptr || texture->file().empty()) continue;
          ++drawn_files;
          EXPECT_NE(std::find(listed.begin(), listed.end(), texture->file()), listed.end()) << texture->file();
        }
      }
    }
  }
  EXPECT_GT(drawn_files, 0u);
}

// Every mobile has its sprite from the start, but a battle draws two: a set-up without a prefetch
// decodes no body or explosion sheet, and the sheets decoded on first use are the same pixels.
TEST(SpritePictures, ASetUpDecodesNoSheetUntilItIsUsed) {
  if (!engine::files::exists(engine::files::package_path("hd/mobile_parts.png"))) {
    GTEST_SKIP() << "the mobiles' art has not been forged";
  }
  const GameServices services = plain_services();
  std::map<int64_t, std::vector<std::string>> eager;
  {
    std::vector<std::filesystem::path> listed = sprite_set_up_pictures(services, MobileLooks(), MobileLooks().ids());
    for (auto& path : services.room_random_pictures()) listed.push_back(std::move(path));
    engine::TextureCache::shared().drop_retained();
    const engine::PicturePrefetch prefetch(listed);
    eager = digests(make_all(services));
  }
  engine::TextureCache::shared().drop_retained();
  const Sprites sprites = make_all(services);
  size_t sheets = 0;
  for (const auto& [id, sprite] : sprites) {
    const auto* mobile = dynamic_cast<const MobileSprite*>(sprite.get());
    if (mobile == nullptr || id == 0) continue;
    SCOPED_TRACE(id);
    if (const engine::Texture* body = mobile->paint_texture()) {
      EXPECT_FALSE(body->holds_pixels());
      ++sheets;
    }
  }
  EXPECT_GE(sheets, MobileLooks().ids().size());
  EXPECT_EQ(digests(sprites), eager);
}

}  // namespace
