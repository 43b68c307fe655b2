/*
 * Follows a string from a node's draw call to the recorded canvas command and the texture behind
 * it. A small node draws an outlined caption, the tree steps with a recording canvas, and the test
 * checks position, size, colour and texture. A second step shows that the rendered text is reused.
 */
#include "engine/render/canvas.hpp"

#include <memory>

#include <gtest/gtest.h>

#include "engine/render/fonts.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_tree.hpp"

namespace engine {
namespace {

// Keeps a reference to the font, so the font has to outlive the node; the test declares the font
// before the tree for that reason.
class Caption final : public Node {
 public:
  explicit Caption(const Font& font) : font_(font) {}
  void draw(Canvas& canvas) override {
    // Drawn before the text, so that the text covers the inside of the outline.
    canvas.draw_string_outline(font_, {100.0f, 50.0f}, "Vento", 3, BLACK);
    canvas.draw_string(font_, {100.0f, 50.0f}, "Vento", Color::hex(0xffcc00, 0.5f));
    canvas.draw_string(font_, {100.0f, 90.0f}, "", WHITE);  // nothing to draw
  }

 private:
  const Font& font_;
};

TEST(CanvasText, StringsSitOnTheirBaselineAndAreRenderedOnce) {
  std::unique_ptr<Font> font = Font::find("Noto Sans", 400, 24);
  ASSERT_NE(font, nullptr);
  auto rec = std::make_unique<RecordingCanvas>();
  // Taken before the canvas is moved into the tree, which owns it from then on; the object stays
  // where it is, so the reference remains valid.
  const RecordingCanvas& r = *rec;
  SceneTree tree(std::move(rec));
  tree.root().add_child<Caption>(*font);
  tree.step(0.016);
  ASSERT_EQ(r.commands().size(), 2u);
  // Copies, because the second step below records a new frame.
  const DrawCommand outline = r.commands()[0];
  const DrawCommand text = r.commands()[1];
  const float ascent = static_cast<float>(font->ascent());
  // The given point lies on the baseline, so the image starts one ascent higher. An outline of 3
  // moves the corner by 3 more both ways, from 100 to 97, and adds 3 on either side, so the width
  // grows by 6.
  EXPECT_EQ(text.target.position, Vec2(100.0f, 50.0f - ascent));
  EXPECT_EQ(outline.target.position, Vec2(97.0f, 47.0f - ascent));
  EXPECT_EQ(text.target.size.x, static_cast<float>(font->width("Vento")));
  EXPECT_EQ(outline.target.size.x, text.target.size.x + 6.0f);
  EXPECT_EQ(text.color, Color::hex(0xffcc00, 0.5f));
  EXPECT_NE(outline.texture, text.texture);
  const Texture* white = Texture::find(text.texture);
  ASSERT_NE(white, nullptr);
  int covered = 0;  // rendered white, so that any colour can tint it
  for (int y = 0; y < white->height(); ++y) {
    for (int x = 0; x < white->width(); ++x) {
      const Rgba8 p = white->image().pixel(x, y);
      if (p.a > 0) {
        ++covered;
        EXPECT_EQ(p.r, 255);
      }
    }
  }
  EXPECT_GT(covered, 20);

  tree.step(0.016);
  EXPECT_EQ(r.commands()[1].texture, text.texture);  // the cached texture, not a new one
}

}  // namespace
}  // namespace engine
