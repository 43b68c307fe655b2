#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"
#include "engine/render/glyph_font.hpp"
#include "engine/render/texture.hpp"
#include "screens/loading_view_service.hpp"

namespace engine {
class TextureRect;
}  // namespace engine

// The loading view over the room's stage during the hold: the map's preview in the hole of the
// loading panel, a mark and the name of each side where it will spawn, and the bar revealed
// from the left. Native stage pixels; it takes every press, so the room beneath stays still.
class LoadingView final : public LoadingViewService {
 public:
  static constexpr engine::Vec2 PANEL{0.0f, 356.0f};
  static constexpr engine::Vec2 HOLE_POS{28.0f, 30.0f};
  static constexpr engine::Vec2 HOLE_SIZE{741.0f, 207.0f};
  static constexpr engine::Vec2 STAGE_SIZE{748.0f, 209.0f};
  static constexpr engine::Vec2 STAGE_ORIGIN{24.5f, 385.0f};
  static constexpr engine::Vec2 BAR{608.0f, 363.0f};
  static constexpr float NAME_OFFSET = 5.0f;
  static constexpr int NAME_SIZE = 12;
  static constexpr engine::Color TEAM_A = engine::Color::hex(0xf4f7ff);
  static constexpr engine::Color TEAM_B = engine::Color::hex(0xff4e3c);
  static constexpr engine::Color NAME_OUTLINE = engine::Color::hex(0x140806);
  static constexpr const char* PANEL_FILE = "classic/loading/load_back.png";
  static constexpr const char* DEFAULT_PREVIEW = "classic/loading/davidi_town.png";
  static constexpr const char* BAR_FILE = "classic/loading/load_bar.png";
  static constexpr const char* NAME_FONT = "classic/room/settings/room_text.fnt";
  static constexpr int NAME_OUTLINE_PX = 2;

  LoadingView();

  bool configure(const MapDefinition& map) override;
  void show_marks(double world_width, const std::vector<engine::Vec2>& spawns,
                  const std::vector<std::string>& names) override;
  void draw(engine::Canvas& canvas) override;

  // Columns of the bar shown at `progress`: none at 0, else at least 1, at most the bar's width.
  static int bar_width(double progress, int full_width);

  const std::vector<int>& rows() const { return rows_; }
  engine::TextureRect* preview() const { return preview_; }

 private:
  std::shared_ptr<const engine::Texture> panel_;
  std::shared_ptr<const engine::Texture> bar_;
  std::shared_ptr<const engine::GlyphFont> font_;
  std::vector<int> rows_;
  engine::TextureRect* preview_ = nullptr;
  std::vector<engine::Node*> marks_;
};
