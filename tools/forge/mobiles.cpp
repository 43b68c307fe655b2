// The eleven data-driven mobiles: each one's body sheet, its frame table frames.json and its
// pilot seats RiderPivot.json, all from the figure builder's tables, and Vevavuv's 4x sheet
// with the catalog that ties it to the frames.json bytes written here.
#include <map>
#include <string>
#include <vector>

#include <cairo.h>

#include "draw.hpp"
#include "engine/core/sha256.hpp"
#include "family.hpp"
#include "mobile_figure.hpp"
#include "mobile_figures.hpp"
#include "mobile_shells.hpp"

namespace {

using namespace forge;
using mobile_figures::FigureRow;
using mobile_figures::FramePlan;

constexpr int SMOOTH_SCALE = 4;
constexpr const char* ATLAS = "CharacterSpritesheet.png";
constexpr const char* SMOOTH_ROOT = "hd/classic/mobiles_smooth_4x/";
constexpr int64_t SMOOTH_VEHICLE = 2;
constexpr const char* LIGHT = "CharacterSpritesheetLight.png";
constexpr int64_t ZUVA = 13;
// The builder's cell lies this far down in Zar's, so that its ground line meets Zar's.
constexpr int ZAR_FIGURE_DY = mobile_figures::ZAR_GROUND_Y - (mobile_figures::ORIGIN_Y + mobile_figures::CONTACT_FEET);
constexpr int ZAR_RIDER_ADJUST_X = 5;  // Zar's sprite adds (5, 4) to every rider point
constexpr int ZAR_RIDER_ADJUST_Y = 4;

// The mobiles whose shells, lights and flames this family draws, in their own tones.
const std::map<int64_t, mobile_shells::ShellLook>& own_shells() {
  static const std::map<int64_t, mobile_shells::ShellLook> table{
      {1, {draw::hex(0xf0a0b8), draw::hex(0xff7ad8)}},
      {3, {draw::hex(0xd8b050), draw::hex(0xffd070), true}},
      {8, {draw::hex(0xe6b422), draw::hex(0xffe85a)}},
      {13, {draw::hex(0x6a4a8a), draw::hex(0x9affc8)}},
      {16, {draw::hex(0x9a6440), draw::hex(0xffa050)}},
  };
  return table;
}

nlohmann::json sheet_records(const std::vector<mobile_shells::WrittenSheet>& written) {
  nlohmann::json sheets = nlohmann::json::object();
  for (const auto& sheet : written) sheets[sheet.name] = sheet.record;
  return sheets;
}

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

// ---- Zar: its own cell, with frames where its sprite's sequence table looks for them ----

// The builder's figure moved into Zar's cell, its ground line on Zar's contact line, and turned
// to face right: Zar's sprite always draws its sheet mirrored, so its sheet faces the other way
// from every other mobile's.
engine::Image zar_cell(const engine::Image& figure) {
  draw::Surface cell(mobile_figures::ZAR_CELL_W, mobile_figures::ZAR_CELL_H);
  draw::Surface piece(figure);
  cairo_translate(cell.cr(), mobile_figures::ZAR_PIVOT_X, 0);
  cairo_scale(cell.cr(), -1, 1);
  cairo_set_source_surface(cell.cr(), piece.surface(), -mobile_figures::ORIGIN_X, ZAR_FIGURE_DY);
  cairo_paint(cell.cr());
  return cell.image();
}

// The motion of every Zar frame: each sequence's run, the bubble over the idle sway, and the idle
// figure in the frames no sequence names.
std::vector<mobile_figure::Motion> zar_motions() {
  constexpr int64_t ZAR = mobile_figures::ZAR_VEHICLE;
  std::vector<mobile_figure::Motion> out(mobile_figures::ZAR_FRAMES);
  for (int f = 0; f < mobile_figures::ZAR_FRAMES; ++f) out[static_cast<size_t>(f)] = mobile_figure::motion_of("idle", f % 20, 20, ZAR);
  for (const mobile_figures::ZarSequence& seq : mobile_figures::zar_sequences()) {
    const int count = seq.last - seq.first + 1;
    for (int i = 0; i < count; ++i) {
      mobile_figure::Motion m;
      if (seq.key == "bubble") {
        m = mobile_figure::motion_of("idle", i, count, ZAR);
        m.bubble = (i + 1.0) / count;
      } else {
        m = mobile_figure::motion_of(seq.key, i, count, ZAR);
      }
      out[static_cast<size_t>(seq.first + i)] = m;
    }
  }
  return out;
}

engine::Image zar_sheet(const std::vector<mobile_figure::Motion>& motions, bool light) {
  const int columns = mobile_figures::COLUMNS;
  const int rows = (mobile_figures::ZAR_FRAMES + columns - 1) / columns;
  draw::Surface out(columns * mobile_figures::ZAR_CELL_W, rows * mobile_figures::ZAR_CELL_H);
  for (int f = 0; f < mobile_figures::ZAR_FRAMES; ++f) {
    const mobile_figure::Motion& m = motions[static_cast<size_t>(f)];
    const engine::Image figure = light ? mobile_figure::light_frame(mobile_figures::ZAR_VEHICLE, m, 1)
                                       : mobile_figure::frame(mobile_figures::ZAR_VEHICLE, m, 1);
    draw::Surface piece(zar_cell(figure));
    cairo_set_source_surface(out.cr(), piece.surface(), (f % columns) * mobile_figures::ZAR_CELL_W,
                             (f / columns) * mobile_figures::ZAR_CELL_H);
    cairo_paint(out.cr());
  }
  return out.image();
}

nlohmann::json zar_table(const std::vector<mobile_shells::WrittenSheet>& shells) {
  nlohmann::json poses = nlohmann::json::object();
  for (const mobile_figures::ZarSequence& seq : mobile_figures::zar_sequences()) {
    if (seq.key == "gelo" || seq.key == "bubble") continue;
    nlohmann::json frames = nlohmann::json::array();
    for (int f = seq.first; f <= seq.last; ++f) frames.push_back(f);
    poses[seq.key] = frames;
  }
  nlohmann::json sheets = sheet_records(shells);
  const nlohmann::json cell = {mobile_figures::ZAR_CELL_W, mobile_figures::ZAR_CELL_H};
  const nlohmann::json origin = {mobile_figures::ZAR_PIVOT_X, mobile_figures::ZAR_PIVOT_Y};
  sheets[LIGHT] = {{"cell", cell}, {"origin", origin}, {"columns", mobile_figures::COLUMNS}, {"frames", mobile_figures::ZAR_FRAMES}};
  return {{"cell", cell},
          {"origin", origin},
          {"contact_feet", mobile_figures::ZAR_GROUND_Y - mobile_figures::ZAR_PIVOT_Y},
          {"poses", poses},
          {"sheets", sheets}};
}

// Seats about Zar's pivot in its right-facing sheet, less the adjustment its sprite adds to every
// rider point.
nlohmann::json zar_seats(const std::vector<mobile_figure::Motion>& motions) {
  nlohmann::json out = nlohmann::json::array();
  for (const mobile_figure::Motion& m : motions) {
    const draw::Pt seat = mobile_figure::seat(mobile_figures::ZAR_VEHICLE, m);
    out.push_back({-static_cast<int>(seat.x) - ZAR_RIDER_ADJUST_X,
                   static_cast<int>(seat.y) + ZAR_FIGURE_DY + mobile_figures::ORIGIN_Y - mobile_figures::ZAR_PIVOT_Y -
                       ZAR_RIDER_ADJUST_Y});
  }
  return out;
}

bool write_zar(const Context& context) {
  const std::string folder = mobile_figures::ZAR_FOLDER;
  const std::vector<mobile_figure::Motion> motions = zar_motions();
  std::vector<mobile_shells::WrittenSheet> shells;
  bool ok = mobile_shells::write_shells(context, folder, own_shells().at(mobile_figures::ZAR_VEHICLE), shells);
  const engine::Image body = zar_sheet(motions, false);
  ok = draw::write_png(context, folder + "/" + ATLAS, body) && ok;
  ok = draw::write_png(context, folder + "/" + LIGHT, zar_sheet(motions, true)) && ok;
  ok = context.write_json(folder + "/frames.json", zar_table(shells)) && ok;
  ok = context.write_json(folder + "/RiderPivot.json", zar_seats(motions)) && ok;
  if (const auto dir = draw::contact_dir()) {
    const engine::Image doubled = draw::scaled(body, body.width() * 2, body.height() * 2);
    ok = draw::contact_sheet({&doubled}, 1).save_png(*dir + "/mobiles_zar.png") && ok;
  }
  return ok;
}

bool write_mobiles(const Context& context) {
  bool ok = true;
  std::vector<std::pair<const FigureRow*, engine::Image>> sheets;
  for (const FigureRow& row : mobile_figures::figure_rows()) {
    const FramePlan plan = mobile_figures::frame_plan(row.id);
    engine::Image body = mobile_figure::sheet(row.id, plan, 1);
    nlohmann::json table = frames_table(plan);
    if (const auto shells = own_shells().find(row.id); shells != own_shells().end()) {
      std::vector<mobile_shells::WrittenSheet> written;
      ok = mobile_shells::write_shells(context, row.folder, shells->second, written) && ok;
      table["sheets"] = sheet_records(written);
    }
    if (row.id == ZUVA) {
      ok = draw::write_png(context, row.folder + "/" + LIGHT, mobile_figure::light_sheet(row.id, plan)) && ok;
      table["hull_light"] = {{"cell", {mobile_figures::CELL_W, mobile_figures::CELL_H}},
                             {"origin", {mobile_figures::ORIGIN_X, mobile_figures::ORIGIN_Y}},
                             {"columns", mobile_figures::COLUMNS},
                             {"frames", plan.frames}};
    }
    const std::string frames_bytes = table.dump(2) + "\n";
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
  ok = write_zar(context) && ok;
  return write_contacts(sheets) && ok;
}

}  // namespace

FORGE_FAMILY("mobiles", write_mobiles);
