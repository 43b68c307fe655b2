// The jewel family: the jewel catalog (frame grid, sheets and the pose sequences that both the
// jewel rules and the jewel art read), the fourteen sheets drawn on that same grid, and the
// jewel blast table (one shape record per mobile and weapon).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "draw.hpp"
#include "family.hpp"
#include "jewel_paint.hpp"

namespace forge::jewel_family {

namespace {

using Json = nlohmann::json;

constexpr int COLUMNS = 8;
constexpr int KINDS = 4;
constexpr int VEHICLES = 16;
constexpr int WEAPONS = 3;
// The room's JEWEL plate at four times the room plates' 81 x 24.
constexpr int PLATE_W = 324;
constexpr int PLATE_H = 96;
constexpr const char* FOLDER = "kvd/jewel/";

struct Sequence {
  const char* name;
  std::vector<int> durations;  // ticks of 0.05 s, one per frame
  bool loop;
};

// Body poses, frame after frame in this order; the lights follow the same frames.
const std::vector<Sequence>& body_sequences() {
  static const std::vector<Sequence> poses{
      {"normal", {3, 2, 2, 3, 3, 2, 2, 3}, true},
      {"drop", {2, 2, 2, 2}, true},
      {"damage", {1, 1, 2, 2}, false},
      {"shock", {1, 2, 1, 2, 1, 2}, false},
  };
  return poses;
}

Json epa(const std::vector<Sequence>& sequences, int& frames) {
  Json list = Json::array();
  frames = 0;
  for (const Sequence& sequence : sequences) {
    std::vector<int> numbers;
    for (size_t i = 0; i < sequence.durations.size(); ++i) numbers.push_back(frames++);
    list.push_back({{"name", sequence.name},
                    {"frames", numbers},
                    {"durations", sequence.durations},
                    {"flag", sequence.loop ? 1 : 0}});
  }
  return list;
}

Json sheet(int frames, int w, int h, int ox, int oy, Json sequences = Json::array()) {
  return {{"frames", frames}, {"cell", {w, h}}, {"origin", {ox, oy}}, {"epa", std::move(sequences)}};
}

Json catalog() {
  Json sheets = Json::object();
  int body_frames = 0;
  const Json poses = epa(body_sequences(), body_frames);
  int flame_frames = 0;
  const Json flame = epa({{"flame", {1, 1, 1, 2, 2, 2, 3, 3}, false}}, flame_frames);
  for (int kind = 1; kind <= KINDS; ++kind) {
    const std::string n = std::to_string(kind);
    sheets["jewel" + n] = sheet(body_frames, 63, 63, 32, 48, poses);
    sheets["jewel" + n + "l"] = sheet(body_frames, 63, 63, 32, 48);
    sheets["jflame" + n] = sheet(flame_frames, 96, 96, 48, 72, flame);
  }
  sheets["score_digits"] = sheet(11, 18, 24, 0, 0);
  sheets["room_jewel"] = sheet(4, PLATE_W, PLATE_H, 0, 0);
  return {{"columns", COLUMNS}, {"sheets", sheets}};
}

// Every blast keeps its round shape at full strength: the shell or the native parameters give
// the power and size.
Json combat() {
  Json weapons = Json::object();
  for (int vehicle = 1; vehicle <= VEHICLES; ++vehicle) {
    Json records = Json::array();
    for (int weapon = 0; weapon < WEAPONS; ++weapon) {
      records.push_back({{"aspect", {100, 100, 100}}, {"scale", 100}, {"bonus", 0}});
    }
    weapons[std::to_string(vehicle)] = records;
  }
  return {{"weapons", weapons}};
}

// One sheet on the catalog's grid: frame i at column i % COLUMNS, row i / COLUMNS, each cell
// painted with its top-left at (0, 0) and clipped to the cell.
using CellPainter = std::function<void(cairo_t*, int frame, double ox, double oy)>;

engine::Image render_sheet(const Json& record, const CellPainter& paint) {
  const int frames = record["frames"].get<int>();
  const int w = record["cell"][0].get<int>();
  const int h = record["cell"][1].get<int>();
  const double ox = record["origin"][0].get<double>();
  const double oy = record["origin"][1].get<double>();
  const int columns = std::min(frames, COLUMNS);
  const int rows = (frames + COLUMNS - 1) / COLUMNS;
  forge::draw::Surface surface(columns * w, rows * h);
  cairo_t* cr = surface.cr();
  for (int i = 0; i < frames; ++i) {
    cairo_save(cr);
    cairo_translate(cr, (i % COLUMNS) * w, (i / COLUMNS) * h);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    paint(cr, i, ox, oy);
    cairo_restore(cr);
  }
  return surface.image();
}

forge::jewel_paint::BodyFrame body_frame(int index) {
  using forge::jewel_paint::Pose;
  constexpr Pose POSES[] = {Pose::normal, Pose::drop, Pose::damage, Pose::shock};
  int first = 0;
  for (size_t p = 0; p < body_sequences().size(); ++p) {
    const int steps = static_cast<int>(body_sequences()[p].durations.size());
    if (index < first + steps) return {POSES[p], index - first, steps};
    first += steps;
  }
  return {};
}

std::vector<std::pair<std::string, CellPainter>> painters(const Json& sheets) {
  namespace paint = forge::jewel_paint;
  std::vector<std::pair<std::string, CellPainter>> list;
  for (int kind = 0; kind < KINDS; ++kind) {
    const std::string n = std::to_string(kind + 1);
    list.emplace_back("jewel" + n, [kind](cairo_t* cr, int i, double ox, double oy) {
      paint::body(cr, kind, body_frame(i), ox, oy);
    });
    list.emplace_back("jewel" + n + "l", [kind](cairo_t* cr, int i, double ox, double oy) {
      paint::light(cr, kind, body_frame(i), ox, oy);
    });
    const int steps = sheets["jflame" + n]["frames"].get<int>();
    list.emplace_back("jflame" + n, [kind, steps](cairo_t* cr, int i, double ox, double oy) {
      paint::flame(cr, kind, i, steps, ox, oy);
    });
  }
  list.emplace_back("score_digits", [](cairo_t* cr, int i, double, double) { paint::digit(cr, i, 18, 24); });
  list.emplace_back("room_jewel", [](cairo_t* cr, int i, double, double) { paint::room_plate(cr, i, PLATE_W, PLATE_H); });
  return list;
}

bool write_sheets(const forge::Context& context, const Json& sheets) {
  std::vector<engine::Image> images;
  for (const auto& [name, paint] : painters(sheets)) {
    images.push_back(render_sheet(sheets[name], paint));
    if (!forge::draw::write_png(context, std::string(FOLDER) + name + ".png", images.back())) return false;
  }
  if (const auto dir = forge::draw::contact_dir()) {
    std::vector<const engine::Image*> shown;
    for (const engine::Image& image : images) shown.push_back(&image);
    forge::draw::contact_sheet(shown, 3).save_png(*dir + "/jewel_sheets.png");
  }
  return true;
}

bool write_jewel(const forge::Context& context) {
  const Json written = catalog();
  return context.write_json(std::string(FOLDER) + "catalog.json", written) && write_sheets(context, written["sheets"]) &&
         context.write_json(std::string(FOLDER) + "combat.json", combat());
}

}  // namespace

FORGE_FAMILY("jewel", write_jewel);

}  // namespace forge::jewel_family
