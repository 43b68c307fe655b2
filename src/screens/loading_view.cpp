/*
 * Shows a map preview, up to two named spawn marks and a progress bar while a match loads. The
 * constructor loads the art and a default preview, configure() swaps in a map's preview and ground
 * rows, and show_marks() places labels using those rows. The preview and marks are child nodes,
 * while draw() paints the panel and the bar from the public progress field. Call configure()
 * before show_marks(), or the marks follow the previous rows.
 */
#include "screens/loading_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/files.hpp"
#include "engine/gui/color_rect.hpp"
#include "engine/gui/glyph_label.hpp"
#include "engine/gui/texture_rect.hpp"
#include "engine/platform/input_event.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture_cache.hpp"
#include "rules/maps.hpp"
#include "screens/match_loading.hpp"

namespace {

using engine::Vec2;

constexpr int DRAW_ORDER = 5;
constexpr Vec2 LOADING_MARK_SIZE{4.0f, 4.0f};
constexpr Vec2 MARK_OFFSET{-7.0f, 3.0f};

std::shared_ptr<const engine::Texture> picture(const std::filesystem::path& file) {
  return file.empty() ? nullptr : engine::TextureCache::shared().load(file);
}

}  // namespace

LoadingView::LoadingView() {
  name = "MatchLoading";
  set_mouse_filter(engine::MouseFilter::stop);
  set_z_index(DRAW_ORDER);
  set_size({800.0f, 600.0f});
  // Claims mouse button and touch events and lets other input types go unclaimed.
  on_gui_input = [](engine::InputEvent& event) {
    return event.type == engine::InputType::mouse_button || event.type == engine::InputType::touch;
  };
  panel_ = picture(engine::files::package_path(PANEL_FILE));
  bar_ = picture(engine::files::package_path(BAR_FILE));
  rows_ = match_loading::ground_rows();
  font_ = engine::GlyphFont::load(engine::files::package_path(NAME_FONT));
  auto& hole = add_child<engine::Control>();
  hole.name = "MapHole";
  hole.set_rect({PANEL + HOLE_POS, HOLE_SIZE});
  hole.set_clip_contents(true);
  hole.set_mouse_filter(engine::MouseFilter::ignore);
  auto& shown = hole.add_child<engine::TextureRect>(
      engine::TextureFace{picture(engine::files::package_path(DEFAULT_PREVIEW)), std::nullopt});
  // The preview is larger than the hole, so it is centred at -3.5, -1 and clipped. With the hole
  // at 28, 386 its corner falls on 24.5, 385, which is STAGE_ORIGIN; change these constants
  // together or the marks drift off the picture.
  shown.set_rect({(HOLE_SIZE - STAGE_SIZE) * 0.5f, STAGE_SIZE});
  shown.set_stretch_mode(engine::StretchMode::scale);
  shown.set_mouse_filter(engine::MouseFilter::ignore);
  preview_ = &shown;
}

bool LoadingView::configure(const MapDefinition& map) {
  // An early false leaves the earlier preview and rows in place.
  if (map.empty() || !maps::is_available(map.id)) return false;
  const std::string relative = maps::path(map, "preview");
  std::shared_ptr<const engine::Texture> loaded = relative.empty() ? nullptr : picture(maps::package_file(relative));
  // A preview that fails to load still replaces the old one with an empty face, and the rows are
  // still updated; only the result tells the caller.
  preview_->set_face({loaded, std::nullopt});
  rows_ = match_loading::ground_rows(map.id);
  return loaded != nullptr;
}

void LoadingView::show_marks(double world_width, const std::vector<engine::Vec2>& spawns,
                             const std::vector<std::string>& names) {
  // marks_ holds plain pointers to child nodes, so it is emptied as soon as they are queued for
  // freeing.
  for (engine::Node* mark : marks_) mark->queue_free();
  marks_.clear();
  // Extra spawns or names without a partner are ignored, and nothing past the second pair is
  // shown.
  const size_t count = std::min({spawns.size(), names.size(), size_t{2}});
  for (size_t i = 0; i < count; ++i) {
    const engine::Color color = i == 0 ? TEAM_A : TEAM_B;
    const Vec2 local = match_loading::point(static_cast<int>(std::trunc(spawns[i].x)), static_cast<int>(world_width), rows_);
    auto& label = add_child<engine::GlyphLabel>(font_, names[i], static_cast<float>(NAME_SIZE));
    label.name = "SpawnName" + std::to_string(i);
    label.set_colors(color, NAME_OUTLINE_PX, NAME_OUTLINE);
    const Vec2 size = label.text_size();
    // Centres the name on the spawn: a label 40 wide starts 20 to the left of it.
    const Vec2 origin = STAGE_ORIGIN + local + Vec2{-size.x / 2.0f, NAME_OFFSET - match_loading::LABEL_DROP};
    label.set_rect({origin, size});
    auto& mark = add_child<engine::ColorRect>(color);
    // The square is 4 wide and starts 7 left of the name, which leaves a gap of 3.
    mark.set_rect({origin + MARK_OFFSET, LOADING_MARK_SIZE});
    mark.set_mouse_filter(engine::MouseFilter::ignore);
    marks_.push_back(&label);
    marks_.push_back(&mark);
  }
}

int LoadingView::bar_width(double progress, int full_width) {
  // Written as a negation so that NaN also gives 0 instead of reaching the rounding.
  if (!(progress > 0.0)) return 0;
  const double share = std::clamp(progress, 0.0, 1.0);
  // For a bar 180 wide, 0.5 gives 90, 0.001 rounds to 0 and is raised to 1, and 1.5 is clamped to
  // 180.
  return std::max(1, static_cast<int>(std::lround(full_width * share)));
}

void LoadingView::draw(engine::Canvas& canvas) {
  if (panel_ != nullptr) canvas.draw_texture_rect(*panel_, {PANEL, panel_->size()});
  if (bar_ == nullptr) return;
  const int width = bar_width(progress, static_cast<int>(bar_->width()));
  if (width <= 0) return;
  const Vec2 shown{static_cast<float>(width), bar_->size().y};
  // Source and target have the same size, so the bar is uncovered column by column and not
  // stretched.
  canvas.draw_texture_region(*bar_, {BAR, shown}, {{0.0f, 0.0f}, shown});
}
