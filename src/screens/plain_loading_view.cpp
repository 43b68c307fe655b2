/*
 * Paints the loading picture of a map with up to two spawn marks and a progress bar. configure
 * loads the preview, show_marks turns world positions into preview pixels and creates the name
 * labels, and draw uses both results each time it paints. Texture and marks are independent, so
 * either may be absent: with no texture a flat backdrop is painted, and with no marks the picture
 * and bar still appear.
 */
#include "screens/plain_loading_view.hpp"

#include <algorithm>

#include "engine/gui/label.hpp"
#include "engine/render/canvas.hpp"
#include "rules/maps.hpp"

namespace {

constexpr engine::Color BACKDROP = engine::Color::hex(0x1b2a3e);
constexpr engine::Color BAR_BACK = engine::Color::hex(0x0c1420);
constexpr engine::Color BAR_FILL = engine::Color::hex(0xe8b04a);
constexpr engine::Color MARK_COLORS[] = {engine::Color::hex(0xffffff), engine::Color::hex(0xe0443a)};
constexpr float MARK_WIDTH = 6.0f;
constexpr float MARK_HEIGHT = 26.0f;
constexpr float NAME_WIDTH = 200.0f;

}  // namespace

PlainLoadingView::PlainLoadingView() {
  set_mouse_filter(engine::MouseFilter::ignore);
  set_rect({PLACE, {PREVIEW_SIZE.x, PREVIEW_SIZE.y + BAR_GAP + BAR_HEIGHT}});
}

bool PlainLoadingView::configure(const MapDefinition& map) {
  // Dropped before the checks, so a map that fails one of them shows the backdrop and not the
  // previous map's picture.
  preview_.reset();
  if (map.id.empty() || !maps::is_available(map.id)) return false;
  const std::string relative = maps::path(map, "preview");
  if (relative.empty()) return false;
  const std::filesystem::path file = maps::package_file(relative);
  if (!file.empty()) preview_ = engine::Texture::load_png(file, engine::TextureFilter::linear);
  return preview_ != nullptr;
}

void PlainLoadingView::show_marks(double world_width, const std::vector<engine::Vec2>& spawns,
                                  const std::vector<std::string>& names) {
  mark_x_.clear();
  for (engine::Label* label : names_) label->queue_free();
  names_.clear();
  // Two is also the length of MARK_COLORS, which is indexed by mark here and in draw.
  const size_t count = std::min<size_t>(2, spawns.size());
  for (size_t i = 0; i < count; ++i) {
    // A world 1000 wide with a spawn at 250 gives 0.25, so 187 px of 748. A width of zero or less
    // puts the mark in the middle.
    const double share = world_width > 0.0 ? spawns[i].x / world_width : 0.5;
    const float x = static_cast<float>(std::clamp(share, 0.0, 1.0)) * PREVIEW_SIZE.x;
    mark_x_.push_back(x);
    auto& label = add_child<engine::Label>(i < names.size() ? names[i] : std::string());
    label.set_auto_translate(false);
    label.set_mouse_filter(engine::MouseFilter::ignore);
    label.set_horizontal_alignment(engine::HAlign::center);
    label.set_rect({{x - NAME_WIDTH / 2.0f, 6.0f}, {NAME_WIDTH, 24.0f}});
    label.add_theme_color_override("font_color", MARK_COLORS[i]);
    names_.push_back(&label);
  }
}

void PlainLoadingView::draw(engine::Canvas& canvas) {
  const engine::Rect2 picture{{0.0f, 0.0f}, PREVIEW_SIZE};
  if (preview_) {
    canvas.draw_texture_rect(*preview_, picture);
  } else {
    canvas.draw_rect(picture, BACKDROP);
  }
  for (size_t i = 0; i < mark_x_.size(); ++i) {
    canvas.draw_rect({{mark_x_[i] - MARK_WIDTH / 2.0f, 32.0f}, {MARK_WIDTH, MARK_HEIGHT}}, MARK_COLORS[i]);
  }
  const engine::Rect2 bar{{0.0f, PREVIEW_SIZE.y + BAR_GAP}, {PREVIEW_SIZE.x, BAR_HEIGHT}};
  canvas.draw_rect(bar, BAR_BACK);
  // A progress of 0.5 fills 374 px; values outside 0 to 1 are clamped so the fill stays inside the
  // bar.
  const float filled = static_cast<float>(std::clamp(progress, 0.0, 1.0)) * bar.size.x;
  canvas.draw_rect({bar.position, {filled, bar.size.y}}, BAR_FILL);
}
