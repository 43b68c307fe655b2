// The eleven data-driven mobiles: each one's body sheet, its shell, light, flame and mark
// sheets, its frame table frames.json (which lists exactly the sheets written beside it) and its
// pilot seats RiderPivot.json, all from the figure builder's tables, and Vevavuv's 4x sheets
// with the catalog that ties them to the frames.json bytes written here.
#include <string>
#include <vector>

#include <cairo.h>

#include "draw.hpp"
#include "engine/core/sha256.hpp"
#include "family.hpp"
#include "mobile_figure.hpp"
#include "mobile_figures.hpp"
#include "mobile_shells.hpp"
#include "workers.hpp"
#include "zar_shells.hpp"

namespace forge::mobiles_family {

namespace {

using mobile_figures::FigureRow;
using mobile_figures::FramePlan;
using mobile_shells::Sheet;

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
const zar_shells::ShellLook ZAR_SHELLS{draw::hex(0xd8b050), draw::hex(0xffd070), true};

nlohmann::json written_records(const std::vector<zar_shells::WrittenSheet>& written) {
  nlohmann::json sheets = nlohmann::json::object();
  for (const auto& sheet : written) sheets[sheet.name] = sheet.record;
  return sheets;
}

// Zuva's hull light: one light frame over every body frame, on the body's own grid.
nlohmann::json hull_light_entry(const FramePlan& plan) {
  return {{"cell", {mobile_figures::CELL_W, mobile_figures::CELL_H}},
          {"origin", {mobile_figures::ORIGIN_X, mobile_figures::ORIGIN_Y}},
          {"columns", mobile_figures::COLUMNS},
          {"frames", plan.frames}};
}

nlohmann::json sheet_records(const std::vector<Sheet>& sheets) {
  nlohmann::json out = nlohmann::json::object();
  for (const Sheet& sheet : sheets) out[sheet.name] = sheet.entry();
  return out;
}

nlohmann::json frames_table(const FramePlan& plan, const std::vector<Sheet>& sheets) {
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
          {"sheets", sheet_records(sheets)}};
}

nlohmann::json seat_list(const std::vector<draw::Pt>& seats) {
  nlohmann::json out = nlohmann::json::array();
  for (const draw::Pt& p : seats) out.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
  return out;
}

nlohmann::json smooth_entry(const std::string& file, const nlohmann::json& record, int width, int height, int cell_w,
                            int cell_h) {
  return {{"source", {{"file", file}, {"record", record}, {"size", {width, height}}}},
          {"cell", {cell_w, cell_h}},
          {"columns", width / cell_w},
          {"rows", height / cell_h},
          {"size", {width * SMOOTH_SCALE, height * SMOOTH_SCALE}}};
}

// The 4x catalog: the atlas and every other sheet of the folder, each tied to its record.
nlohmann::json smooth_catalog(const FigureRow& row, const std::string& frames_bytes, const engine::Image& native,
                              const std::vector<Sheet>& sheets) {
  const std::string folder = "assets/" + row.folder;
  nlohmann::json entries = nlohmann::json::object();
  entries[ATLAS] = smooth_entry(folder + "/" + ATLAS, nullptr, native.width(), native.height(),
                                mobile_figures::CELL_W, mobile_figures::CELL_H);
  for (const Sheet& sheet : sheets) {
    entries[sheet.name] = smooth_entry(folder + "/" + sheet.name, sheet.entry(), sheet.columns * sheet.cell_w,
                                       sheet.rows() * sheet.cell_h, sheet.cell_w, sheet.cell_h);
  }
  return {{"version", 1},
          {"scale", SMOOTH_SCALE},
          {"kind", row.kind},
          {"frames_json", {{"file", folder + "/frames.json"}, {"sha256", engine::sha256::of_bytes(frames_bytes)}}},
          {"sheets", entries}};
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

bool write_sheets(const Context& context, const std::string& folder, const std::vector<Sheet>& sheets, int scale,
                  std::vector<engine::Image>* pictures) {
  bool ok = true;
  for (const Sheet& sheet : sheets) {
    engine::Image picture = mobile_shells::render(sheet, scale);
    ok = ok && draw::write_png(context, folder + sheet.name, picture);
    if (pictures != nullptr) pictures->push_back(std::move(picture));
  }
  return ok;
}

// Every shell, light, flame and mark sheet of each mobile for a person to look at: the small
// sheets quadrupled two to a row, the flames doubled one to a row.
bool write_shell_contacts(const std::vector<std::pair<const FigureRow*, std::vector<engine::Image>>>& all) {
  const auto dir = draw::contact_dir();
  if (!dir) return true;
  bool ok = true;
  for (const auto& [row, pictures] : all) {
    std::vector<engine::Image> small, flames;
    const std::vector<Sheet> sheets = mobile_shells::sheets(row->id);
    for (size_t i = 0; i < pictures.size(); ++i) {
      const engine::Image& p = pictures[i];
      const bool flame = sheets[i].states.contains("flame");
      const int scale = flame ? 2 : 4;
      (flame ? flames : small).push_back(draw::scaled(p, p.width() * scale, p.height() * scale));
    }
    std::vector<const engine::Image*> a, b;
    for (const auto& p : small) a.push_back(&p);
    for (const auto& p : flames) b.push_back(&p);
    ok = draw::contact_sheet(a, 2, 6).save_png(*dir + "/shells_" + row->kind + ".png") && ok;
    ok = draw::contact_sheet(b, 1, 6).save_png(*dir + "/flames_" + row->kind + ".png") && ok;
  }
  return ok;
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

nlohmann::json zar_table(const std::vector<zar_shells::WrittenSheet>& shells) {
  nlohmann::json poses = nlohmann::json::object();
  for (const mobile_figures::ZarSequence& seq : mobile_figures::zar_sequences()) {
    if (seq.key == "gelo" || seq.key == "bubble") continue;
    nlohmann::json frames = nlohmann::json::array();
    for (int f = seq.first; f <= seq.last; ++f) frames.push_back(f);
    poses[seq.key] = frames;
  }
  nlohmann::json sheets = written_records(shells);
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
  std::vector<zar_shells::WrittenSheet> shells;
  bool ok = zar_shells::write_shells(context, folder, ZAR_SHELLS, shells);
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

// One mobile's sheets, written into its folder, and the pictures its contact sheets show.
struct WrittenMobile {
  bool ok = false;
  engine::Image body;
  std::vector<engine::Image> pictures;
};

WrittenMobile write_mobile(const Context& context, const FigureRow& row) {
  WrittenMobile out;
  const FramePlan plan = mobile_figures::frame_plan(row.id);
  const std::vector<Sheet> sheets = mobile_shells::sheets(row.id);
  out.body = mobile_figure::sheet(row.id, plan, 1);
  nlohmann::json table = frames_table(plan, sheets);
  bool ok = true;
  if (row.id == ZUVA) {
    ok = draw::write_png(context, row.folder + "/" + LIGHT, mobile_figure::light_sheet(row.id, plan));
    table["hull_light"] = hull_light_entry(plan);
  }
  const std::string frames_bytes = table.dump(2) + "\n";
  ok = ok && draw::write_png(context, row.folder + "/" + ATLAS, out.body) &&
       write_sheets(context, row.folder + "/", sheets, 1, &out.pictures) &&
       context.write_bytes(row.folder + "/frames.json", frames_bytes) &&
       context.write_json(row.folder + "/RiderPivot.json", seat_list(mobile_figure::seats(row.id, plan)));
  if (row.id == SMOOTH_VEHICLE) {
    const std::string root = SMOOTH_ROOT + row.kind + "/";
    ok = ok && draw::write_png(context, root + ATLAS, mobile_figure::sheet(row.id, plan, SMOOTH_SCALE)) &&
         write_sheets(context, root, sheets, SMOOTH_SCALE, nullptr) &&
         context.write_json(root + "catalog.json", smooth_catalog(row, frames_bytes, out.body, sheets));
  }
  out.ok = ok;
  return out;
}

bool write_mobiles(const Context& context) {
  const auto& rows = mobile_figures::figure_rows();
  std::vector<WrittenMobile> written(rows.size());
  on_workers(rows.size(), [&](size_t i) { written[i] = write_mobile(context, rows[i]); });
  bool ok = true;
  std::vector<std::pair<const FigureRow*, engine::Image>> bodies;
  std::vector<std::pair<const FigureRow*, std::vector<engine::Image>>> shell_pictures;
  for (size_t i = 0; i < rows.size(); ++i) {
    ok = ok && written[i].ok;
    bodies.emplace_back(&rows[i], std::move(written[i].body));
    shell_pictures.emplace_back(&rows[i], std::move(written[i].pictures));
  }
  ok = write_zar(context) && ok;
  return write_contacts(bodies) && write_shell_contacts(shell_pictures) && ok;
}

}  // namespace

FORGE_FAMILY("mobiles", write_mobiles);

}  // namespace forge::mobiles_family
