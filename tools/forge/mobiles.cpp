// The eleven data-driven mobiles: each one's body sheet, its frame table frames.json and its
// pilot seats RiderPivot.json, all from the figure builder's tables, and Vevavuv's 4x sheet
// with the catalog that ties it to the frames.json bytes written here.
#include <string>
#include <vector>

#include "draw.hpp"
#include "engine/core/sha256.hpp"
#include "family.hpp"
#include "mobile_figure.hpp"
#include "mobile_figures.hpp"

namespace {

using namespace forge;
using mobile_figures::FigureRow;
using mobile_figures::FramePlan;

constexpr int SMOOTH_SCALE = 4;
constexpr const char* ATLAS = "CharacterSpritesheet.png";
constexpr const char* SMOOTH_ROOT = "hd/classic/mobiles_smooth_4x/";
constexpr int64_t SMOOTH_VEHICLE = 2;

nlohmann::json frames_table(const FramePlan& plan) {
  nlohmann::json poses = nlohmann::json::object();
  nlohmann::json durations = nlohmann::json::object();
  for (const mobile_figures::PoseRun& run : plan.runs) {
    if (run.key == "gelo") continue;  // the iced run is listed by the gelo pose table
    nlohmann::json frames = nlohmann::json::array();
    for (int i = 0; i < run.count(); ++i) frames.push_back(run.first + i);
    poses[run.key] = frames;
    durations[run.key] = run.durations;
  }
  return {{"cell", {mobile_figures::CELL_W, mobile_figures::CELL_H}},
          {"origin", {mobile_figures::ORIGIN_X, mobile_figures::ORIGIN_Y}},
          {"contact_feet", mobile_figures::CONTACT_FEET},
          {"poses", poses},
          {"pose_durations", durations},
          {"sheets", nlohmann::json::object()}};
}

nlohmann::json seat_list(const std::vector<draw::Pt>& seats) {
  nlohmann::json out = nlohmann::json::array();
  for (const draw::Pt& p : seats) out.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
  return out;
}

// The 4x catalog: the atlas only, since the figure's folder lists no other sheet yet.
nlohmann::json smooth_catalog(const FigureRow& row, const std::string& frames_bytes, const engine::Image& native) {
  const std::string folder = "assets/" + row.folder;
  const int columns = native.width() / mobile_figures::CELL_W, rows = native.height() / mobile_figures::CELL_H;
  nlohmann::json atlas = {
      {"source", {{"file", folder + "/" + ATLAS}, {"record", nullptr}, {"size", {native.width(), native.height()}}}},
      {"cell", {mobile_figures::CELL_W, mobile_figures::CELL_H}},
      {"columns", columns},
      {"rows", rows},
      {"size", {native.width() * SMOOTH_SCALE, native.height() * SMOOTH_SCALE}}};
  return {{"version", 1},
          {"scale", SMOOTH_SCALE},
          {"kind", row.kind},
          {"frames_json", {{"file", folder + "/frames.json"}, {"sha256", engine::sha256::of_bytes(frames_bytes)}}},
          {"sheets", {{ATLAS, atlas}}}};
}

// Two frames of every pose, tripled: the first and the middle one.
engine::Image pose_sheet(int64_t vehicle) {
  const FramePlan plan = mobile_figures::frame_plan(vehicle);
  std::vector<engine::Image> cells;
  for (const mobile_figures::PoseRun& run : plan.runs) {
    for (const int i : {0, run.count() / 2}) {
      cells.push_back(mobile_figure::frame(vehicle, mobile_figure::motion_of(run.key, i, run.count(), vehicle), 3));
    }
  }
  std::vector<const engine::Image*> all;
  for (const auto& c : cells) all.push_back(&c);
  return draw::contact_sheet(all, 9, 4);
}

// Contact sheets for a person to look at: each sheet doubled, and the eleven side by side
// at native size and at 40 px wide.
bool write_contacts(const std::vector<std::pair<const FigureRow*, engine::Image>>& sheets) {
  const auto dir = draw::contact_dir();
  if (!dir) return true;
  bool ok = true;
  std::vector<engine::Image> idle, small;
  for (const auto& [row, image] : sheets) {
    const engine::Image doubled = draw::scaled(image, image.width() * 2, image.height() * 2);
    ok = draw::contact_sheet({&doubled}, 1).save_png(*dir + "/mobiles_" + row->kind + ".png") && ok;
    ok = pose_sheet(row->id).save_png(*dir + "/mobiles_" + row->kind + "_poses.png") && ok;
    const engine::Image cell = mobile_figure::frame(row->id, {}, 2);
    idle.push_back(cell);
    small.push_back(draw::scaled(cell, mobile_figures::CELL_W * 40 / 60, mobile_figures::CELL_H * 40 / 60));
  }
  std::vector<const engine::Image*> all;
  for (const auto& i : idle) all.push_back(&i);
  for (const auto& i : small) all.push_back(&i);
  return draw::contact_sheet(all, static_cast<int>(idle.size()), 6).save_png(*dir + "/mobiles_lineup.png") && ok;
}

bool write_mobiles(const Context& context) {
  bool ok = true;
  std::vector<std::pair<const FigureRow*, engine::Image>> sheets;
  for (const FigureRow& row : mobile_figures::figure_rows()) {
    const FramePlan plan = mobile_figures::frame_plan(row.id);
    engine::Image body = mobile_figure::sheet(row.id, plan, 1);
    const std::string frames_bytes = frames_table(plan).dump(2) + "\n";
    ok = ok && draw::write_png(context, row.folder + "/" + ATLAS, body) &&
         context.write_bytes(row.folder + "/frames.json", frames_bytes) &&
         context.write_json(row.folder + "/RiderPivot.json", seat_list(mobile_figure::seats(row.id, plan)));
    if (row.id == SMOOTH_VEHICLE) {
      const std::string root = SMOOTH_ROOT + row.kind + "/";
      ok = ok && draw::write_png(context, root + ATLAS, mobile_figure::sheet(row.id, plan, SMOOTH_SCALE)) &&
           context.write_json(root + "catalog.json", smooth_catalog(row, frames_bytes, body));
    }
    sheets.emplace_back(&row, std::move(body));
  }
  return write_contacts(sheets) && ok;
}

}  // namespace

FORGE_FAMILY("mobiles", write_mobiles);
