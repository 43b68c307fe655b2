#include "engine/render/window.hpp"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/painter.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_tree.hpp"

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

std::unique_ptr<SceneTree> software_tree() {
  Window::Options options;
  options.vsync = false;
  auto window = Window::create(options);
  if (window == nullptr) {
    return nullptr;
  }
  return std::make_unique<SceneTree>(std::move(window));
}

Image render_once(SceneTree& tree) {
  tree.step(0.016);
  std::optional<Image> frame = tree.read_frame();
  return frame ? *frame : Image();
}

// A 4 by 4 texture whose texel (x, y) is (60x, 60y, 200): every texel tells where it came from.
Image coded_4x4() {
  Image img(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      img.set_pixel(x, y, {static_cast<uint8_t>(60 * x), static_cast<uint8_t>(60 * y), 200, 255});
    }
  }
  return img;
}

void expect_near(Rgba8 got, Rgba8 want, int tolerance) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

TEST(WindowRender, SoftwareRendererIsUsedHeadless) {
  auto window = Window::create();
  ASSERT_NE(window, nullptr);
  if (const char* driver = std::getenv("SDL_RENDER_DRIVER"); driver != nullptr && std::string(driver) == "software") {
    EXPECT_EQ(window->renderer_name(), "software");
  }
  SceneTree tree(std::move(window));
  tree.set_clear_color(Color::rgba8(10, 20, 30));
  const Image frame = render_once(tree);
  ASSERT_EQ(frame.width(), 1280);
  ASSERT_EQ(frame.height(), 800);
  EXPECT_EQ(frame.pixel(640, 400), (Rgba8{10, 20, 30, 255}));
}

struct TransformCase {
  const char* name;
  Transform2D placement;
  Rect2 target;
  // Texel expected in the screen cell (i, j) of the 40 by 40 square at (100, 100).
  std::function<std::pair<int, int>(int i, int j)> texel;
};

TEST(WindowRender, TexturesUnderMirrorsRotationsAndNonUniformScale) {
  auto tree = software_tree();
  ASSERT_NE(tree, nullptr);
  auto texture = Texture::from_image(coded_4x4());
  const TransformCase cases[] = {
      {"identity", {}, {100, 100, 40, 40}, [](int i, int j) { return std::pair{i, j}; }},
      {"mirror_x", Transform2D::trs({140, 100}, 0.0f, {-1, 1}), {0, 0, 40, 40},
       [](int i, int j) { return std::pair{3 - i, j}; }},
      {"mirror_y_stretched", Transform2D::trs({100, 140}, 0.0f, {2, -1}), {0, 0, 20, 40},
       [](int i, int j) { return std::pair{i, 3 - j}; }},
      {"quarter_turn", Transform2D::trs({140, 100}, PI / 2, {1, 1}), {0, 0, 40, 40},
       [](int i, int j) { return std::pair{j, 3 - i}; }},
      {"quarter_turn_mirrored", Transform2D::trs({100, 100}, PI / 2, {1, -1}), {0, 0, 40, 40},
       [](int i, int j) { return std::pair{j, i}; }},
      {"half_turn", Transform2D::trs({140, 140}, PI, {1, 1}), {0, 0, 40, 40},
       [](int i, int j) { return std::pair{3 - i, 3 - j}; }},
  };
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node& node = tree->root().add_child<Painter>([&](Canvas& canvas) {
      canvas.set_draw_transform(c.placement);
      canvas.draw_texture_rect(*texture, c.target);
    });
    const Image frame = render_once(*tree);
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) {
        const auto [tx, ty] = c.texel(i, j);
        EXPECT_EQ(frame.pixel(105 + 10 * i, 105 + 10 * j), coded_4x4().pixel(tx, ty)) << "cell " << i << "," << j;
      }
    }
    tree->root().remove_child(node);
  }
}

TEST(WindowRender, AdditiveListAddsItsColourWeightedByAlpha) {
  auto tree = software_tree();
  ASSERT_NE(tree, nullptr);
  tree->set_clear_color(Color::rgba8(0, 0, 0));
  Image white(2, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      white.set_pixel(x, y, {255, 255, 255, 255});
    }
  }
  auto texture = Texture::from_image(white);
  Node& view = tree->root().add_child<Painter>([](Canvas& canvas) {
    canvas.draw_rect({0, 0, 400, 200}, Color::rgba8(100, 40, 0));
  });
  DrawList glow(BlendMode::add);
  glow.attach(view);
  const Color light = Color::rgba8(0, 200, 120, 128);
  glow.add_texture_rect(*texture, {10, 10, 50, 50}, light);                         // straight copy
  glow.set_transform(Transform2D::trs({200, 100}, 0.3f, {1, 1}));                    // rotated: triangles
  glow.add_texture_rect(*texture, {-20, -20, 40, 40}, light);
  glow.set_transform({});
  glow.add_rect({300, 10, 50, 50}, light);                                           // flat colour
  const Image frame = render_once(*tree);
  const Rgba8 want{100, static_cast<uint8_t>(40 + 200 * 128 / 255), static_cast<uint8_t>(120 * 128 / 255), 255};
  expect_near(frame.pixel(30, 30), want, 2);
  expect_near(frame.pixel(200, 100), want, 2);
  expect_near(frame.pixel(320, 30), want, 2);
  expect_near(frame.pixel(100, 150), {100, 40, 0, 255}, 0);  // untouched by the light
}

TEST(WindowRender, ClipTrianglesAndPartialTextureUpdates) {
  auto tree = software_tree();
  ASSERT_NE(tree, nullptr);
  Image pixels = coded_4x4();
  auto texture = Texture::from_image(pixels);
  tree->root().add_child<Painter>([&](Canvas& canvas) {
    canvas.push_clip({0, 0, 50, 800});
    canvas.draw_rect({0, 300, 100, 20}, Color::rgba8(255, 0, 0));
    canvas.pop_clip();
    const Vertex strip[4] = {{{200, 300}, {0, 0}, Color::rgba8(0, 255, 0)},
                             {{200, 340}, {0, 1}, Color::rgba8(0, 255, 0)},
                             {{240, 300}, {1, 0}, Color::rgba8(0, 255, 0)},
                             {{240, 340}, {1, 1}, Color::rgba8(0, 255, 0)}};
    canvas.draw_triangle_strip(nullptr, strip);
    // Coordinates past the texture's edge are clamped rather than dropping the whole call.
    const Vertex beyond[3] = {{{600, 300}, {0, 0}, WHITE}, {{640, 300}, {2, 0}, WHITE}, {{600, 340}, {0, 2}, WHITE}};
    canvas.draw_triangles(texture.get(), beyond);
    canvas.draw_texture_rect(*texture, {400, 300, 40, 40});
  });
  Image frame = render_once(*tree);
  EXPECT_EQ(frame.pixel(25, 310), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(frame.pixel(75, 310), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(frame.pixel(220, 320), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(frame.pixel(602, 302), coded_4x4().pixel(0, 0));

  pixels.set_pixel(2, 1, {255, 255, 0, 255});
  texture->update(pixels);
  EXPECT_EQ(texture->changed().x, 2);
  EXPECT_EQ(texture->changed().y, 1);
  EXPECT_EQ(texture->changed().w, 1);
  EXPECT_EQ(texture->changed().h, 1);
  frame = render_once(*tree);
  EXPECT_EQ(frame.pixel(425, 315), (Rgba8{255, 255, 0, 255}));
  EXPECT_EQ(frame.pixel(405, 305), coded_4x4().pixel(0, 0));
  EXPECT_EQ(tree->stats().textures, 1);
  EXPECT_EQ(tree->stats().texture_bytes, 4 * 4 * 4);
}

TEST(WindowRender, CountsDrawCallsAndReleasesFreedTextures) {
  auto tree = software_tree();
  ASSERT_NE(tree, nullptr);
  auto texture = Texture::from_image(coded_4x4());
  Node& node = tree->root().add_child<Painter>([&](Canvas& canvas) {
    const Transform2D turned = Transform2D::trs({300, 300}, 0.5f, {1, 1});
    canvas.set_draw_transform(turned);
    for (int k = 0; k < 10; ++k) {  // ten rotated quads of one texture: one batched call
      canvas.draw_texture_rect(*texture, {static_cast<float>(k * 5), 0, 4, 4});
    }
  });
  tree->step(0.016);
  EXPECT_EQ(tree->stats().commands, 10);
  EXPECT_EQ(tree->stats().draw_calls, 1);
  tree->root().remove_child(node);
  texture.reset();
  EXPECT_EQ(tree->stats().textures, 0);
  EXPECT_EQ(tree->stats().texture_bytes, 0);
}

}  // namespace
}  // namespace engine
