/*
 * Checks where Label places and breaks its lines once a style box gives it content margins. The
 * first test steps a scene tree on a recording canvas and reads the text quads back from the
 * frame. The second needs no frame: it builds a bare Gui and asks the label for its visible lines.
 * Both work out their numbers from widths measured with the same font the Gui was given.
 */
#include "engine/gui/label.hpp"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/gui.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"

namespace engine {
namespace {

// Where a label puts its line: the text quads it draws, read from the recorded frame.
TEST(Label, LinesKeepInsideTheContentMarginsOfTheirStyle) {
  // Declared before the tree and so destroyed after it; the Gui is handed only the raw pointer.
  std::unique_ptr<Font> font = Font::find("Noto Sans", 400, 16);
  ASSERT_NE(font, nullptr);
  auto rec = std::make_unique<RecordingCanvas>();
  // Taken before the move: the tree then owns the canvas, and the reference still names the same
  // object.
  const RecordingCanvas& r = *rec;
  SceneTree tree(std::move(rec));
  Gui& gui = tree.root().add_child<Gui>(nullptr, font.get());
  auto framed = std::make_shared<StyleBoxFlat>(TRANSPARENT);
  framed->set_content_margins({14.0f, 5.0f, 10.0f, 5.0f});
  const float width = static_cast<float>(font->width("Right"));

  struct Case {
    const char* name;
    HAlign align;
    bool styled;
    float left;  // x of the line's left end in the label
  };
  // The margins leave 185 - 14 - 10 = 161 pixels starting at x 14, so a centred line starts at 14
  // plus half the free space, rounded down to a whole pixel.
  const Case cases[] = {
      {"left_plain", HAlign::left, false, 0.0f},
      {"left_framed", HAlign::left, true, 14.0f},
      {"right_plain", HAlign::right, false, 185.0f - width},
      {"right_framed", HAlign::right, true, 185.0f - 10.0f - width},
      {"centre_framed", HAlign::center, true, std::floor(14.0f + (161.0f - width) * 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& label = gui.add_child<Label>("Right");
    label.set_rect({{0.0f, 0.0f}, {185.0f, 40.0f}});
    label.set_horizontal_alignment(c.align);
    if (c.styled) label.add_theme_style_override("normal", framed);
    tree.step(0.016);
    std::vector<DrawCommand> text;
    for (const DrawCommand& cmd : r.commands()) {
      if (cmd.node == label.instance_id() && cmd.texture != 0) text.push_back(cmd);
    }
    ASSERT_EQ(text.size(), 1u);
    EXPECT_FLOAT_EQ(text[0].target.position.x, c.left);
    gui.remove_child(label);
  }
}

TEST(Label, WrapsAtTheWidthInsideItsMargins) {
  std::unique_ptr<Font> font = Font::find("Noto Sans", 400, 16);
  ASSERT_NE(font, nullptr);
  Gui gui(nullptr, font.get());
  auto& label = gui.add_child<Label>("Vento e clima");
  label.set_autowrap(true);
  // Two pixels of slack keep the plain text on one line. The margins below take 28 away, leaving
  // 26 too few, so the text has to break.
  const float fits = static_cast<float>(font->width("Vento e clima")) + 2.0f;
  label.set_size({fits, 100.0f});
  EXPECT_EQ(label.visible_lines().size(), 1u);
  auto framed = std::make_shared<StyleBoxFlat>(TRANSPARENT);
  framed->set_content_margins({14.0f, 5.0f, 14.0f, 5.0f});
  label.add_theme_style_override("normal", framed);
  EXPECT_EQ(label.visible_lines(), (std::vector<std::string>{"Vento e", "clima"}));
}

}  // namespace
}  // namespace engine
