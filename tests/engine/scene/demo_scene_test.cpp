// A small scene run headless for 60 frames: rotated, mirrored and additive sprites, text in two
// weights and a textured triangle strip, written to a PNG (SKV_DEMO_PNG, or the test temp dir).
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/fonts.hpp"
#include "engine/render/window.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Clamping first keeps a channel outside 0 to 1 from wrapping in the uint8_t cast. Rounding rather
// than cutting off turns 0.5 into 128, since 127.5 rounds away from zero.
Rgba8 rgba(Color c) {
  const auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// A small side-view vehicle facing left: hull, turret, barrel, wheels.
Image vehicle_image() {
  Image img(48, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 48; ++x) {
      Color c = TRANSPARENT;
      const bool hull = y >= 16 && y < 26 && x >= 4 && x < 44;
      const bool turret = y >= 9 && y < 16 && x >= 16 && x < 34;
      const bool barrel = y >= 11 && y < 14 && x >= 0 && x < 18;
      // The remainder restarts every 10 columns, so x from 4 to 43 yields four wheels from one
      // circle test. Each has radius 4 around y = 26.5, covering rows 23 to 30. Left of x = 4 the
      // remainder goes negative, which the wheel test excludes by its own x range.
      const float wx = static_cast<float>((x - 4) % 10) - 4.5f, wy = static_cast<float>(y) - 26.5f;
      const bool wheel = x >= 4 && x < 44 && wx * wx + wy * wy < 16.0f;
      // The order decides which part wins where shapes overlap: wheels cover the lower hull, and
      // the barrel covers the turret in columns 16 and 17.
      if (wheel) {
        c = Color::hex(0x2b2f3a);
      } else if (barrel) {
        c = Color::hex(0x4a5060);
      } else if (turret) {
        c = Color::hex(0xd9783b);
      } else if (hull) {
        c = y < 18 ? Color::hex(0xf2a65a) : Color::hex(0xc0562c);
      }
      img.set_pixel(x, y, rgba(c));
    }
  }
  return img;
}

// A soft white disc for lights: alpha falls off with the square of the distance.
Image glow_image() {
  Image img(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float dx = (static_cast<float>(x) - 31.5f) / 32.0f, dy = (static_cast<float>(y) - 31.5f) / 32.0f;
      // The floor at zero must come before the squaring below. At a corner the difference is about
      // -0.94, and its square would make the corner almost opaque.
      const float a = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
      img.set_pixel(x, y, rgba({1.0f, 1.0f, 1.0f, a * a}));
    }
  }
  return img;
}

// Diagonal stripes for the ribbon.
Image stripe_image() {
  Image img(64, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Bands are 4 pixels wide along x + y: sums 0 to 3 are white, 4 to 7 blue, then it repeats
      // every 8, so the 64-pixel width holds whole periods.
      img.set_pixel(x, y, ((x + y) / 4) % 2 == 0 ? Rgba8{255, 255, 255, 255} : Rgba8{120, 200, 255, 255});
    }
  }
  return img;
}

// Draws through two routes: shapes, sprites and text go straight to the canvas on each draw, while
// the lights sit in a separate additive list that is attached once and refilled on each draw. The
// ribbon's wave and the lights' rotation follow the time summed up in process().
class Demo final : public Node {
 public:
  Demo() : vehicle_(Texture::from_image(vehicle_image())),
           glow_(Texture::from_image(glow_image(), TextureFilter::linear)),
           stripes_(Texture::from_image(stripe_image(), TextureFilter::linear)),
           regular_(Font::find("Noto Sans", 400, 28)), bold_(Font::find("Noto Sans", 800, 40)) {}

  void ready() override {
    lights_.attach(*this);
    lights_.set_draw_index(-100);
  }

  void process(double dt) override { age_ += static_cast<float>(dt); }

  void draw(Canvas& canvas) override {
    // The backdrop goes first because its sky and ground span the whole picture and the rest is
    // laid over it.
    draw_backdrop(canvas);
    draw_sprites(canvas);
    draw_ribbon(canvas);
    draw_captions(canvas);
    fill_lights();
  }

  bool fonts_found() const { return regular_ != nullptr && bold_ != nullptr; }

 private:
  void draw_backdrop(Canvas& canvas) {
    const Vec2 sky[4] = {{0, 0}, {1280, 0}, {1280, 800}, {0, 800}};
    const Color shades[4] = {Color::hex(0x1b2a4a), Color::hex(0x1b2a4a), Color::hex(0x6a8dac), Color::hex(0x6a8dac)};
    // One colour per corner: the two top corners share the dark shade and the two bottom ones the
    // light shade, which gives a vertical gradient.
    canvas.draw_polygon(sky, shades);
    std::vector<Vec2> ground{{0, 800}, {0, 560}};
    for (int x = 0; x <= 1280; x += 40) {
      ground.push_back({static_cast<float>(x), 560.0f + 30.0f * std::sin(static_cast<float>(x) * 0.01f)});
    }
    ground.push_back({1280, 800});
    canvas.draw_polygon(ground, Color::hex(0x4b8050));
    // The subspan leaves out the first and last points, the bottom corners at y = 800, so the
    // bright line follows the hills and not the sides or bottom of the polygon.
    canvas.draw_polyline(std::span(ground).subspan(1, ground.size() - 2), Color::hex(0xa7d27a), 4.0f, false, true);
    canvas.draw_box({40, 40, 520, 150}, {Color::hex(0x11223c, 0.8f), Color::hex(0xf4d5b2), 3.0f, 18.0f, 8});
  }

  void draw_sprites(Canvas& canvas) {
    // Centred on the origin, so scaling, mirroring and turning happen about the vehicle's middle
    // and each translation below is where that middle lands.
    const Rect2 body{-24, -16, 48, 32};
    canvas.set_draw_transform(Transform2D::trs({700, 520}, 0.0f, {2, 2}));
    canvas.draw_texture_rect(*vehicle_, body);  // faces left as drawn
    canvas.set_draw_transform(Transform2D::trs({900, 520}, 0.0f, {-2, 2}));
    canvas.draw_texture_rect(*vehicle_, body);  // mirrored: faces right
    canvas.set_draw_transform(Transform2D::trs({1100, 500}, -0.35f + 0.005f * age_, {2.5f, 1.5f}));
    canvas.draw_texture_rect(*vehicle_, body);  // turned and stretched
    canvas.set_draw_transform(Transform2D::trs({300, 600}, PI / 2, {1.5f, -1.5f}));
    canvas.draw_texture_region(*vehicle_, body, {0, 0, 48, 32}, Color::hex(0x9fd0ff));  // quarter turn, tinted
    // Back to the identity, since the ribbon and captions that follow give their points in plain
    // canvas coordinates.
    canvas.set_draw_transform({});
  }

  void draw_ribbon(Canvas& canvas) {
    std::vector<Vertex> strip;
    // 25 steps with an upper and a lower vertex each make 50 vertices, in the alternating order a
    // strip needs. Width and opacity both grow with t: at t = 0 the pair coincides and is
    // invisible, at t = 0.5 it is 14 apart, at t = 1 it is 28 apart and opaque.
    for (int i = 0; i <= 24; ++i) {
      const float t = static_cast<float>(i) / 24.0f;
      const Vec2 c{600.0f + 560.0f * t, 300.0f - 120.0f * std::sin(t * PI) + 10.0f * std::sin(age_ * 4.0f + t * 9.0f)};
      const Color fade{1.0f, 1.0f, 1.0f, t};
      strip.push_back({c + Vec2{0, -14.0f * t}, {t, 0.0f}, fade});
      strip.push_back({c + Vec2{0, 14.0f * t}, {t, 1.0f}, fade});
    }
    canvas.draw_triangle_strip(stripes_.get(), strip);
  }

  void draw_captions(Canvas& canvas) {
    if (!fonts_found()) {
      return;
    }
    // Drawn before the fill at the same position, so the letters cover the inner part of the
    // outline.
    canvas.draw_string_outline(*bold_, {70, 110}, "Skorvane Talvik", 4, Color::hex(0x0d1f2e));
    canvas.draw_string(*bold_, {70, 110}, "Skorvane Talvik", Color::hex(0xffd36b));
    canvas.draw_string(*regular_, {72, 160}, "Vento 12  ·  Força 87  ·  Ângulo 45°", Color::hex(0xe8f0ff));
  }

  void fill_lights() {
    // The list keeps its contents between frames, so without this each draw would add four more
    // lights on top of the old ones.
    lights_.clear();
    const struct { Vec2 at; float size; Color color; } lights[] = {
        {{700, 500}, 150, {1.0f, 0.7f, 0.2f, 0.9f}},   // over the plain sprite
        {{900, 500}, 110, {0.3f, 0.6f, 1.0f, 0.9f}},   // over the mirrored one
        {{1160, 300}, 90, {1.0f, 1.0f, 1.0f, 0.8f}},   // the ribbon's head
        {{760, 520}, 120, {0.3f, 1.0f, 0.4f, 0.7f}},   // overlapping the orange one: colours add
    };
    for (const auto& l : lights) {
      // Set before the rectangle it applies to. The rectangle is centred on the origin, so it
      // turns about the light's own position.
      lights_.set_transform(Transform2D::trs(l.at, age_, {1, 1}));
      lights_.add_texture_rect(*glow_, {-l.size / 2, -l.size / 2, l.size, l.size}, l.color);
    }
  }

  // Declared ahead of lights_, so the textures are destroyed after the list that is filled from
  // glow_.
  std::unique_ptr<Texture> vehicle_, glow_, stripes_;
  std::unique_ptr<Font> regular_, bold_;
  DrawList lights_{BlendMode::add};
  float age_ = 0.0f;
};

float brightness(Rgba8 p) { return static_cast<float>(p.r) + static_cast<float>(p.g) + static_cast<float>(p.b); }

TEST(DemoScene, SixtyHeadlessFramesWriteAPicture) {
  Window::Options options;
  options.vsync = false;
  auto window = Window::create(options);
  ASSERT_NE(window, nullptr);
  SceneTree tree(std::move(window));
  Demo& demo = tree.root().add_child<Demo>();
  // Without both fonts draw_captions() returns early, so the run stops here rather than producing
  // a picture with no text.
  ASSERT_TRUE(demo.fonts_found());
  for (int frame = 0; frame < 60; ++frame) {
    tree.step(1.0 / 60.0);
  }
  EXPECT_EQ(tree.stats().frames, 60);
  const std::optional<Image> picture = tree.read_frame();
  ASSERT_TRUE(picture.has_value());
  const char* env = std::getenv("SKV_DEMO_PNG");
  // The fallback applies only when the variable is unset. The file is saved before the pixel
  // checks, so a failed check still leaves a picture to look at.
  const std::string path = env != nullptr ? env : testing::TempDir() + "engine-demo.png";
  ASSERT_TRUE(picture->save_png(path)) << path;

  // The additive lights brighten what lies under them; the overlap of two is brighter still.
  EXPECT_GT(brightness(picture->pixel(730, 470)), brightness(picture->pixel(600, 470)) + 60.0f);
  // The mirrored sprite faces right: its barrel is on the right of its hull.
  EXPECT_EQ(picture->pixel(900 + 44, 520 - 4).a, 255);
  EXPECT_LT(std::abs(static_cast<int>(picture->pixel(900 + 44, 520 - 4).b) - static_cast<int>(picture->pixel(700 - 44, 520 - 4).b)), 40);
}

}  // namespace
}  // namespace engine
