// The shop's flat styles, read back from the recorded frame as one shape per command: its
// colour and the bounds of its vertices.
#include "screens/kvd_shop_style.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/canvas.hpp"
#include "engine/render/recording_canvas.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/painter.hpp"
#include "screens/shop_card_style.hpp"

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

struct Shape {
  Color color;
  Rect2 bounds;
};

// Each command's colour and bounds: a rectangle's own, or a triangle list's first opaque vertex
// colour and the bounds of its visible vertices.
std::vector<Shape> shapes_of(const engine::StyleBox& style, Rect2 area) {
  auto recording = std::make_unique<engine::RecordingCanvas>();
  // The tree owns the recorder, so the shapes are copied out before this function returns and the
  // tree is destroyed.
  const engine::RecordingCanvas& canvas = *recording;
  engine::SceneTree tree(std::move(recording));
  tree.root().add_child<engine::Painter>([&](engine::Canvas& c) { style.draw(c, area); });
  tree.step(0.016);
  std::vector<Shape> shapes;
  // The whole frame is needed, not just its commands: a triangle command names a range in the
  // vertex array that the frame's commands share.
  const engine::CommandBuffer& frame = canvas.last_frame();
  for (const engine::DrawCommand& command : frame.commands) {
    if (command.kind == engine::DrawKind::rect) {
      shapes.push_back({command.color, command.target});
      continue;
    }
    // The bounds start inside out, so the first visible vertex sets both corners.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    Color color;
    bool found = false;
    for (uint32_t i = command.first_vertex; i < command.first_vertex + command.vertex_count; ++i) {
      const engine::Vertex& v = frame.vertices[i];
      if (v.color.a <= 0.0f) continue;  // antialiasing fringe
      if (!found) color = v.color;
      found = true;
      lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
      hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
    }
    // A command without a visible vertex gives no shape, so the indexes used by the tests count
    // visible shapes and not commands.
    if (found) shapes.push_back({color, Rect2(lo, hi - lo)});
  }
  return shapes;
}

struct Want {
  uint32_t color;
  Rect2 bounds;
};

// Checks the shapes in drawing order. `tolerance` applies to the bounds alone; colours are held to
// 0.002, about half of one 8-bit step (1/255 is roughly 0.0039), so a channel that is off by one
// fails. Alpha is not compared.
void expect_shapes(const std::vector<Shape>& got, const std::vector<Want>& want, float tolerance = 0.01f) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("shape " + std::to_string(i));
    const Color c = Color::hex(want[i].color);
    EXPECT_NEAR(got[i].color.r, c.r, 0.002f);
    EXPECT_NEAR(got[i].color.g, c.g, 0.002f);
    EXPECT_NEAR(got[i].color.b, c.b, 0.002f);
    EXPECT_NEAR(got[i].bounds.position.x, want[i].bounds.position.x, tolerance);
    EXPECT_NEAR(got[i].bounds.position.y, want[i].bounds.position.y, tolerance);
    EXPECT_NEAR(got[i].bounds.size.x, want[i].bounds.size.x, tolerance);
    EXPECT_NEAR(got[i].bounds.size.y, want[i].bounds.size.y, tolerance);
  }
}

// The corner is away from the origin, so a style that ignored the position of its area would fail.
constexpr Rect2 AREA{10.0f, 20.0f, 100.0f, 40.0f};

Rect2 inset(float by) { return {AREA.position + Vec2(by, by), AREA.size - Vec2(2 * by, 2 * by)}; }

// The three framing boxes of panels and buttons: fill then border of each.
std::vector<Want> frame_boxes() {
  // A border lies inside its box, so it has the same bounds as the fill before it. The insets of
  // 0, 2 and 4 nest the boxes: the innermost is (14, 24, 92, 32).
  return {{0x193e52, inset(0)}, {0x001723, inset(0)}, {0xaad3df, inset(2)},
          {0x5a889f, inset(2)}, {0x067fac, inset(4)}, {0x00364e, inset(4)}};
}

TEST(KvdShopStyle, PanelAndWellAreTheirBoxes) {
  std::vector<Want> panel = frame_boxes();
  // The panel adds a fourth box inside the three frames, at (16, 26, 88, 28), for eight shapes in
  // all. The well below has a single box and no frames.
  panel.push_back({0x0488b5, inset(6)});
  panel.push_back({0x25c6e8, inset(6)});
  {
    SCOPED_TRACE("panel");
    expect_shapes(shapes_of(KvdShopStyle(), AREA), panel);
  }
  {
    SCOPED_TRACE("well");
    expect_shapes(shapes_of(KvdShopStyle("well"), AREA), {{0x063343, inset(0)}, {0x001820, inset(0)}});
  }
  EXPECT_EQ(KvdShopStyle().content_margins(), engine::Margins{});
}

TEST(KvdShopStyle, ButtonFaceHighlightAndLineFollowTheState) {
  struct Case {
    int state;
    uint32_t fill, light, line;
  };
  const Case cases[] = {
      {KvdShopStyle::NORMAL, 0x20a8d4, 0xc2f1ff, 0x00557b},
      {KvdShopStyle::HOVER, 0x4cc9ee, 0xc2f1ff, 0x00557b},
      {KvdShopStyle::PRESSED, 0xeba73e, 0xfff3b6, 0x00557b},
      {KvdShopStyle::DISABLED, 0x858c8b, 0xc2c8c4, 0x5d6463},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    // The frames are the same in all four states; the state changes the face, the highlight and,
    // when disabled, the line.
    std::vector<Want> want = frame_boxes();
    want.push_back({c.fill, inset(4)});
    want.push_back({0x376a80, inset(4)});
    // 0.44 of 40 is 17.6, more than the least height of 3.
    want.push_back({c.light, Rect2(15.0f, 24.0f, 90.0f, 17.6f)});
    const std::vector<Shape> got = shapes_of(KvdShopStyle("button", c.state), AREA);
    // Ten shapes: six of the frames, the face and its border, the highlight and the line. The line
    // is compared apart from the others so that its looser tolerance does not weaken their checks.
    // Its centre is at 20 + 40 - 5 = 55, so one pixel of width spans 54.5 to 55.5.
    ASSERT_EQ(got.size(), want.size() + 1);
    expect_shapes({got.begin(), got.end() - 1}, want);
    // The line from (6, h - 5) to the bottom right less (6, 5), one pixel wide.
    expect_shapes({got.back()}, {{c.line, Rect2(16.0f, 54.5f, 88.0f, 1.0f)}}, 0.75f);
  }
}

TEST(KvdShopStyle, AShortButtonKeepsAHighlightThreePixelsHigh) {
  // 0.44 of 5 is 2.2, below the least height, so 3 applies.
  const std::vector<Shape> got = shapes_of(KvdShopStyle("button"), Rect2(0.0f, 0.0f, 40.0f, 5.0f));
  // Guards the index below: shape 8 is the highlight, after six frame shapes, the face and its
  // border.
  ASSERT_GE(got.size(), 9u);
  EXPECT_NEAR(got[8].bounds.size.y, 3.0f, 0.01f);
}

TEST(ShopCardStyle, TheHeaderToneFollowsTheSkinColumn) {
  struct Case {
    float region_x;
    float density;
    uint32_t header;
  };
  // The column is the region's x divided by the density and then by the card width of 105. So 420
  // at density 4 is column 1, the same as 105 at density 1, and 210 is column 2.
  const Case cases[] = {{0.0f, 1.0f, 0x05bce8}, {105.0f, 1.0f, 0x46d8f4}, {420.0f, 4.0f, 0x46d8f4},
                        {210.0f, 1.0f, 0x20a6d7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region_x);
    engine::TextureFace skin;
    skin.region = Rect2(c.region_x, 0.0f, 105.0f, 140.0f);
    const std::vector<Shape> got = shapes_of(ShopCardStyle(skin, c.density), Rect2(0.0f, 0.0f, 105.0f, 140.0f));
    // Frame, light ring, inner ground, portrait well, price well, header, its outline, two lines.
    ASSERT_EQ(got.size(), 9u);
    // These five shapes are the same for every column and are held to the tight default tolerance;
    // the curved header is checked separately with a looser one.
    expect_shapes({got.begin(), got.begin() + 5},
                  {{0x001722, Rect2(0, 0, 105, 140)}, {0xb2e3ee, Rect2(1, 1, 103, 138)},
                   {0x003445, Rect2(3, 3, 99, 134)}, {0xd7e2df, Rect2(6, 21, 88, 81)},
                   {0x0083b3, Rect2(6, 102, 93, 32)}});
    // The wave dips from 20 to at most 24 below the top.
    expect_shapes({got[5]}, {{c.header, Rect2(2, 1, 101, 23)}}, 0.6f);
    // Shape 6, the header's outline, is counted above but not compared. The two lines are 4 from
    // either side, one 3 below the top and the other starting 5 above the bottom.
    expect_shapes({got[7], got[8]}, {{0x74e8ff, Rect2(4, 3, 97, 1)}, {0x26b4db, Rect2(4, 135, 97, 1)}});
  }
}

}  // namespace
