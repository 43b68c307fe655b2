// The sixteen mobile sprites and the room figure made and set up from the package, as the main
// node makes them (BM_SpriteSetUp), and one busy battle frame of sprites on the recording canvas
// without rasterizing (BM_BattleFrameSprites): the battle art's tick, both mobiles drawn, a
// five-shell volley with lights, two flames, a ghost and eight jewels through the services' jewel
// art. Run from the build folder with SKORVANE_PACKAGE_DIR pointing at the package.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/actor_context.hpp"
#include "app/effect_entry.hpp"
#include "app/game_services.hpp"
#include "app/lingering_shell.hpp"
#include "art/battle_art_service.hpp"
#include "art/jewel_art_service.hpp"
#include "art/mobile_looks.hpp"
#include "art/mobile_sprite_service.hpp"
#include "engine/render/picture_prefetch.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_tree.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/gelo_effects.hpp"
#include "mobiles/mobiles.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/match.hpp"
#include "rules/terrain.hpp"
#include "rules/weapon_rules.hpp"
#include "retained_budget_scope.hpp"

namespace {

// A node that draws by a callback.
struct Painter final : engine::Node {
  std::function<void(engine::Canvas&)> paint;
  void draw(engine::Canvas& view) override { paint(view); }
};

// As the main node makes them: the sheets are decoded when first drawn, or ahead of a match for
// its two mobiles (BM_SpriteMatchPictures), not at set-up.
BattleArtService::SpriteMap make_sprites(const GameServices& services) {
  const std::vector<int64_t> ids = MobileLooks().ids();
  BattleArtService::SpriteMap sprites;
  for (const int64_t id : ids) {
    const MobileLook look = MobileLooks().look(id);
    auto sprite = services.sprite(look.sprite);
    if (sprite->offers(SpriteOperation::setup)) sprite->setup(look.kind);
    sprite->rear = mobiles::definition(id).rear;
    sprites.emplace(id, std::move(sprite));
  }
  return sprites;
}

void warm() {
  classic_shot_timing::prewarm();
  gelo_effects::warmup();
  classic_ballistics::warmup();
}

// Every set-up decodes its pictures from the package: the loading cache keeps nothing let go.
void BM_SpriteSetUp(benchmark::State& state) {
  warm();
  const RetainedBudgetScope no_retention(0);
  const GameServices services = plain_services();
  for (auto _ : state) {
    BattleArtService::SpriteMap sprites = make_sprites(services);
    auto room = services.room_random_sprite();
    benchmark::DoNotOptimize(sprites);
    benchmark::DoNotOptimize(room);
  }
}

// What preparing a match adds: the pictures of its two mobiles (Vevavuv with its 4x sheets, and
// Roza) decoded side by side.
void BM_SpriteMatchPictures(benchmark::State& state) {
  warm();
  const RetainedBudgetScope no_retention(0);
  engine::TextureCache& cache = engine::TextureCache::shared();
  const GameServices services = plain_services();
  const std::vector<int64_t> pair{2, 1};
  for (auto _ : state) {
    state.PauseTiming();
    BattleArtService::SpriteMap sprites = make_sprites(services);
    state.ResumeTiming();
    const std::vector<std::filesystem::path> pictures =
        cache.undecoded(sprite_set_up_pictures(services, MobileLooks(), pair));
    {
      const engine::PicturePrefetch prefetch(pictures);
      cache.decode(pictures);
    }
    state.PauseTiming();
    sprites.clear();
    state.ResumeTiming();
  }
}

ShellState volley_shell(int64_t weapon, float x) {
  ShellState s;
  s.launched = true;
  s.weapon = weapon;
  s.age = 0.4;
  s.velocity = {260.0f, -90.0f};
  s.fp_velocity = classic_ballistics::velocity_fp(s.velocity);
  s.fp_ready = true;
  s.pos = s.hit_pos = {x, 300.0f};
  for (int i = 0; i < 16; ++i) s.trail.push_back({x - 4.0f * static_cast<float>(16 - i), 300.0f + static_cast<float>(16 - i)});
  return s;
}

void BM_BattleFrameSprites(benchmark::State& state) {
  warm();
  const GameServices services = plain_services();
  const BattleArtService::SpriteMap sprites = make_sprites(services);
  auto art = services.battle_art();
  auto jewels_art = services.jewel_art();
  Match match;
  match.terrain = std::make_unique<Terrain>();
  match.terrain->WIDTH = 1800;
  match.terrain->HEIGHT = 900;
  match.terrain->cells.assign(1800 * 900, 0);
  constexpr int64_t SHOOTER = 16, TARGET = 13;  // Razaz's lit shells, Zuva's hull light
  match.actors.resize(2);
  for (size_t i = 0; i < 2; ++i) {
    ActorState& actor = match.actors[i];
    actor.vehicle = i == 0 ? SHOOTER : TARGET;
    actor.facing = i == 0 ? 1 : -1;
    actor.pos = {i == 0 ? 300.0f : 900.0f, 600.0f};
    actor.max_hp = actor.hp = mobiles::definition(actor.vehicle).hp;
  }
  art->bind_sprites(sprites);
  art->reset(match.actors);
  std::vector<ShellState> volley;
  for (int i = 0; i < 5; ++i) volley.push_back(volley_shell(i % 3, 400.0f + 60.0f * static_cast<float>(i)));
  std::vector<EffectEntry> flames(2);
  for (size_t i = 0; i < flames.size(); ++i) {
    flames[i].pos = {700.0f + 80.0f * static_cast<float>(i), 560.0f};
    flames[i].weapon = static_cast<int64_t>(i);
    flames[i].vehicle = SHOOTER;
    flames[i].age = 0.2;
  }
  LingeringShell ghost{volley_shell(0, 500.0f), 7, 0.1};  // Vovo leaves ghosts
  std::vector<JewelEntity> jewels(8);
  for (size_t i = 0; i < jewels.size(); ++i) {
    jewels[i].slot = static_cast<int64_t>(i);
    jewels[i].type = static_cast<int64_t>(i % 4);
    jewels[i].pos = {static_cast<int32_t>(350 + 60 * i), 580};
  }
  ActorContext context;
  MobileSpriteService& shooter = *sprites.at(SHOOTER);
  MobileSpriteService& target = *sprites.at(TARGET);
  MobileSpriteService& vovo = *sprites.at(7);
  auto recorder = std::make_unique<engine::RecordingCanvas>();
  engine::SceneTree tree(std::move(recorder));
  tree.root().add_child<Painter>().paint = [&](engine::Canvas& view) {
    art->tick(match, 1.0 / 60.0, false, 0, false, 0);
    for (MobileSpriteService* s : {&shooter, &target}) {
      if (s->offers(SpriteOperation::begin_hull_glow)) s->begin_hull_glow(view);
      if (s->offers(SpriteOperation::begin_projectiles)) s->begin_projectiles(view);
    }
    for (int64_t i = 0; i < 2; ++i) {
      context.atlas = sprites.at(match.actors[static_cast<size_t>(i)].vehicle).get();
      art->draw_actor(view, match, i, {}, context);
    }
    for (const ShellState& shell : volley) shooter.draw_projectile(view, shell, WeaponRules{}, {});
    for (const EffectEntry& flame : flames) shooter.draw_effect(view, flame, {});
    vovo.draw_lingering(view, ghost, {});
    jewels_art->draw(view, jewels, {});
    jewels_art->draw_lights(view, jewels, {});
  };
  for (auto _ : state) tree.step(1.0 / 60.0);
  state.counters["commands"] = static_cast<double>(tree.stats().commands);
}

}  // namespace

BENCHMARK(BM_SpriteSetUp)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpriteMatchPictures)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BattleFrameSprites)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
