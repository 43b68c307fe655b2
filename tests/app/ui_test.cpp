/*
 * Checks the looks and behaviour of the widgets that Ui builds: colours, shared styles, fonts,
 * focus and mouse handling. Tests let Ui add widgets to a Gui, then either read their theme values
 * or send pointer events through a GuiDriver and count the callbacks. Styles for metal faces are
 * cached inside the Ui object, so the expected counts hold only because each test gets a fresh
 * one.
 */
#include "app/ui.hpp"

#include <set>

#include <gtest/gtest.h>

#include "engine/gui/button.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/panel.hpp"
#include "engine/gui/slider.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/gui/style_box_texture.hpp"
#include "engine/gui_fixture.hpp"
#include "engine/render/texture.hpp"

namespace {

using engine::Color;
using engine::Vec2;

void expect_color_near(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-5);
  EXPECT_NEAR(got.g, want.g, 1e-5);
  EXPECT_NEAR(got.b, want.b, 1e-5);
  EXPECT_NEAR(got.a, want.a, 1e-5);
}

// Scales the wanted colour to 0..255 and allows one level for rounding. The alpha of the wanted
// colour is ignored: the pixel must be fully opaque.
void expect_pixel_near(engine::Rgba8 got, Color want) {
  EXPECT_NEAR(got.r, want.r * 255.0f, 1.0);
  EXPECT_NEAR(got.g, want.g * 255.0f, 1.0);
  EXPECT_NEAR(got.b, want.b * 255.0f, 1.0);
  EXPECT_EQ(got.a, 255);
}

// The order of the members matters: the Gui is built with the font that Ui supplies, and the
// driver refers to the Gui. Destruction runs the other way, so the widgets go before the Ui that
// made them.
class UiTest : public ::testing::Test {
 protected:
  Ui ui;
  engine::Gui gui{nullptr, ui.font()};
  GuiDriver drive{gui};
};

TEST_F(UiTest, ColourArithmetic) {
  struct Case {
    const char* name;
    Color in;
    float amount;
    Color lighter;
    Color darker;
  };
  // Lightening moves each channel towards 1 and darkening towards 0, both leaving alpha alone. At
  // 0.5, a channel of 0.2 becomes 0.2 + 0.8 * 0.5 = 0.6 or 0.2 * 0.5 = 0.1.
  const Case cases[] = {
      {"none", Color{0.2f, 0.4f, 0.6f, 0.5f}, 0.0f, Color{0.2f, 0.4f, 0.6f, 0.5f}, Color{0.2f, 0.4f, 0.6f, 0.5f}},
      {"half", Color{0.2f, 0.4f, 0.6f, 0.5f}, 0.5f, Color{0.6f, 0.7f, 0.8f, 0.5f}, Color{0.1f, 0.2f, 0.3f, 0.5f}},
      {"full", Color{0.2f, 0.4f, 0.6f, 1.0f}, 1.0f, Color{1.0f, 1.0f, 1.0f, 1.0f}, Color{0.0f, 0.0f, 0.0f, 1.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_color_near(Ui::lightened(c.in, c.amount), c.lighter);
    expect_color_near(Ui::darkened(c.in, c.amount), c.darker);
  }
}

TEST_F(UiTest, DefaultButtonsShareSevenFaces) {
  auto& plain_a = ui.button(gui, "Cancelar", {0, 0}, {150, 42}, [] {});
  auto& plain_b = ui.button(gui, "Voltar", {0, 50}, {150, 42}, [] {});
  auto& primary_a = ui.button(gui, "Salvar alterações", {200, 0}, {210, 42}, [] {}, true);
  auto& primary_b = ui.button(gui, "ENTENDI", {200, 50}, {210, 42}, [] {}, true);
  // Three faces for plain buttons, three for primary ones and a disabled face that both share.
  // Further buttons add none, because the styles are compared and shared by pointer.
  EXPECT_EQ(ui.metal_style_count(), 7u);
  for (const char* state : {"normal", "hover", "pressed", "disabled"}) {
    SCOPED_TRACE(state);
    EXPECT_EQ(plain_a.theme_style(state), plain_b.theme_style(state));
    EXPECT_EQ(primary_a.theme_style(state), primary_b.theme_style(state));
  }
  for (const char* state : {"normal", "hover", "pressed"}) {
    SCOPED_TRACE(state);
    EXPECT_NE(plain_a.theme_style(state), primary_a.theme_style(state));
  }
  EXPECT_EQ(plain_a.theme_style("disabled"), primary_a.theme_style("disabled"));
  EXPECT_EQ(ui.metal_box().get(), ui.metal_box(Ui::METAL_FACE, Ui::STEEL).get());
  // The default face and edge form a pair that no button used, so the first metal_box() call adds
  // an eighth style and the second finds it again.
  EXPECT_EQ(ui.metal_style_count(), 8u);
}

TEST_F(UiTest, ButtonLooksAndTexts) {
  auto& plain = ui.button(gui, "Cancelar", {0, 0}, {150, 42}, [] {});
  auto& primary = ui.button(gui, "Salvar", {200, 0}, {150, 42}, [] {}, true);
  EXPECT_EQ(plain.focus_mode(), engine::FocusMode::none);
  EXPECT_EQ(plain.cursor_shape_at({1, 1}), engine::CursorShape::pointing_hand);
  EXPECT_EQ(plain.theme_font(), ui.bold());
  EXPECT_EQ(plain.theme_font_size(), Ui::BUTTON_FONT_SIZE);
  expect_color_near(plain.text_color_for(engine::ButtonDrawMode::hover), Ui::CREAM);
  expect_color_near(primary.text_color_for(engine::ButtonDrawMode::pressed), Ui::INK);
  expect_color_near(primary.text_color_for(engine::ButtonDrawMode::disabled), Ui::DISABLED_TEXT);
  EXPECT_EQ(plain.style_for(engine::ButtonDrawMode::hover), plain.theme_style("hover"));
}

TEST_F(UiTest, ButtonNeverTakesTheKeyboardFocus) {
  auto& field = gui.add_child<engine::LineEdit>();
  field.set_rect({{8, 72}, {416, 40}});
  int presses = 0;
  ui.button(gui, "Salvar", {600, 600}, {150, 42}, [&] { ++presses; });
  // The field has to hold the focus before the click, otherwise the final check could not show
  // that the button left it alone.
  field.grab_focus();
  drive.click({650, 620});
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(field.has_focus());
}

TEST_F(UiTest, KitLabelLetsClicksThrough) {
  int presses = 0;
  ui.button(gui, "", {100, 100}, {200, 40}, [&] { ++presses; });
  // The label is added after the button and covers the same rectangle, so it lies on top. A label
  // that took the mouse would keep the click at (150, 120) from the button, and presses would stay
  // 0.
  auto& label = ui.label(gui, "Como jogar", {100, 100}, {200, 40}, 32, Ui::CREAM, true);
  EXPECT_EQ(label.mouse_filter(), engine::MouseFilter::ignore);
  EXPECT_EQ(label.theme_font(), ui.bold());
  EXPECT_EQ(label.theme_font_size(), 32);
  drive.click({150, 120});
  EXPECT_EQ(presses, 1);
}

TEST_F(UiTest, FlatBoxesAndPanels) {
  const auto plain = ui.box(Ui::INK);
  EXPECT_EQ(plain->content_margins(), (engine::Margins{14, 5, 14, 5}));
  EXPECT_EQ(plain->corner_radius(engine::StyleBoxFlat::TOP_LEFT), 12.0f);
  EXPECT_EQ(plain->border_widths(), (engine::Margins{1, 1, 1, 1}));
  // A box without a given border still has widths of 1, but the border is fully transparent.
  EXPECT_EQ(plain->border_color().a, 0.0f);
  const auto framed = ui.box(Ui::INK, 10, Ui::STEEL, 2);
  EXPECT_EQ(framed->border_widths(), (engine::Margins{2, 2, 2, 2}));
  expect_color_near(framed->border_color(), Ui::STEEL);

  auto& card = ui.panel(gui, {360, 155}, {560, 490}, Ui::INK, 22);
  EXPECT_EQ(card.rect(), engine::Rect2(360, 155, 560, 490));
  // The theme hands out the base style type; the cast also proves that the panel got a flat box.
  const auto* style = dynamic_cast<const engine::StyleBoxFlat*>(card.theme_style("panel"));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->corner_radius(engine::StyleBoxFlat::BOTTOM_RIGHT), 22.0f);
  expect_color_near(style->fill(), Ui::INK);
}

TEST_F(UiTest, MetalFaceGradient) {
  const Color face = Ui::BUTTON_FACE;
  const Color edge = Ui::STEEL;
  const engine::Image picture = Ui::metal_picture(face, edge);
  ASSERT_EQ(picture.width(), Ui::METAL_WIDTH);
  ASSERT_EQ(picture.height(), Ui::METAL_HEIGHT);
  // Row y samples the gradient at (y + 0.5) / 128.
  const auto mix = [](Color a, Color b, float f) {
    return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1.0f};
  };
  const float top = 0.5f / 128.0f;
  const float bottom = 127.5f / 128.0f;
  // The first row lies at 0.5 / 128, about 0.0039, which is 11% of the way from the edge colour to
  // the lightened face at 0.035. The last row lies about 90% of the way from 0.96 to 1.
  expect_pixel_near(picture.pixel(0, 0), mix(edge, Ui::lightened(face, 0.2f), top / 0.035f));
  expect_pixel_near(picture.pixel(31, 127),
                    mix(Ui::darkened(face, 0.4f), Ui::darkened(edge, 0.35f), (bottom - 0.96f) / 0.04f));
  // (70.5 / 128) ~ 0.551: at the stop of the face darkened by 0.2.
  expect_pixel_near(picture.pixel(5, 70), Ui::darkened(face, 0.2f));
  const int face_row = 15;  // (15.5 / 128) ~ 0.121: just past the face stop
  const engine::Rgba8 at_face = picture.pixel(0, face_row);
  // The row is slightly past the stop and already blending towards the next colour, so two levels
  // are allowed instead of one.
  EXPECT_NEAR(at_face.r, face.r * 255.0f, 2.0);
  EXPECT_NEAR(at_face.b, face.b * 255.0f, 2.0);
  for (int y = 1; y < Ui::METAL_HEIGHT; ++y) {
    // The gradient runs only downwards, so the first and last columns must match in each row.
    EXPECT_EQ(picture.pixel(0, y), picture.pixel(31, y));
  }

  const auto style = ui.metal_box(face, edge);
  EXPECT_EQ(style->texture_margins(), (engine::Margins{2, 3, 2, 3}));
  EXPECT_EQ(style->content_margins(), (engine::Margins{5, 3, 5, 3}));
  ASSERT_NE(style->texture(), nullptr);
  EXPECT_EQ(style->texture()->image(), picture);
}

TEST_F(UiTest, SliderBuilder) {
  std::vector<double> values;
  auto& s = ui.slider(gui, {488, 128}, {416, 22}, 0, 100, 50, [&](double v) { values.push_back(v); });
  EXPECT_EQ(s.value(), 50);
  EXPECT_TRUE(values.empty()) << "building does not report a change";
  EXPECT_EQ(s.step(), 1);
  EXPECT_EQ(s.focus_mode(), engine::FocusMode::none);
  EXPECT_NE(s.theme_style("slider"), nullptr);
  const auto* highlight = dynamic_cast<const engine::StyleBoxFlat*>(s.theme_style("grabber_area_highlight"));
  ASSERT_NE(highlight, nullptr);
  expect_color_near(highlight->fill(), Ui::lightened(Ui::TEAL, 0.15f));
  // With a step of 1, 50.4 rounds back to the current 50 and is no change, while 73.6 becomes 74
  // and is reported once.
  s.set_value(50.4);
  EXPECT_TRUE(values.empty());
  s.set_value(73.6);
  EXPECT_EQ(values, (std::vector<double>{74}));
}

// The volume and camera sliders of the option panels run 0..100; a sweep of the pointer across
// a kit slider must be able to land on every one of those levels.
TEST_F(UiTest, APointerSweepReachesEveryLevelOfAHundredStepSlider) {
  std::set<double> reached;
  auto& s = ui.slider(gui, {100, 100}, {200, 22}, 0, 100, 50, [&](double v) { reached.insert(v); });
  const float y = 111;
  drive.move({200, y});
  drive.button({200, y}, true);
  // The track spans x = 100 to 300, so one pixel is roughly half a level. The sweep goes 10 pixels
  // past both ends to show that the value stops at 0 and 100.
  for (float x = 90; x <= 310; x += 1.0f) drive.move({x, y});
  drive.button({310, y}, false);
  // With a step of 1, 101 different values between 0 and 100 leave no level out.
  EXPECT_EQ(reached.size(), 101u);
  EXPECT_EQ(*reached.begin(), 0);
  EXPECT_EQ(*reached.rbegin(), 100);
  EXPECT_EQ(s.value(), 100);
}

}  // namespace
