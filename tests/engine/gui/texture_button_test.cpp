/*
 * Checks which face a TextureButton shows as the pointer moves, presses and releases, and when it
 * reports a press. The fixture cuts the faces from one strip and counts calls of on_pressed, while
 * a GuiDriver supplies the events.
 */
#include "engine/gui/texture_button.hpp"

#include <gtest/gtest.h>

#include "engine/gui_fixture.hpp"
#include "engine/render/texture.hpp"

namespace {

using namespace engine;

// Four faces cut from one strip of four 10 x 8 frames.
class TextureButtonTest : public ::testing::Test {
 protected:
  TextureButtonTest() : button(gui.add_child<TextureButton>()) {
    std::shared_ptr<const Texture> strip = Texture::from_image(Image(40, 8));
    for (int i = 0; i < 4; ++i) {
      // The index serves as the Face value, so the enum's order must match the strip: face i
      // starts at x = i * 10, which puts DISABLED, face 3, at 30.
      button.set_face(static_cast<TextureButton::Face>(i),
                      {strip, Rect2(static_cast<float>(i) * 10.0f, 0.0f, 10.0f, 8.0f)});
    }
    button.set_rect(Rect2(100, 100, 82, 33));
    button.on_pressed = [this] { ++presses; };
  }
  Gui gui;
  GuiDriver drive{gui};
  TextureButton& button;
  int presses = 0;
};

TEST_F(TextureButtonTest, ShowsTheFaceOfItsState) {
  EXPECT_EQ(button.shown_face(), TextureButton::NORMAL);
  drive.move({110, 110});
  EXPECT_EQ(button.shown_face(), TextureButton::HOVER);
  drive.button({110, 110}, true);
  EXPECT_EQ(button.shown_face(), TextureButton::PRESSED);
  drive.button({110, 110}, false);
  // The pointer is still over the button after the release, so it goes back to HOVER, not NORMAL.
  EXPECT_EQ(button.shown_face(), TextureButton::HOVER);
  EXPECT_EQ(presses, 1);
  drive.move({500, 500});
  EXPECT_EQ(button.shown_face(), TextureButton::NORMAL);
}

TEST_F(TextureButtonTest, DisabledShowsTheFourthFaceAndIgnoresClicks) {
  button.set_disabled(true);
  EXPECT_EQ(button.shown_face(), TextureButton::DISABLED);
  EXPECT_EQ(button.shown_texture()->region->position.x, 30.0f);
  drive.move({110, 110});
  drive.button({110, 110}, true);
  EXPECT_EQ(button.shown_face(), TextureButton::DISABLED);
  drive.button({110, 110}, false);
  EXPECT_EQ(presses, 0);
  // A key event has no position, so the button takes the focus first; 13 is SDL's Return key.
  button.grab_focus();
  drive.key(13);
  EXPECT_EQ(presses, 0);
  // Enabled again, the same button counts a click, so the refusals above came from the disabled
  // state.
  button.set_disabled(false);
  drive.click({110, 110});
  EXPECT_EQ(presses, 1);
}

TEST_F(TextureButtonTest, MissingFacesFallBackToNormal) {
  TextureButton bare;
  std::shared_ptr<const Texture> one = Texture::from_image(Image(4, 4));
  bare.set_face(TextureButton::NORMAL, {one, std::nullopt});
  // Disabled has no face of its own here, so the button shows the normal one. With no region set,
  // its size is that of the whole texture.
  bare.set_disabled(true);
  ASSERT_NE(bare.shown_texture(), nullptr);
  EXPECT_EQ(bare.shown_texture()->texture.get(), one.get());
  EXPECT_EQ(bare.shown_texture()->size(), Vec2(4, 4));
}

}  // namespace
