/*
 * Loads the sheet records and pictures of the Davara ion and its child shells once, in the
 * constructor, and turns game state into sprite layers. ion_layers() and child_layers() choose a
 * frame and a transform, layers() pairs the body with its light, and cell() converts the frame
 * number to rectangles. draw() then passes the finished list to the shared sprite drawing. The
 * layers point at textures owned by this object, so they must not outlive it.
 */
#include "art/davara_art.hpp"

#include <cmath>
#include <numbers>

#include "art/zoraz_art.hpp"
#include "engine/core/files.hpp"
#include "engine/core/json_io.hpp"
#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "rules/classic_ballistics.hpp"
#include "rules/satellite_record.hpp"
#include "rules/shell_state.hpp"

namespace {

using engine::Transform2D;
using engine::Vec2;

constexpr const char* CATALOG = "quorvelle/davara/davara_ion.json";

float radians(double degrees) { return static_cast<float>(degrees * std::numbers::pi / 180.0); }

}  // namespace

DavaraArt::DavaraArt() {
  const auto path = engine::files::package_path(CATALOG);
  const auto json = engine::files::exists(path) ? engine::json_io::read_file(path) : std::nullopt;
  if (!json || !json->is_object()) {
    problem_ = path.string() + (json ? ": not a JSON object" : ": missing or unreadable");
    return;
  }
  const engine::Value catalog = engine::json_io::to_value(*json);
  // A column count that is not an integer becomes 0, which the check at the end of the constructor
  // records as a problem.
  columns_ = catalog["columns"].is_int() ? catalog["columns"].as_int() : 0;
  for (const auto& [name, record] : catalog["sheets"].as_dict()) {
    std::string problem;
    auto entry = FrameTable::parse_sheet(record, problem);
    // A malformed record drops that one sheet, and the others still load.
    if (!entry) continue;
    sheets_.emplace(name, std::move(*entry));
    const auto picture = engine::files::resolve_package_path(std::string(FOLDER) + name);
    // The record stays even when its picture is absent; layers() then skips that sheet.
    if (picture && engine::files::exists(*picture)) {
      pictures_.emplace(name, engine::Texture::load_png(*picture, engine::TextureFilter::linear));
    }
  }
  if (columns_ <= 0) problem_ = path.string() + ": no columns";
}

bool DavaraArt::usable() const {
  if (problem_.empty()) return true;
  if (!reported_) {
    // The flag is mutable so that the const draw() can log the problem on its first call and stay
    // quiet on later frames.
    reported_ = true;
    engine::log::error("sprites", problem_ + "; the Davara ion and its shots are not drawn");
  }
  return false;
}

const SheetEntry* DavaraArt::sheet(std::string_view name) const {
  const auto found = sheets_.find(name);
  return found != sheets_.end() ? &found->second : nullptr;
}

std::optional<std::pair<engine::Rect2, engine::Rect2>> DavaraArt::cell(std::string_view name, int64_t index) const {
  const SheetEntry* entry = sheet(name);
  // The column test must come before the division and remainder below, which would otherwise
  // divide by zero.
  if (entry == nullptr || columns_ <= 0 || index < 0 || index >= entry->frames) return std::nullopt;
  const Vec2 size = entry->cell;
  // Frames run left to right, then down. With 8 columns and a 100 by 80 cell, frame 19 is column
  // 3, row 2, so its source starts at (300, 160).
  const engine::Rect2 source(static_cast<float>(index % columns_) * size.x, static_cast<float>(index / columns_) * size.y,
                             size.x, size.y);
  return std::pair{source, engine::Rect2(-entry->origin, size)};
}

int64_t DavaraArt::ion_frame(const SheetEntry& record, const SatelliteRecord& satellite) {
  return ZorazArt::satellite_frame(record, satellite);
}

std::vector<SpriteLayer> DavaraArt::layers(std::string_view body, int64_t index, const Transform2D& transform) const {
  std::vector<SpriteLayer> out;
  // The body comes first so that its light is added on top of it: "Ion.png" is followed by
  // "IonLight.png". Both use the same frame number and transform, but each takes the cell and
  // origin from its own record.
  for (const std::string& name : {std::string(body), light_sheet_name(body)}) {
    const auto frame = cell(name, index);
    const auto picture = pictures_.find(name);
    // A missing light leaves the body to be drawn alone, and the reverse holds too.
    if (!frame || picture == pictures_.end() || !picture->second) continue;
    SpriteLayer layer;
    layer.texture = picture->second.get();
    layer.source = frame->first;
    layer.target = frame->second;
    layer.transform = transform;
    layer.additive = name != body;
    out.push_back(std::move(layer));
  }
  return out;
}

std::vector<SpriteLayer> DavaraArt::ion_layers(const SatelliteRecord& satellite, Vec2 offset, double fraction) const {
  const SheetEntry* ion = sheet(ION);
  if (ion == nullptr) return {};
  // The angle is in degrees and changes sign for the transform, so 90 becomes about -1.571
  // radians.
  const Transform2D transform = Transform2D::trs(ZorazArt::satellite_position(satellite, fraction) + offset,
                                                 radians(-static_cast<double>(satellite.angle)), {1.0f, 1.0f});
  return layers(ION, ion_frame(*ion, satellite), transform);
}

std::vector<SpriteLayer> DavaraArt::child_layers(const ShellState& shell, Vec2 offset) const {
  const SheetEntry* child = sheet(CHILD);
  if (child == nullptr) return {};
  // The child is turned along its current velocity, so its heading follows the flight path.
  const int64_t heading = classic_ballistics::velocity_angle(shell.fp_velocity);
  // An empty list stands in when the record has no "normal" entry, so the end iterator is never
  // dereferenced. Being static, it can be bound by reference without building a vector per call.
  static const std::vector<int64_t> NONE;
  const auto frames = child->states.find("normal");
  const auto durations = child->durations.find("normal");
  const int64_t frame = classic_shot_timing::frame(frames != child->states.end() ? frames->second : NONE,
                                                   durations != child->durations.end() ? durations->second : NONE,
                                                   shell.age, true);
  return layers(CHILD, frame, Transform2D::trs(shell.hit_pos + offset, radians(-static_cast<double>(heading)), {1.0f, 1.0f}));
}

void DavaraArt::draw(engine::Canvas& view, const std::vector<SpriteLayer>& list, AdditiveSpriteArt& pass) const {
  // With no columns the layer lists are already empty, so this call matters mainly because it
  // reports the problem.
  if (!usable()) return;
  draw_sprite_layers(view, list, pass);
}
