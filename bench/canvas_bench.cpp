// One frame of 2,000 textured sprites and 200 additive lights on the software renderer, the
// load of a busy battle. Run with --benchmark_repetitions=N to see the median.
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/rng.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene_tree.hpp"

namespace {

// Both benchmarks go through run_frames, which opens the window, hands it to a scene tree, adds a
// Field node and attaches the light list to it, then times whole tree steps. They differ only in
// whether sprites and lights are turned. Fixed seeds give a variant the same scene on every run.
// Field keeps only a reference to its texture, so the texture must stay alive while frames are
// stepped.
engine::Image sprite_image(int size) {
  engine::Image img(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int dx = x - size / 2, dy = y - size / 2;
      // Strict comparison on squared distance: at size 32 the limit is 256, so the corner (0, 0),
      // at 512, is transparent.
      const bool inside = dx * dx + dy * dy < size * size / 4;
      // The cast wraps the ramps modulo 256: at size 64, x = 32 gives 256, stored as 0, so the
      // ramp repeats.
      img.set_pixel(x, y, {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 180,
                           static_cast<uint8_t>(inside ? 255 : 0)});
    }
  }
  return img;
}

struct Sprite {
  engine::Vec2 pos;
  float angle;
  bool mirrored;
};

class Field final : public engine::Node {
 public:
  Field(const engine::Texture& texture, bool rotated) : texture_(texture), rotated_(rotated) {
    engine::Rng rng;
    rng.seed(7);
    for (auto& s : sprites_) {
      // The angle is drawn even when rotated_ is false, so both variants share the same positions
      // and mirroring.
      s = {{rng.randf_range(0.0f, 1240.0f), rng.randf_range(0.0f, 760.0f)}, rng.randf_range(0.0f, 6.28f),
           rng.randf() < 0.5f};
    }
  }
  void draw(engine::Canvas& canvas) override {
    for (const Sprite& s : sprites_) {
      const float angle = rotated_ ? s.angle : 0.0f;
      canvas.set_draw_transform(engine::Transform2D::trs(s.pos, angle, {s.mirrored ? -1.0f : 1.0f, 1.0f}));
      // The rectangle is centred on the origin, so turning or mirroring leaves the sprite's centre
      // at s.pos.
      canvas.draw_texture_rect(texture_, {-16.0f, -16.0f, 32.0f, 32.0f});
    }
  }

 private:
  const engine::Texture& texture_;
  bool rotated_;
  Sprite sprites_[2000];
};

void run_frames(benchmark::State& state, bool rotated) {
  // The final 0 keeps a value already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  engine::Window::Options options;
  options.vsync = false;
  auto window = engine::Window::create(options);
  if (window == nullptr) {
    state.SkipWithError("no window");
    return;
  }
  engine::SceneTree tree(std::move(window));
  auto texture = engine::Texture::from_image(sprite_image(32));
  auto glow_texture = engine::Texture::from_image(sprite_image(64), engine::TextureFilter::linear);
  auto& field = tree.root().add_child<Field>(*texture, rotated);
  engine::DrawList glow(engine::BlendMode::add);
  glow.attach(field);
  engine::Rng rng;
  rng.seed(11);
  // The lights are recorded once, before the timed loop, so building the list is not measured.
  for (int i = 0; i < 200; ++i) {
    glow.set_transform(engine::Transform2D::trs({rng.randf_range(0.0f, 1280.0f), rng.randf_range(0.0f, 800.0f)},
                                                rotated ? rng.randf_range(0.0f, 6.28f) : 0.0f, {1.0f, 1.0f}));
    glow.add_texture_rect(*glow_texture, {-32.0f, -32.0f, 64.0f, 64.0f}, {1.0f, 0.8f, 0.4f, 0.6f});
  }
  for (auto _ : state) {
    tree.step(1.0 / 60.0);
  }
  state.counters["draw_calls"] = static_cast<double>(tree.stats().draw_calls);
  state.counters["commands"] = static_cast<double>(tree.stats().commands);
}

void BM_SpritesAxisAligned(benchmark::State& state) { run_frames(state, false); }
void BM_SpritesRotated(benchmark::State& state) { run_frames(state, true); }

BENCHMARK(BM_SpritesAxisAligned)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpritesRotated)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
