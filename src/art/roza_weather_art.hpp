#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "art/additive_sprite_art.hpp"
#include "art/column_quad.hpp"
#include "engine/core/vec2.hpp"
#include "rules/weather_column.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine

// The force, electricity and tornado columns in the native look: a stack of 64 px quads from
// the top of the world down past its floor, scrolling upward and stepping through eight frames
// with the column's age. Force and tornado are drawn plainly on the view; electricity glows
// in a list of its own.
class RozaWeatherArt final {
 public:
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> TEXTURES{{
      {"force", "FirewallTexture"}, {"electricity", "RorurizuzTexture"}, {"tornado", "TornadoTexture"}}};
  static constexpr int DRAW_INDEX = -200;
  static constexpr float QUAD_HEIGHT = 64.0f;

  RozaWeatherArt();
  ~RozaWeatherArt();
  RozaWeatherArt(const RozaWeatherArt&) = delete;
  RozaWeatherArt& operator=(const RozaWeatherArt&) = delete;

  // Every column with a sheet, at the frame of its age (column id -> seconds).
  void draw(engine::Canvas& view, const std::vector<WeatherColumn>& columns, const std::map<int64_t, double>& ages,
            engine::Vec2 offset, double world_height);
  void clear();

  // The quads of a column at a frame tick; none for a kind without a sheet.
  static std::vector<ColumnQuad> quads(const WeatherColumn& column, int64_t tick, double world_height);

  const AdditiveSpriteArt& canvases() const { return canvases_; }

 private:
  std::map<std::string_view, std::shared_ptr<const engine::Texture>> textures_;
  AdditiveSpriteArt canvases_;
};
