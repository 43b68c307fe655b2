#include "engine/render/window.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <functional>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/painter.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_tree.hpp"
#include "temp_dir.hpp"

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

namespace engine {
namespace {

// Frames of a scene: the first draws every picture directly, the third from the pictures made
// at their drawn size on the second.
std::pair<Image, Image> direct_and_prescaled(SceneTree& tree) {
  Image direct = render_once(tree);
  render_once(tree);
  return {std::move(direct), render_once(tree)};
}

// A strip of four 4 by 4 frames, each coded like coded_4x4 and told apart by its blue.
Image coded_strip() {
  Image img(16, 4);
  for (int f = 0; f < 4; ++f) {
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        img.set_pixel(4 * f + x, y, {static_cast<uint8_t>(60 * x), static_cast<uint8_t>(60 * y),
                                     static_cast<uint8_t>(50 + 60 * f), 255});
      }
    }
  }
  return img;
}

TEST(WindowRender, PrescaledDrawsLandOnTheTexelsOfDirectOnes) {
  struct Case {
    const char* name;
    Transform2D placement;
    Rect2 target;
    Rect2 source;  // of the strip
  };
  const Case cases[] = {
      {"scaled_frame", {}, {100, 100, 40, 40}, {4, 0, 4, 4}},
      {"mirrored_frame", Transform2D::trs({140, 100}, 0.0f, {-1, 1}), {0, 0, 40, 40}, {8, 0, 4, 4}},
      {"flipped_stretched_frame", Transform2D::trs({100, 140}, 0.0f, {2, -1}), {0, 0, 20, 40}, {12, 0, 4, 4}},
      {"scaled_strip", {}, {100, 100, 160, 40}, {0, 0, 16, 4}},
      {"mirrored_strip", Transform2D::trs({260, 100}, 0.0f, {-1, 1}), {0, 0, 160, 40}, {0, 0, 16, 4}},
  };
  const Image strip = coded_strip();
  auto texture = Texture::from_image(strip);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tree = software_tree();
    ASSERT_NE(tree, nullptr);
    tree->root().add_child<Painter>([&](Canvas& canvas) {
      canvas.set_draw_transform(c.placement);
      canvas.draw_texture_region(*texture, c.target, c.source);
    });
    const auto [direct, prescaled] = direct_and_prescaled(*tree);
    // Sheet frames are scaled on their own and whole pictures at once: either way every pixel
    // lands where the direct draw put it, and no texel of a neighbouring frame reaches an edge.
    EXPECT_TRUE(direct == prescaled);
    const Rect2 drawn = c.placement.xform_bounds(c.target);
    const int x0 = static_cast<int>(drawn.position.x), y0 = static_cast<int>(drawn.position.y);
    const int x1 = static_cast<int>(drawn.end().x) - 1, y1 = static_cast<int>(drawn.end().y) - 1;
    const bool mirror_x = c.placement.a < 0.0f, mirror_y = c.placement.d < 0.0f;
    const int left = static_cast<int>(c.source.position.x) + (mirror_x ? static_cast<int>(c.source.size.x) - 1 : 0);
    const int top = mirror_y ? 3 : 0;
    EXPECT_EQ(prescaled.pixel(x0, y0), strip.pixel(left, top));
    const int right = static_cast<int>(c.source.position.x) + (mirror_x ? 0 : static_cast<int>(c.source.size.x) - 1);
    EXPECT_EQ(prescaled.pixel(x1, y1), strip.pixel(right, 3 - top));
  }
}

// A scrolling backdrop: the source moves by fractions of a texel, and the picture scaled once
// serves every position.
TEST(WindowRender, AFractionalSourceIsCutFromThePictureScaledOnce) {
  auto tree = software_tree();
  ASSERT_NE(tree, nullptr);
  Image rows(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) rows.set_pixel(x, y, {static_cast<uint8_t>(30 * y), 90, 200, 255});
  }
  auto texture = Texture::from_image(rows);
  float top = 1.4f;
  tree->root().add_child<Painter>([&](Canvas& canvas) {
    canvas.draw_texture_region(*texture, {0, 0, 1280, 800}, {0, top, 8, 5});
  });
  for (const float at : {1.4f, 1.4f, 1.4f, 2.6f, 2.6f}) {
    top = at;
    const Image frame = render_once(*tree);
    // Texel rows are 160 pixels tall; the middle of each drawn row shows its texel.
    for (int row = 0; row < 4; ++row) {
      const float texel_top = (static_cast<float>(row) + 1.0f - (at - std::floor(at))) * 160.0f;
      const int y = static_cast<int>(texel_top + 80.0f);
      if (y >= 800) continue;
      EXPECT_EQ(frame.pixel(640, y), rows.pixel(0, static_cast<int>(at) + row + 1)) << "top " << at << " y " << y;
    }
  }
}

TEST(WindowRender, OpaquePicturesCoverAndTranslucentOnesStillMix) {
  auto tree = software_tree();
  ASSERT_NE(tree, nullptr);
  tree->set_clear_color(Color::rgba8(200, 0, 0));
  Image solid(4, 4), faint(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      solid.set_pixel(x, y, {0, 0, 255, 255});
      faint.set_pixel(x, y, {0, 0, 255, 128});
    }
  }
  auto opaque = Texture::from_image(solid);
  auto translucent = Texture::from_image(faint);
  tree->root().add_child<Painter>([&](Canvas& canvas) {
    canvas.draw_texture_rect(*opaque, {0, 0, 40, 40});
    canvas.draw_texture_rect(*translucent, {100, 0, 40, 40});
    canvas.draw_texture_rect(*opaque, {200, 0, 40, 40}, Color::rgba8(255, 255, 255, 128));  // faded
    canvas.draw_texture(*translucent, {300, 0});                                            // 1:1
  });
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    const Image shown = render_once(*tree);
    EXPECT_EQ(shown.pixel(20, 20), (Rgba8{0, 0, 255, 255}));
    expect_near(shown.pixel(120, 20), {100, 0, 128, 255}, 2);
    expect_near(shown.pixel(220, 20), {100, 0, 128, 255}, 2);
    expect_near(shown.pixel(302, 2), {100, 0, 128, 255}, 2);
  }
}

// The clear is skipped under a frame whose first picture covers the canvas; a frame whose first
// picture does not must still be cleared, over whatever the last one left.
TEST(WindowRender, ClearsWhatTheFirstPictureLeavesUncovered) {
  auto tree = software_tree();
  ASSERT_NE(tree, nullptr);
  Image green(16, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 16; ++x) green.set_pixel(x, y, {0, 180, 0, 255});
  }
  auto backdrop = Texture::from_image(green);
  Rect2 target{0, 0, 1280, 800};
  tree->root().add_child<Painter>([&](Canvas& canvas) { canvas.draw_texture_rect(*backdrop, target); });
  tree->set_clear_color(Color::rgba8(10, 20, 30));
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(render_once(*tree).pixel(1279, 799), (Rgba8{0, 180, 0, 255}));
  target = {0, 0, 640, 800};
  tree->set_clear_color(Color::rgba8(40, 50, 60));
  const Image half = render_once(*tree);
  EXPECT_EQ(half.pixel(100, 100), (Rgba8{0, 180, 0, 255}));
  EXPECT_EQ(half.pixel(1000, 100), (Rgba8{40, 50, 60, 255}));
}

TEST(WindowRender, AChangedPictureIsPrescaledAnew) {
  auto tree = software_tree();
  ASSERT_NE(tree, nullptr);
  Image pixels = coded_4x4();
  auto texture = Texture::from_image(pixels);
  tree->root().add_child<Painter>([&](Canvas& canvas) { canvas.draw_texture_rect(*texture, {100, 100, 40, 40}); });
  direct_and_prescaled(*tree);
  pixels.set_pixel(1, 1, {255, 255, 0, 255});
  texture->update(pixels);
  EXPECT_EQ(render_once(*tree).pixel(115, 115), (Rgba8{255, 255, 0, 255}));
  EXPECT_EQ(render_once(*tree).pixel(115, 115), (Rgba8{255, 255, 0, 255}));
}

Rgba8 shade(int i) { return {static_cast<uint8_t>(60 * i), 100, 50, 255}; }

// `count` pictures of `side` texels of one shade each: the first made in memory, so it has no
// file to come back from, the others read from PNG files written in `dir`.
std::vector<std::unique_ptr<Texture>> shaded_pictures(const std::filesystem::path& dir, int count, int side) {
  std::filesystem::create_directories(dir);
  std::vector<std::unique_ptr<Texture>> textures;
  for (int i = 0; i < count; ++i) {
    Image picture(side, side);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) picture.set_pixel(x, y, shade(i));
    }
    const std::filesystem::path file = dir / ("picture" + std::to_string(i) + ".png");
    EXPECT_TRUE(picture.save_png(file));
    textures.push_back(i > 0 ? Texture::load_png(file) : Texture::from_image(picture));
  }
  return textures;
}

// Draws a 10-pixel square of each picture in a row, while `shown`.
void paint_in_a_row(SceneTree& tree, const std::vector<std::unique_ptr<Texture>>& textures, const bool& shown) {
  tree.root().add_child<Painter>([&textures, &shown](Canvas& canvas) {
    if (!shown) return;
    for (size_t i = 0; i < textures.size(); ++i) {
      canvas.draw_texture_region(*textures[i], {static_cast<float>(10 * i), 0, 10, 10}, {0, 0, 10, 10});
    }
  });
}

void expect_shades_in_a_row(const Image& frame, int count) {
  for (int i = 0; i < count; ++i) EXPECT_EQ(frame.pixel(10 * i + 5, 5), shade(i));
}

// Pictures of 16 MiB, one more than the window keeps of pictures it no longer draws.
TEST(WindowRender, IdleUploadsOfFilePicturesAreFreedAndDrawAgain) {
  auto tree = software_tree();
  ASSERT_NE(tree, nullptr);
  constexpr int COUNT = static_cast<int>(Window::RESIDENT_BUDGET / (int64_t{16} << 20)) + 1;
  static_assert(int64_t{COUNT - 1} * (int64_t{16} << 20) <= Window::RESIDENT_BUDGET &&
                int64_t{COUNT} * (int64_t{16} << 20) > Window::RESIDENT_BUDGET);
  const std::filesystem::path dir = unique_temp_dir("window-idle");
  // The first, drawn longest ago, has no file to come back from: it is never freed.
  const auto textures = shaded_pictures(dir, COUNT, 2048);
  bool shown = true;
  paint_in_a_row(*tree, textures, shown);
  render_once(*tree);
  EXPECT_EQ(tree->stats().textures, COUNT);
  EXPECT_FALSE(textures[1]->holds_pixels());  // the renderer's copy is the one drawn
  EXPECT_TRUE(textures[0]->holds_pixels());
  shown = false;
  for (int64_t frame = 0; frame <= Window::IDLE_FRAMES + 1; ++frame) render_once(*tree);
  EXPECT_LE(tree->stats().texture_bytes, Window::RESIDENT_BUDGET);
  EXPECT_EQ(tree->stats().textures, COUNT - 1);
  shown = true;
  const Image again = render_once(*tree);
  EXPECT_EQ(tree->stats().textures, COUNT);
  expect_shades_in_a_row(again, COUNT);
  std::filesystem::remove_all(dir);
}

// Leaving a screen: the copies of file pictures go at once, but those kept and those of pictures
// without a file; every picture draws its pixels again.
TEST(WindowRender, ReleasingReloadableCopiesKeepsTheNamedAndTheMadeOnes) {
  auto tree = software_tree();
  ASSERT_NE(tree, nullptr);
  const std::filesystem::path dir = unique_temp_dir("window-release");
  constexpr int COUNT = 4;  // made, kept, and two released
  const auto textures = shaded_pictures(dir, COUNT, 16);
  const bool shown = true;
  paint_in_a_row(*tree, textures, shown);
  render_once(*tree);
  ASSERT_EQ(tree->stats().textures, COUNT);
  tree->renderer().release_reloadable_copies({textures[1]->id()});
  EXPECT_EQ(tree->stats().textures, 2);
  EXPECT_EQ(tree->stats().texture_bytes, 2 * 16 * 16 * 4);
  const Image again = render_once(*tree);
  EXPECT_EQ(tree->stats().textures, COUNT);
  expect_shades_in_a_row(again, COUNT);
  std::filesystem::remove_all(dir);
}


// A picture over the reduction size: a gradient under a pattern of 64-texel blocks, some of
// them transparent.
Image huge_picture() {
  Image img(2048, 1024);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const int block = (x / 64 + y / 64) % 3;
      img.set_pixel(x, y, {static_cast<uint8_t>(x / 8), static_cast<uint8_t>(y / 4), static_cast<uint8_t>(90 * block),
                           static_cast<uint8_t>(block == 2 ? 0 : 255)});
    }
  }
  return img;
}

// Shares of the pixels in `area` whose channels differ by more than `by`, and the mean
// difference per channel.
std::pair<double, double> difference(const Image& a, const Image& b, const SDL_Rect& area, int by) {
  int64_t far = 0, sum = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      const Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
      const int d[] = {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)};
      sum += d[0] + d[1] + d[2];
      if (std::max({d[0], d[1], d[2]}) > by) ++far;
    }
  }
  const double n = static_cast<double>(area.w) * area.h;
  return {static_cast<double>(far) / n, static_cast<double>(sum) / (3.0 * n)};
}

// The reduced copy is checked against the full one the same scene brings back: a small 1:1
// draw of the picture is dense enough to need every texel.
TEST(WindowRender, AHugePictureDrawnFarBelowItsDensityIsHeldAtHalfAndDrawsTheSame) {
  struct Case {
    const char* name;
    Transform2D placement;
    TextureFilter filter;
  };
  const Case cases[] = {
      {"scaled", Transform2D::trs({100, 100}, 0.0f, {0.375f, 0.375f}), TextureFilter::nearest},
      {"mirrored_linear", Transform2D::trs({700, 100}, 0.0f, {-0.375f, 0.375f}), TextureFilter::linear},
      {"rotated", Transform2D::trs({420, 300}, 0.4f, {0.25f, 0.25f}) * Transform2D::trs({-768, -384}, 0.0f, {1, 1}),
       TextureFilter::linear},
      {"quarter_turned", Transform2D::trs({420, 300}, PI / 2, {0.3125f, 0.3125f}) *
                             Transform2D::trs({-768, -384}, 0.0f, {1, 1}),
       TextureFilter::nearest},
  };
  const Image picture = huge_picture();
  const int64_t full_bytes = int64_t{2048} * 1024 * 4;
  static_assert(int64_t{2048} * 1024 * 4 >= Window::REDUCED_FROM_BYTES);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tree = software_tree();
    ASSERT_NE(tree, nullptr);
    auto texture = Texture::from_image(picture, c.filter);
    bool dense = false;
    tree->root().add_child<Painter>([&](Canvas& canvas) {
      canvas.draw_rect({0, 0, 1280, 800}, {0.2f, 0.3f, 0.4f, 1.0f});
      canvas.set_draw_transform(c.placement);
      canvas.draw_texture_region(*texture, {0, 0, 1536, 768}, {256, 128, 1536, 768});
      canvas.set_draw_transform({});
      if (dense) canvas.draw_texture_region(*texture, {1200, 740, 32, 32}, {0, 0, 32, 32});
    });
    const auto [reduced_direct, reduced] = direct_and_prescaled(*tree);
    EXPECT_EQ(tree->stats().texture_bytes, full_bytes / 4);
    dense = true;
    const auto [full_direct, full] = direct_and_prescaled(*tree);
    EXPECT_EQ(tree->stats().texture_bytes, full_bytes);
    const SDL_Rect area{0, 0, 1180, 800};  // all but the dense draw's corner
    for (const Image* shown : {&reduced_direct, &reduced}) {
      const auto [far_share, mean] = difference(*shown, full, area, 40);
      EXPECT_LT(far_share, 0.005);  // the edges of blocks, a pixel wide
      EXPECT_LT(mean, 0.5);
    }
    dense = false;  // once needed at full resolution, the picture stays so
    render_once(*tree);
    EXPECT_EQ(tree->stats().texture_bytes, full_bytes);
  }
}
}  // namespace
}  // namespace engine
