/*
 * Checks RichText through what it draws and how it scrolls. The fixture builds a scene tree on a
 * recording canvas with one chat view, 400 by 60 pixels. Tests change its text, step a frame
 * through drawn_text, and then compare the recorded quads or the scroll values with sizes measured
 * from the same font.
 */
#include "engine/gui/rich_text.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/gui.hpp"
#include "engine/gui/style_box_flat.hpp"
#include "engine/gui_fixture.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"

namespace engine {
namespace {

// A chat view on a recording canvas: what it draws can be read back command by command.
class RichTextTest : public ::testing::Test {
 protected:
  // ASSERT_NE returns from the function it stands in and so needs one returning void, which a
  // constructor is not. If it fails, the test body is skipped.
  void SetUp() override {
    font = Font::find("Noto Sans", 400, 14);
    ASSERT_NE(font, nullptr);
    auto r = std::make_unique<RecordingCanvas>();
    rec = r.get();
    tree = std::make_unique<SceneTree>(std::move(r));
    gui = &tree->root().add_child<Gui>(nullptr, font.get());
    chat = &gui->add_child<RichText>();
    chat->set_rect({{0.0f, 0.0f}, {400.0f, 60.0f}});
    chat->add_theme_font_size_override("normal_font_size", 14);
    chat->add_theme_color_override("default_color", Color::hex(0xe7f6ff));
  }
  // The text quads of the last frame, in drawing order.
  std::vector<DrawCommand> drawn_text() {
    // The step comes first so that the commands belong to the current text. Some tests call this
    // for the step alone, before reading scroll values.
    tree->step(0.016);
    std::vector<DrawCommand> out;
    for (const DrawCommand& c : rec->commands()) {
      if (c.node == chat->instance_id() && c.texture != 0) out.push_back(c);
    }
    return out;
  }

  // Members are destroyed in reverse order, so the tree goes before the font its Gui points to.
  // The other pointers are borrowed from the tree and must not be deleted.
  std::unique_ptr<Font> font;
  RecordingCanvas* rec = nullptr;
  std::unique_ptr<SceneTree> tree;
  Gui* gui = nullptr;
  RichText* chat = nullptr;
};

TEST_F(RichTextTest, FollowingShowsTheNewestLineAfterEveryChange) {
  chat->set_scroll_following(true);
  std::string lines = "Treino offline";
  chat->set_text(lines);
  drawn_text();
  // One line fits in the 60 pixels, so there is nothing to scroll.
  EXPECT_EQ(chat->scroll_max(), 0.0f);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    chat->append_text("\nPiloto: " + std::to_string(i));
    drawn_text();
    EXPECT_EQ(chat->scroll_offset(), chat->scroll_max());
  }
  // Without real overflow the comparisons above would only have shown that 0 equals 0.
  ASSERT_GT(chat->scroll_max(), 0.0f);
  GuiDriver drive{*gui};
  // A positive wheel step moves towards the older lines. The next append brings the view back to
  // the newest one.
  drive.wheel({100, 30}, 1.0f);
  EXPECT_LT(chat->scroll_offset(), chat->scroll_max()) << "the wheel still scrolls back";
  chat->append_text("\nPiloto: 7");
  drawn_text();
  EXPECT_EQ(chat->scroll_offset(), chat->scroll_max());

  RichText& still = gui->add_child<RichText>();
  still.set_rect({{0.0f, 100.0f}, {400.0f, 60.0f}});
  still.set_text(lines + "\n1\n2\n3\n4\n5\n6");
  drawn_text();
  EXPECT_GT(still.scroll_max(), 0.0f);
  EXPECT_EQ(still.scroll_offset(), 0.0f) << "without following the view stays at the top";
}

TEST_F(RichTextTest, ColourTagsAndEscapedBrackets) {
  // "[lb]" stands for a literal "[", so "[lb]b]" reads "[b]", while "[/b]" and "[cor]" are no
  // known tags and stay as text.
  chat->set_text("[color=#b6ffc8]Treino offline[/color] Ana: [lb]b]oi[/b] [cor]");
  EXPECT_EQ(chat->plain_text(), "Treino offline Ana: [b]oi[/b] [cor]");
  const std::vector<DrawCommand> text = drawn_text();
  // One quad for each colour run; the second starts where the measured width of the first ends.
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0].color, Color::hex(0xb6ffc8));
  EXPECT_EQ(text[1].color, Color::hex(0xe7f6ff));
  EXPECT_FLOAT_EQ(text[1].target.position.x, static_cast<float>(font->width("Treino offline")));
}

TEST_F(RichTextTest, TextKeepsInsideTheContentMarginsOfItsStyle) {
  auto framed = std::make_shared<StyleBoxFlat>(Color::hex(0x0b1b2e));
  framed->set_content_margins({14.0f, 5.0f, 14.0f, 5.0f});
  chat->add_theme_style_override("normal", framed);
  chat->set_text("Piloto: linha 1");
  std::vector<DrawCommand> text = drawn_text();
  ASSERT_EQ(text.size(), 1u);
  const float ascent = static_cast<float>(font->ascent());
  EXPECT_FLOAT_EQ(text[0].target.position.x, 14.0f);
  // The baseline, 5 plus the ascent, is rounded down to a whole pixel, and the quad's top lies one
  // ascent above it.
  EXPECT_FLOAT_EQ(text[0].target.position.y, std::floor(5.0f + ascent) - ascent);
  // The lines scroll within the 50 pixels between the margins.
  chat->set_text("1\n2\n3\n4\n5\n6");
  drawn_text();
  // Six lines are stacked with no extra spacing; what exceeds the visible height is the scroll
  // range.
  EXPECT_FLOAT_EQ(chat->scroll_max(), 6.0f * static_cast<float>(font->line_height()) - 50.0f);
}

}  // namespace
}  // namespace engine
