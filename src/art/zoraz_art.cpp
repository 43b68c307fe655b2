/*
 * Draws the ZOraz satellite from a sheet laid out by a JSON catalog, and its shots as tinted laser
 * ribbons. The constructor loads everything once; both draw methods then pass through usable(), so
 * a bad catalog stops satellite and shots alike. Position, frame and ribbon are worked out by
 * separate functions from the match records, and the draw methods only place the results in the
 * view and reset its transform.
 */
#include "art/zoraz_art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/roza_projectile_art.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/satellite_record.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Vec2;

constexpr const char* ION_SHEET = "quorvelle/zoraz/Ion.png";
constexpr const char* ION_CATALOG = "quorvelle/zoraz/ion.json";
constexpr engine::Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color YELLOW{1.0f, 1.0f, 0.0f, 1.0f};

// The catalog as one sheet entry of a frame table; nothing, with `problem`, when it is missing
// or not a record of that form.
std::optional<SheetEntry> read_ion(std::string& problem) {
  const auto path = engine::files::package_path(ION_CATALOG);
  const auto text = engine::files::read(path, engine::json_io::PACKAGE_JSON_LIMIT);
  // Stands unless the text was read; the later steps replace it with their own reason, and the
  // path is put in front at the end.
  problem = "missing or unreadable";
  if (text) {
    const auto json = engine::json_io::parse(*text);
    if (json && json->is_object()) {
      if (auto ion = FrameTable::parse_sheet(engine::json_io::to_value(*json), problem)) return ion;
    } else {
      problem = "not a JSON object";
    }
  }
  problem = path.string() + ": " + problem;
  return std::nullopt;
}

}  // namespace

ZorazArt::ZorazArt() : laser_(RozaProjectileArt::load_laser()), ion_(read_ion(problem_)) {
  const auto path = engine::files::package_path(ION_SHEET);
  // Without the file sheet_ stays null and draw_satellite() returns early, while the shots can
  // still be drawn.
  if (engine::files::exists(path)) sheet_ = engine::Texture::load_png(path, engine::TextureFilter::linear);
}

// Also protects the division by columns in draw_satellite(). Called on every draw, so reported_
// limits the error to one log line per object.
bool ZorazArt::usable() const {
  const bool grid = ion_ && ion_->columns > 0 && ion_->cell.x > 0.0f && ion_->cell.y > 0.0f;
  if (!grid && !reported_) {
    reported_ = true;
    engine::log::error("sprites", (ion_ ? "ZOraz ion sheet without columns or cell" : problem_) +
                                      "; the ZOraz satellite and its shots are not drawn");
  }
  return grid;
}

// Blends the last two positions by the clamped fraction: x from 100 to 110 at 0.25 gives 102.5.
// Only the normal state adds the bob, which moves in whole ticks and is not blended.
Vec2 ZorazArt::satellite_position(const SatelliteRecord& satellite, double fraction) {
  const Vec2 from(static_cast<float>(satellite.previous_pos.x), static_cast<float>(satellite.previous_pos.y));
  const Vec2 to(static_cast<float>(satellite.pos.x), static_cast<float>(satellite.pos.y));
  Vec2 at = from + (to - from) * static_cast<float>(std::clamp(fraction, 0.0, 1.0));
  if (satellite.state == "normal") {
    // The double modulo keeps the index in 0..21 even for a negative tick: -1 becomes 21.
    const int64_t tick = ((satellite.idle_tick % 22) + 22) % 22;
    at.y += static_cast<float>(BOB[static_cast<size_t>(tick)]);
  }
  return at;
}

// A state without frames of its own borrows those of normal, but durations are looked up under the
// state's own name only and are otherwise passed empty. The tick count is turned into seconds for
// the shared timing function, and states other than normal and move play once.
int64_t ZorazArt::satellite_frame(const SheetEntry& sheet, const SatelliteRecord& satellite) {
  const auto own = sheet.states.find(satellite.state);
  const auto normal = sheet.states.find("normal");
  static const std::vector<int64_t> NONE;
  const std::vector<int64_t>& frames = own != sheet.states.end() ? own->second : normal != sheet.states.end() ? normal->second : NONE;
  const auto durations = sheet.durations.find(satellite.state);
  const bool looping = satellite.state == "normal" || satellite.state == "move";
  return classic_shot_timing::frame(frames, durations != sheet.durations.end() ? durations->second : NONE,
                                    static_cast<double>(satellite.state_tick) * classic_shot_timing::STEP, looping);
}

void ZorazArt::draw_satellite(engine::Canvas& view, const SatelliteRecord& satellite, Vec2 offset, double fraction) const {
  if (!usable() || !sheet_) return;
  // The clamp keeps a negative frame from giving a source rectangle outside the sheet.
  const int64_t frame = std::max<int64_t>(0, satellite_frame(*ion_, satellite));
  const Vec2 cell = ion_->cell;
  const engine::Rect2 source(static_cast<float>(frame % ion_->columns) * cell.x,
                             static_cast<float>(frame / ion_->columns) * cell.y, cell.x, cell.y);
  // The record's angle is in degrees and of opposite sign to the view's rotation, so 90 becomes
  // minus half pi.
  const auto turn = static_cast<float>(-static_cast<double>(satellite.angle) * std::numbers::pi / 180.0);
  view.set_draw_transform(engine::Transform2D::trs(satellite_position(satellite, fraction) + offset, turn, {1.0f, 1.0f}));
  view.draw_texture_region(*sheet_, engine::Rect2(-ion_->origin, cell), source);
  view.set_draw_transform({});
}

// Builds the ribbon on a copy, so the shell in the match is left untouched by the sides filled in
// here.
ribbon::Triangles ZorazArt::triangle_data(const ShellState& shell, int64_t weapon) {
  ShellState copy = shell;
  Vec2 side;
  // The side vector lies across the flight direction, cut to whole pixels. A shell with no
  // velocity has no direction to take it from and keeps the default side.
  if (copy.fp_velocity.x != 0 || copy.fp_velocity.y != 0) {
    const int64_t a = classic_ballistics::velocity_angle(copy.fp_velocity) + 90;
    side = Vec2(static_cast<float>(std::trunc(CHILD_HALF_WIDTH * classic_ballistics::s(a + 90))),
                static_cast<float>(std::trunc(-CHILD_HALF_WIDTH * classic_ballistics::s(a))));
  }
  // Recorded sides are kept when there is one per trail point; otherwise every point gets the
  // current side, as the ribbon needs the two lists to match.
  if (copy.laser_sides.size() != copy.trail.size()) copy.laser_sides.assign(copy.trail.size(), side);
  ribbon::Triangles data = RozaProjectileArt::triangle_data(copy, 0);
  const engine::Color tint = weapon == 0 ? GREEN : YELLOW;
  // Only red, green and blue are replaced; each vertex keeps the alpha the ribbon builder gave it.
  for (engine::Vertex& v : data.vertices) v.color = engine::Color{tint.r, tint.g, tint.b, v.color.a};
  return data;
}

// The vertices already follow the shell's trail, so the view needs only the offset, without
// rotation. An empty ribbon is never sent to the canvas.
void ZorazArt::draw_child(engine::Canvas& view, const ShellState& shell, int64_t weapon, Vec2 offset) const {
  if (!usable() || !laser_) return;
  const ribbon::Triangles data = triangle_data(shell, weapon);
  if (data.vertices.empty()) return;
  view.set_draw_transform(engine::Transform2D::translation(offset));
  view.draw_triangles(laser_.get(), data.vertices, data.indices);
  view.set_draw_transform({});
}
