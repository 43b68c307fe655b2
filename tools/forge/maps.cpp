// The map family: eleven maps of two sides each. For every side its foreground (alpha is the
// ground), backdrop, loading preview with its ground line, debris sheet and catalog row; then
// the catalog itself and the battle's fallback backdrop. Sides are drawn on worker threads;
// each is deterministic from its own seed, so the output never depends on scheduling.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

#include "draw.hpp"
#include "family.hpp"
#include "map_backdrop.hpp"
#include "map_ground.hpp"
#include "map_scenery.hpp"
#include "map_previews.hpp"
#include "map_themes.hpp"
#include "workers.hpp"

namespace forge::maps {

namespace {

using Json = nlohmann::json;

constexpr int PREVIEW_W = 748;
constexpr int PREVIEW_H = 209;
constexpr int FRAMES_PER_ROW = 20;
constexpr int SPAWN_MARGIN = 100;         // px kept clear of the world's sides
constexpr double SPAWN_SIDE = 0.4;        // each side spawns within this fraction of the width
constexpr int MIN_RANGE = 50;             // narrowest spawn range, px
constexpr int MIN_FOOTING = 24;           // px of solid ground under a spawn
constexpr int MAX_RISE = 60;              // px a spawn may stand above the main ground's surface
constexpr int COLUMN_SLOTS = 8;           // ranges per weather column kind
constexpr double COLUMN_FIELD_FROM = 0.14;  // the field where columns stand, as width fractions
constexpr double COLUMN_FIELD_TO = 0.86;
constexpr double COLUMN_RANGE_SHARE = 0.6;  // part of its band a range covers

// The default side's fixed row: world, crop and the points its surface must pass through.
constexpr int DEFAULT_CROP[4] = {17, 1344, 1783, 1800};
const std::vector<Anchor> DEFAULT_SPAWNS = {{148, 1439}, {325, 1410}, {448, 1374},  {596, 1392},
                                            {743, 1341}, {883, 1396}, {1041, 1354}, {1192, 1409},
                                            {1363, 1374}, {1515, 1394}, {1673, 1400}};

struct SideOutput {
  Json row;
  engine::Image preview;
  engine::Image thumbnail;
  engine::Image view;  // a 1280 by 800 battle view, only for contact sheets
  std::vector<engine::Image> strips;  // the scenery strips, only for contact sheets
  bool ok = false;
};

std::string side_id(const SidePlan& s) { return std::string(s.theme->key) + (s.side_b ? "_b" : "_a"); }
bool is_default(const SidePlan& s) { return s.theme_index == 0 && !s.side_b; }

std::string folder_of(const SidePlan& s) { return is_default(s) ? "kvd/maps/mos" : "kvd/maps/" + side_id(s); }

std::vector<Anchor> default_anchors() {
  std::vector<Anchor> a{{0, 1452}};
  for (const Anchor& p : DEFAULT_SPAWNS) {
    // The crop cuts everything above 1344: the highest point sits just inside it.
    a.push_back({p.x, std::max(p.y, 1344.5)});
  }
  a.push_back({1800, 1424});
  return a;
}

// The first solid pixel of each column from the top; height when the column is empty.
std::vector<int> top_surface(const GroundLayers& g) {
  std::vector<int> top(static_cast<size_t>(g.width), g.height);
  for (int x = 0; x < g.width; ++x) {
    for (int y = 0; y < g.height; ++y) {
      if (g.at(x, y)) {
        top[static_cast<size_t>(x)] = y;
        break;
      }
    }
  }
  return top;
}

// Flat main ground: not a sliver, a bridge, a platform, an island or a pillar's head.
bool spawnable(const GroundLayers& g, const std::vector<int>& top, int x) {
  const int y = top[static_cast<size_t>(x)];
  if (y >= g.height - 20 || y < 120) return false;
  if (y < g.surface[static_cast<size_t>(x)] - MAX_RISE) return false;
  for (int d = 1; d <= MIN_FOOTING; ++d) {
    if (!g.at(x, y + d)) return false;
  }
  const int l = top[static_cast<size_t>(std::max(0, x - 14))];
  const int r = top[static_cast<size_t>(std::min(g.width - 1, x + 14))];
  return std::abs(l - y) <= 14 && std::abs(r - y) <= 14;
}

// Ranges of flat, solid top ground on each side, the widest three per side, in x order.
Json spawn_ranges(const GroundLayers& g) {
  const std::vector<int> top = top_surface(g);
  Json out = Json::array();
  for (int side = 0; side < 2; ++side) {
    // The two sides start well apart.
    const int reach = static_cast<int>(g.width * SPAWN_SIDE);
    const int from = side == 0 ? SPAWN_MARGIN : g.width - reach;
    const int to = side == 0 ? reach : g.width - SPAWN_MARGIN;
    std::vector<std::pair<int, int>> ranges;
    int start = -1;
    for (int x = from; x <= to; ++x) {
      const bool ok = x < to && spawnable(g, top, x);
      if (ok && start < 0) start = x;
      if (!ok && start >= 0) {
        if (x - start >= MIN_RANGE) ranges.push_back({start + 6, x - 7});
        start = -1;
      }
    }
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](auto a, auto b) { return a.second - a.first > b.second - b.first; });
    if (ranges.size() > 3) ranges.resize(3);
    std::sort(ranges.begin(), ranges.end());
    for (const auto& [a, b] : ranges) out.push_back({{"x_min", a}, {"x_max", b}, {"y", nullptr}});
  }
  return out;
}

// Eight ranges per column kind, one for each slot the weather may draw, spread over the field
// between the spawn sides; each kind's ranges sit a third of a band beside the previous kind's.
Json column_ranges(int w) {
  const char* kinds[] = {"force", "tornado", "electricity"};
  const double band = (COLUMN_FIELD_TO - COLUMN_FIELD_FROM) / COLUMN_SLOTS;
  Json out = Json::object();
  for (int k = 0; k < 3; ++k) {
    Json ranges = Json::array();
    for (int slot = 0; slot < COLUMN_SLOTS; ++slot) {
      const double from = COLUMN_FIELD_FROM + band * (slot + k / 3.0);
      ranges.push_back({static_cast<int>(w * from), static_cast<int>(w * (from + band * COLUMN_RANGE_SHARE))});
    }
    out[kinds[k]] = ranges;
  }
  return out;
}

// ---- Previews ----

int preview_window_top(const GroundLayers& g, double scale) {
  std::vector<int> top = top_surface(g);
  std::erase(top, g.height);
  std::sort(top.begin(), top.end());
  const double window = PREVIEW_H / scale;
  const double median = top.empty() ? g.height * 0.6 : top[top.size() / 2];
  return static_cast<int>(std::clamp(median - window * 0.42, 0.0, std::max(0.0, g.height - window)));
}

engine::Image make_preview(const engine::Image& backdrop, const engine::Image& ground, const GroundLayers& g,
                           std::vector<int>& ground_rows) {
  const double scale = static_cast<double>(PREVIEW_W) / g.width;
  const int y0 = preview_window_top(g, scale);
  draw::Surface s(PREVIEW_W, PREVIEW_H);
  // The backdrop's band around its horizon, then the ground seen from afar.
  const double band = backdrop.width() * static_cast<double>(PREVIEW_H) / PREVIEW_W;
  const double by = backdrop.height() * 0.55 - band / 2;
  draw::paint_image(s.cr(), backdrop, 0, -by * PREVIEW_W / backdrop.width(), PREVIEW_W,
                    backdrop.height() * static_cast<double>(PREVIEW_W) / backdrop.width());
  draw::paint_image(s.cr(), ground, 0, -y0 * scale, PREVIEW_W, g.height * scale);
  const std::vector<int> top = top_surface(g);
  ground_rows.clear();
  for (int c = 0; c < PREVIEW_W; ++c) {
    const int x = std::min(g.width - 1, static_cast<int>((c + 0.5) / scale));
    const int y = top[static_cast<size_t>(x)];
    const int row = y >= g.height ? PREVIEW_H : static_cast<int>(std::lround((y - y0) * scale));
    ground_rows.push_back(std::clamp(row, 0, PREVIEW_H));
  }
  return s.image();
}

engine::Image make_thumbnail(const engine::Image& backdrop, const engine::Image& ground, int width) {
  const int height = width * ground.height() / ground.width();
  draw::Surface s(width, height);
  draw::paint_image(s.cr(), backdrop, 0, 0, width, height);
  draw::paint_image(s.cr(), ground, 0, 0, width, height);
  return s.image();
}

// What the battle shows at native size: the backdrop stretched over the canvas, the ground
// around the left spawn.
// The first frame of every scenery piece over the backdrop stretched to w by h.
void paint_scenery_frames(cairo_t* cr, const std::vector<SceneryPiece>& scenery, double sx, double sy) {
  for (const SceneryPiece& piece : scenery) {
    const int first = piece.frames.front();
    const draw::Pt at = piece.positions[static_cast<size_t>(first)];
    cairo_save(cr);
    cairo_scale(cr, sx, sy);
    cairo_rectangle(cr, at.x, at.y, piece.cell_w, piece.cell_h);
    cairo_clip(cr);
    draw::paint_image(cr, piece.strip, at.x - first * piece.cell_w, at.y, piece.strip.width(), piece.strip.height());
    cairo_restore(cr);
  }
}

engine::Image make_view(const engine::Image& backdrop, const engine::Image& ground, const GroundLayers& g,
                        const std::vector<SceneryPiece>& scenery) {
  const std::vector<int> top = top_surface(g);
  const int y = std::clamp(top[static_cast<size_t>(std::min(g.width - 1, 300))] - 450, 0, std::max(0, g.height - 800));
  draw::Surface s(1280, 800);
  draw::paint_image(s.cr(), backdrop, 0, 0, 1280, 800);
  paint_scenery_frames(s.cr(), scenery, 1280.0 / backdrop.width(), 800.0 / backdrop.height());
  draw::paint_image(s.cr(), ground, 0, -y, g.width, g.height);
  return s.image();
}

// ---- Debris ----

engine::Image particle_sheet(const SidePlan& side, int pivot, int frames) {
  const int cell = pivot * 2;
  const int rows = (frames + FRAMES_PER_ROW - 1) / FRAMES_PER_ROW;
  draw::Surface s(cell * FRAMES_PER_ROW, cell * rows);
  const GroundPalette& p = side.theme->ground;
  for (int f = 0; f < frames; ++f) {
    const double cx = (f % FRAMES_PER_ROW) * cell + pivot, cy = (f / FRAMES_PER_ROW) * cell + pivot;
    const int kind = f * 3 / frames;  // chunks, top clods, small grit
    const double r = pivot * (kind == 0 ? 0.55 : kind == 1 ? 0.4 : 0.22) * (0.8 + 0.3 * draw::hash01(side.seed, f));
    const draw::Rgb colour = kind == 1 ? p.top : draw::mix(p.material, p.deep, draw::hash01(side.seed + 1, f) * 0.5);
    cairo_save(s.cr());
    cairo_translate(s.cr(), cx, cy);
    cairo_rotate(s.cr(), f * 0.7);
    draw::path_polygon(s.cr(), draw::blob_points(0, 0, r * 1.2, r, side.seed + 50 + f, 0.3, 6));
    draw::fill_cel(s.cr(), draw::cel_from(colour, std::max(1.5, r * 0.25), std::max(1.0, r * 0.12)));
    cairo_restore(s.cr());
  }
  return s.image();
}

// ---- One side ----

Json scenery_rows(const std::string& folder, const std::vector<SceneryPiece>& pieces) {
  Json rows = Json::array();
  for (const SceneryPiece& piece : pieces) {
    Json positions = Json::array();
    for (const draw::Pt& p : piece.positions) positions.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
    rows.push_back({{"texture", folder + "/" + piece.name + ".png"},
                    {"frames", piece.frames},
                    {"durations", piece.durations},
                    {"loop", piece.loop},
                    {"positions", positions},
                    {"cell", {piece.cell_w, piece.cell_h}}});
  }
  return rows;
}

Json catalog_row(const SidePlan& side, const GroundLayers& g, const std::vector<int>& ground_rows, int pivot,
                 int frames, const std::vector<SceneryPiece>& scenery) {
  const std::string folder = "assets/" + folder_of(side);
  const int* crop = DEFAULT_CROP;
  const int full[4] = {0, 0, g.width, g.height};
  if (!is_default(side)) crop = full;
  Json row = {
      {"id", side_id(side)},
      {"name", side.theme->name},
      {"type", side.side_b ? "B" : "A"},
      {"stage_index", side.theme_index + (side.side_b ? 11 : 0)},
      {"room_frame", side.theme_index + (side.side_b ? 11 : 0)},
      {"client_stage", (side.theme_index + 1) % 11},
      {"weather", side.theme->weather},
      {"world_size", {g.width, g.height}},
      {"crop", {crop[0], crop[1], crop[2], crop[3]}},
      {"mask", folder + "/foreground.png"},
      {"background", folder + "/background.png"},
      {"particle", folder + "/particle.png"},
      {"particle_frames", frames},
      {"particle_pivot", {pivot, pivot}},
      {"preview", folder + "/preview.png"},
      {"spawn_ranges", spawn_ranges(g)},
      {"column_ranges", column_ranges(g.width)},
      {"ground_rows", ground_rows},
      {"scenery", scenery_rows(folder, scenery)},
      {"scenery_enabled", !scenery.empty()},
  };
  if (is_default(side)) {
    Json spawns = Json::array();
    for (const Anchor& p : DEFAULT_SPAWNS) spawns.push_back({p.x, p.y});
    row["spawns"] = spawns;
  }
  return row;
}

SideOutput make_side(const Context& context, const SidePlan& side) {
  SideOutput out;
  const int no_crop[4] = {0, 0, 0, 0};
  const GroundLayers g = is_default(side) ? build_ground(side, default_anchors(), DEFAULT_CROP)
                                          : build_ground(side, {}, no_crop);
  const engine::Image ground = paint_ground(side, g);
  const int size = g.width == 1600 ? 1200 : 1300;
  engine::Image backdrop = paint_backdrop(side, size);
  const std::vector<SceneryPiece> scenery = add_scenery(side, backdrop);
  std::vector<int> ground_rows;
  out.preview = make_preview(backdrop, ground, g, ground_rows);
  out.thumbnail = make_thumbnail(backdrop, ground, 560);
  if (draw::contact_dir()) {
    out.view = make_view(backdrop, ground, g, scenery);
    for (const SceneryPiece& piece : scenery) out.strips.push_back(piece.strip);
  }
  const int pivot = is_default(side) ? 24 : 16;
  const int frames = is_default(side) ? 60 : 40;
  const std::string folder = folder_of(side);
  out.ok = draw::write_png(context, folder + "/foreground.png", ground) &&
           draw::write_png(context, folder + "/background.png", backdrop) &&
           draw::write_png(context, folder + "/preview.png", out.preview) &&
           draw::write_png(context, folder + "/particle.png", particle_sheet(side, pivot, frames));
  for (const SceneryPiece& piece : scenery) {
    out.ok = out.ok && draw::write_png(context, folder + "/" + piece.name + ".png", piece.strip);
  }
  out.row = catalog_row(side, g, ground_rows, pivot, frames, scenery);
  return out;
}

std::vector<SideOutput> make_all_sides(const Context& context, const std::vector<SidePlan>& plans) {
  std::vector<SideOutput> outputs(plans.size());
  on_workers(plans.size(), [&](size_t i) { outputs[i] = make_side(context, plans[i]); });
  return outputs;
}

SidePreview preview_of(const SidePlan& side) {
  const int no_crop[4] = {0, 0, 0, 0};
  const GroundLayers g = is_default(side) ? build_ground(side, default_anchors(), DEFAULT_CROP)
                                          : build_ground(side, {}, no_crop);
  const int size = g.width == 1600 ? 1200 : 1300;
  SidePreview out;
  out.id = side_id(side);
  out.stage_index = side.theme_index + (side.side_b ? 11 : 0);
  out.preview = make_preview(paint_backdrop(side, size), paint_ground(side, g), g, out.ground_rows);
  return out;
}

void write_contact_sheets(const std::vector<SideOutput>& outputs) {
  const auto dir = draw::contact_dir();
  if (!dir) return;
  const size_t half = outputs.size() / 2;
  std::vector<const engine::Image*> previews, thumbnails;
  for (size_t i = 0; i < half; ++i) {
    for (size_t side : {i, i + half}) {
      previews.push_back(&outputs[side].preview);
      thumbnails.push_back(&outputs[side].thumbnail);
    }
  }
  draw::contact_sheet(previews, 2).save_png(*dir + "/maps_previews.png");
  draw::contact_sheet(thumbnails, 2).save_png(*dir + "/maps_battle.png");
  std::vector<const engine::Image*> strips;
  for (const SideOutput& out : outputs) {
    for (const engine::Image& strip : out.strips) strips.push_back(&strip);
  }
  if (!strips.empty()) draw::contact_sheet(strips, 1).save_png(*dir + "/maps_scenery.png");
  for (size_t i = 0; i < outputs.size(); ++i) {
    outputs[i].thumbnail.save_png(*dir + "/map_" + outputs[i].row["id"].get<std::string>() + ".png");
    outputs[i].view.save_png(*dir + "/view_" + outputs[i].row["id"].get<std::string>() + ".png");
  }
}

bool write_maps(const Context& context) {
  const std::vector<SidePlan> plans = sides();
  const std::vector<SideOutput> outputs = make_all_sides(context, plans);
  Json rows = Json::array();
  bool ok = true;
  for (const auto& out : outputs) {
    ok = ok && out.ok;
    rows.push_back(out.row);
  }
  write_contact_sheets(outputs);
  return ok && context.write_json("kvd/maps/catalog.json", {{"version", 1}, {"maps", rows}}) &&
         draw::write_png(context, "art/background.png", paint_fallback_backdrop());
}

}  // namespace

const std::vector<SidePreview>& side_previews() {
  static std::vector<SidePreview> previews;
  static std::once_flag drawn;
  std::call_once(drawn, [] {
    const std::vector<SidePlan> plans = sides();
    previews.resize(plans.size());
    on_workers(plans.size(), [&](size_t i) { previews[i] = preview_of(plans[i]); });
  });
  return previews;
}

FORGE_FAMILY("maps", write_maps);

}  // namespace forge::maps
