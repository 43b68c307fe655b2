/*
 * Drives a store of pictures scaled to their drawn size through find and end_frame, on a real SDL
 * renderer. A draw has to be asked for a second time before find makes its picture; until then the
 * result is null. The tests use end_frame to mark the passing of frames, then check when pictures
 * appear, how many bytes they take, and how idleness, forget and the byte budget remove them.
 */
#include "engine/render/prescaled_copies.hpp"

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "engine/render/window.hpp"

namespace engine {
namespace prescaled_copies_test {
namespace {

// Owns both textures and the window whose renderer made them. The destructor's body runs before
// the members are destroyed, so the textures go while their renderer still exists; destroying a
// renderer frees its textures, and doing that first would leave these pointers dangling.
struct Fixture {
  std::unique_ptr<Window> window;
  SDL_Texture* source = nullptr;
  SDL_Texture* target = nullptr;
  Fixture(std::unique_ptr<Window> w) : window(std::move(w)) {}
  Fixture(Fixture&& o) noexcept : window(std::move(o.window)), source(o.source), target(o.target) {
    // Without this both destructors would destroy the same textures.
    o.source = o.target = nullptr;
  }
  ~Fixture() {
    if (source != nullptr) SDL_DestroyTexture(source);
    if (target != nullptr) SDL_DestroyTexture(target);
  }
};

Fixture open() {
  Window::Options options;
  options.vsync = false;
  Fixture f{Window::create(options)};
  if (f.window == nullptr) return f;
  SDL_Renderer* r = f.window->sdl_renderer();
  f.source = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
  f.target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
  return f;
}

// Draws built here differ only in id and size, so a repeated call with the same arguments stands
// for the same draw.
PrescaledCopies::Draw draw_of(uint64_t id, int width, int height) {
  PrescaledCopies::Draw d;
  d.texture_id = id;
  d.version = 1;
  d.source = {0, 0, 8, 8};
  d.width = width;
  d.height = height;
  return d;
}

TEST(PrescaledCopies, APictureIsMadeForADrawAskedOnTwoFramesInARow) {
  Fixture f = open();
  ASSERT_NE(f.window, nullptr);
  PrescaledCopies copies(f.window->sdl_renderer());
  bool made = false;
  const auto d = draw_of(1, 16, 16);
  EXPECT_EQ(copies.find(d, f.source, f.target, made), nullptr);
  copies.end_frame();
  SDL_Texture* picture = copies.find(d, f.source, f.target, made);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(made);
  int w = 0, h = 0;
  SDL_QueryTexture(picture, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 16);
  copies.end_frame();
  EXPECT_EQ(copies.find(d, f.source, f.target, made), picture);
  // `made` was left true by the earlier call, so find must also clear it when it returns an
  // existing picture.
  EXPECT_FALSE(made);
  EXPECT_EQ(copies.bytes(), 16u * 16u * 4u);
  // A size that changes every frame never gets a picture.
  for (int size = 20; size < 30; ++size) {
    copies.end_frame();
    EXPECT_EQ(copies.find(draw_of(2, size, size), f.source, f.target, made), nullptr);
  }
}

TEST(PrescaledCopies, PicturesGoWhenIdleForgottenOrOverTheBudget) {
  Fixture f = open();
  ASSERT_NE(f.window, nullptr);
  // 12288 bytes, room for exactly three 32 x 32 pictures.
  PrescaledCopies copies(f.window->sdl_renderer(), 3 * 32 * 32 * 4);
  bool made = false;
  // Asks twice in a row, without an end_frame between: the first call makes the draw known, the
  // second gets the picture.
  const auto make = [&](const PrescaledCopies::Draw& d) {
    copies.find(d, f.source, f.target, made);
    return copies.find(d, f.source, f.target, made);
  };
  ASSERT_NE(make(draw_of(1, 32, 32)), nullptr);
  ASSERT_NE(make(draw_of(2, 32, 32)), nullptr);
  ASSERT_NE(make(draw_of(3, 32, 32)), nullptr);
  EXPECT_EQ(copies.count(), 3u);
  copies.end_frame();
  ASSERT_NE(copies.find(draw_of(1, 32, 32), f.source, f.target, made), nullptr);  // drawn last
  ASSERT_NE(make(draw_of(4, 32, 32)), nullptr);  // over the budget: the least recently drawn goes
  EXPECT_EQ(copies.count(), 3u);
  // Picture 2 is the one that went: 1 was drawn again in the newer frame, and 3 was made after 2.
  EXPECT_EQ(copies.find(draw_of(2, 32, 32), f.source, f.target, made), nullptr);
  EXPECT_FALSE(made);
  copies.forget(4);
  EXPECT_EQ(copies.count(), 2u);
  for (int64_t i = 0; i <= PrescaledCopies::IDLE_FRAMES + 1; ++i) copies.end_frame();
  EXPECT_EQ(copies.count(), 0u);
  EXPECT_EQ(copies.bytes(), 0u);
  // Too large for the budget: drawn directly.
  copies.find(draw_of(5, 64, 64), f.source, f.target, made);
  // 64 * 64 * 4 = 16384 bytes exceed the budget of 12288, so even the second request gets no
  // picture.
  EXPECT_EQ(copies.find(draw_of(5, 64, 64), f.source, f.target, made), nullptr);
}

}  // namespace
}  // namespace prescaled_copies_test
}  // namespace engine
