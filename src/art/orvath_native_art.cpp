/*
 * Turns a satellite record and a step fraction into one sheet frame, position and rotation, then
 * paints the loaded sheets with that result. The constructor fixes the frame table and its
 * textures; sample() only computes from them, and draw() calls it, sending the light sheet to the
 * glow pass and the others straight to the view. With an empty table sample() yields nothing, and
 * draw() paints nothing but still answers a point.
 */
#include "art/orvath_native_art.hpp"

#include <algorithm>
#include <numbers>
#include <vector>

#include "art/client_weather_assets.hpp"
#include "engine/core/rect2.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/draw_list.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "rules/orvath.hpp"

namespace {

constexpr std::string_view LIGHT_SHEET = "OrvathLight.png";
constexpr double DEGREES = std::numbers::pi / 180.0;

// A value that is not a list gives an empty vector, which sample() turns into frame 0.
std::vector<int64_t> whole_numbers(const engine::Value& list) {
  std::vector<int64_t> out;
  if (!list.is_list()) return out;
  for (const engine::Value& v : list.as_list()) out.push_back(v.as_int());
  return out;
}

engine::Vec2 orvath_pair_of(const engine::Value& value) {
  if (!value.is_list() || value.as_list().size() < 2) return {};
  return {static_cast<float>(value.as_list()[0].as_real()), static_cast<float>(value.as_list()[1].as_real())};
}

bool empty_record(const engine::Value& meta) { return !meta.is_dict() || meta.as_dict().empty(); }

}  // namespace

OrvathNativeArt::OrvathNativeArt() : OrvathNativeArt(ClientWeatherAssets::orvath_metadata()) {}

OrvathNativeArt::OrvathNativeArt(engine::Value meta) : meta_(std::move(meta)) {
  if (empty_record(meta_) || !meta_["sheets"].is_dict()) return;
  for (const auto& [file, sheet] : meta_["sheets"].as_dict()) {
    // Textures are looked up without the extension but stored under the full file name, so
    // "OrvathLight.png" is fetched as "OrvathLight". A sheet without a texture gets no entry, and
    // draw() passes over it.
    const std::string key = file.size() > 4 && file.ends_with(".png") ? file.substr(0, file.size() - 4) : file;
    if (auto texture = ClientWeatherAssets::texture(key)) textures_[file] = std::move(texture);
  }
}

OrvathNativeArt::~OrvathNativeArt() = default;

std::optional<OrvathSample> OrvathNativeArt::sample(const Orvath& record, double fraction) const {
  if (empty_record(meta_)) return std::nullopt;
  const engine::Value& states = meta_["states"];
  const std::string state = record.state.empty() ? std::string("normal") : record.state;
  const engine::Value& named = states[state];
  // An unknown state borrows the frames of "normal", yet the sample keeps the requested name, and
  // the name alone decides below whether the sequence holds and the bob applies.
  const engine::Value& sequence = named.is_dict() ? named : states["normal"];
  const std::vector<int64_t> frames = whole_numbers(sequence["frames"]);
  const std::vector<int64_t> durations = whole_numbers(sequence["durations"]);
  OrvathSample out;
  out.state = state;
  out.frame = frames.empty() ? 0
                             : classic_shot_timing::frame(frames, durations, static_cast<double>(record.state_tick) * 0.05,
                                                          state != "fire");
  // A record that never became native has no shown positions of its own yet.
  const engine::Vec2 from = record.native ? record.previous_display_pos : record.pos;
  // With both ends equal, the blend below gives the plain position whatever the fraction is.
  const engine::Vec2 to = record.native ? record.display_pos : record.pos;
  const auto t = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
  out.position = from + (to - from) * t;
  if (state != "fire") {
    // The second modulo keeps the index in 0..21 for negative ticks too: -1 gives -1, then 21.
    const int64_t bob = ((record.idle_tick % 22) + 22) % 22;
    out.position.y += static_cast<float>(BOB[static_cast<size_t>(bob)]);
  }
  out.rotation = -static_cast<double>(record.native_angle) * DEGREES;
  return out;
}

engine::Vec2 OrvathNativeArt::draw(engine::Canvas& view, const Orvath& record, engine::Vec2 offset, double fraction) {
  // This comes before the early return, so the glow pass is begun even when there is no sample.
  if (engine::DrawList* list = glow_.begin(view)) list->set_draw_index(DRAW_INDEX);
  const std::optional<OrvathSample> shown = sample(record, fraction);
  if (!shown) return record.pos + offset;
  const engine::Vec2 at = shown->position + offset;
  const engine::Transform2D placement = engine::Transform2D::trs(at, static_cast<float>(shown->rotation), {1.0f, 1.0f});
  // At least one column, because the frame is divided by this number. With 8 columns, frame 9 is
  // column 1 of row 1.
  const int64_t columns = std::max<int64_t>(1, meta_["columns"].as_int(ClientWeatherAssets::ORVATH_COLUMNS));
  for (const auto& [file, sheet] : meta_["sheets"].as_dict()) {
    const auto texture = textures_.find(file);
    if (texture == textures_.end()) continue;
    const engine::Vec2 cell = orvath_pair_of(sheet["cell"]);
    const engine::Vec2 origin = orvath_pair_of(sheet["origin"]);
    const engine::Rect2 source{static_cast<float>(shown->frame % columns) * cell.x,
                               static_cast<float>(shown->frame / columns) * cell.y, cell.x, cell.y};
    // The sheet's origin pixel lands on the satellite's point, so the rotation turns the picture
    // about it.
    const engine::Rect2 target{-origin.x, -origin.y, cell.x, cell.y};
    if (file == LIGHT_SHEET) {
      glow_.draw(view, *texture->second, target, source, placement);
    } else {
      view.set_draw_transform(placement);
      view.draw_texture_region(*texture->second, target, source);
    }
  }
  view.set_draw_transform({});
  return at;
}

void OrvathNativeArt::clear() { glow_.clear(); }
