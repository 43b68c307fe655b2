/*
 * Cuts the source region and the target rectangle at the same margins and draws the matching pairs
 * of a three by three grid. Without a texture or with an empty rectangle it draws nothing.
 */
#include "engine/gui/style_box_texture.hpp"

#include <algorithm>
#include <array>

#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

// Cut positions along one axis: start, start + near margin, end - far margin, end. Margins
// that do not fit are shrunk evenly.
std::array<float, 4> cuts(float start, float length, float near, float far) {
  // Margins of 12 and 6 in a length of 9 are halved to 6 and 3, giving cuts at 0, 6, 6 and 9 from
  // the start. The middle slice is then empty.
  const float total = near + far;
  if (total > length && total > 0.0f) {
    near *= length / total;
    far *= length / total;
  }
  return {start, start + near, start + length - far, start + length};
}

}  // namespace

void StyleBoxTexture::draw(Canvas& canvas, Rect2 rect) const {
  if (!texture_ || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  const Rect2 src = region_.value_or(Rect2({0.0f, 0.0f}, texture_->size()));
  const Margins& m = texture_margins_;
  const auto sx = cuts(src.position.x, src.size.x, m.left, m.right);
  const auto sy = cuts(src.position.y, src.size.y, m.top, m.bottom);
  const auto dx = cuts(rect.position.x, rect.size.x, m.left, m.right);
  const auto dy = cuts(rect.position.y, rect.size.y, m.top, m.bottom);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !draw_center_) continue;
      const Rect2 s(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
      const Rect2 d(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
      // Zero margins and shrunken targets leave slices without an area, which are skipped.
      if (s.size.x <= 0.0f || s.size.y <= 0.0f || d.size.x <= 0.0f || d.size.y <= 0.0f) continue;
      canvas.draw_texture_region(*texture_, d, s, modulate_);
    }
  }
}

}  // namespace engine
