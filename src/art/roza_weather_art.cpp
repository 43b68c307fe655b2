/*
 * Covers weather columns with stacks of animated quads. quads works from column, tick and height
 * alone; draw turns ages into ticks, calls it and sends the result either to the glowing list or
 * straight to the view. Textures are looked up once, in the constructor, and a kind whose sheet
 * did not load has no entry and is skipped. clear drops the lists in canvases_ but keeps the
 * textures.
 */
#include "art/roza_weather_art.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/client_weather_assets.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/draw_list.hpp"

namespace {

constexpr std::array<int, 6> TRIANGLES{0, 1, 2, 0, 2, 3};

std::string_view sheet_of(std::string_view kind) {
  for (const auto& [type, sheet] : RozaWeatherArt::TEXTURES) {
    if (type == kind) return sheet;
  }
  return {};
}

engine::Vec2 at(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// The frame's texture rectangle: force insets its corners by a hair, the others trim a little
// off the top and bottom so neighbouring frames never bleed in.
std::array<engine::Vec2, 4> frame_uv(int64_t frame, bool force) {
  // The sheet is two frames wide and four high: frame 5 sits in column 1, row 2, at (0.5, 0.5).
  double u = static_cast<double>(frame % 2) * 0.5;
  double v = static_cast<double>(frame / 2) * 0.25;
  double u_end = u + 0.5, v_end = 0.0;
  if (force) {
    u += 0.00001;
    v += 0.00001;
    u_end = u + 0.5 - 0.00004;
    v_end = v + 0.25 - 0.00004;
  } else {
    v += 0.001;
    v_end = v + 0.248;
  }
  return {at(u, v), at(u_end, v), at(u_end, v_end), at(u, v_end)};
}

}  // namespace

RozaWeatherArt::RozaWeatherArt() {
  for (const auto& [kind, sheet] : TEXTURES) {
    if (auto texture = ClientWeatherAssets::texture(sheet)) textures_[kind] = std::move(texture);
  }
}

RozaWeatherArt::~RozaWeatherArt() = default;

std::vector<ColumnQuad> RozaWeatherArt::quads(const WeatherColumn& column, int64_t tick, double world_height) {
  const std::string_view sheet = sheet_of(column.type);
  if (sheet.empty()) return {};
  const int64_t clock = std::max<int64_t>(0, tick);
  // Width 64 at x = 100 covers 68 to 131: the right edge is pulled in by one.
  const int64_t half = column.native_width / 2;
  const auto left = static_cast<double>(column.x - half);
  const auto right = static_cast<double>(column.x + half - 1);
  const bool tornado = column.type == "tornado";
  const bool force = column.type == "force";
  // Both scrolls wrap on whole quads: 32 steps of 2 px make 64 px, and 64 steps of 6 px make 384
  // px, or six quads. The start is at 0 or above it, so no gap opens at the world's top.
  double y = tornado ? -static_cast<double>(clock % 64) * 6.0 : -static_cast<double>(clock % 32) * 2.0;
  int64_t frame = clock % 8;
  const std::string path = std::string(ClientWeatherAssets::PREFERRED_ROOT) + "weather/" + std::string(sheet) + ".png";
  std::vector<ColumnQuad> out;
  while (y < world_height) {
    ColumnQuad quad;
    quad.points = {at(left, y), at(right, y), at(right, y + QUAD_HEIGHT), at(left, y + QUAD_HEIGHT)};
    quad.uv = frame_uv(frame, force);
    quad.blend = column.type == "electricity" ? "add" : "mix";
    quad.texture = path;
    out.push_back(std::move(quad));
    y += QUAD_HEIGHT;
    frame = (frame + 1) % 8;
  }
  return out;
}

void RozaWeatherArt::draw(engine::Canvas& view, const std::vector<WeatherColumn>& columns,
                          const std::map<int64_t, double>& ages, engine::Vec2 offset, double world_height) {
  engine::DrawList* list = canvases_.begin(view);
  if (list != nullptr) list->set_draw_index(DRAW_INDEX);
  for (const WeatherColumn& column : columns) {
    const auto texture = textures_.find(column.type);
    if (texture == textures_.end()) continue;
    const auto age = ages.find(column.id);
    const double seconds = age == ages.end() ? 0.0 : age->second;
    // The small addition lifts ages that fall just short of a step: 0.1499999 s counts as step 3,
    // not 2.
    const auto tick = static_cast<int64_t>(std::floor((seconds + 0.000001) * 20.0));
    for (const ColumnQuad& quad : quads(column, tick, world_height)) {
      std::array<engine::Vertex, 4> vertices;
      for (size_t i = 0; i < 4; ++i) vertices[i] = {quad.points[i] + offset, quad.uv[i], quad.color};
      if (quad.blend == "add") {
        // Without a list the electric quads are dropped while the other kinds still draw.
        if (list != nullptr) list->add_triangles(texture->second.get(), vertices, TRIANGLES);
      } else {
        view.draw_triangles(texture->second.get(), vertices, TRIANGLES);
      }
    }
  }
}

void RozaWeatherArt::clear() { canvases_.clear(); }
