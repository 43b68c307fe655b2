// The avatar family: the converted avatar catalog with its native records (classic.json), the
// legacy catalog of the older keys, every piece's layer sheets and light layers, the legacy
// frame grids and the shop portraits, all drawn from the pieces' rows in avatar_looks.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "avatar_looks.hpp"
#include "avatar_paint.hpp"
#include "draw.hpp"
#include "family.hpp"

namespace forge::avatars_family {

namespace {

using forge::avatars::Light;
using forge::avatars::Look;
using forge::avatars::Pose;
using Json = nlohmann::json;

namespace avatars = forge::avatars;
namespace draw = forge::draw;

// Counts the poses pose_of accepts, 0 to 10, so taking a frame number modulo HALF always gives a
// valid pose. Sheets of FRAMES pictures are also laid out HALF to a row, which puts each half on a
// row of its own.
constexpr int HALF = 11;  // frames of one half of a layer or a grid
constexpr int FRAMES = 2 * HALF;
constexpr int LIGHT_LOOP = 6;  // frames of a short light loop
constexpr int PORTRAIT_W = 88;
constexpr int PORTRAIT_H = 80;
constexpr int PORTRAIT_MARGIN = 5;
// Keeps a tiny piece from being blown up to fill the well: one 5 px wide would otherwise be drawn
// at 78 / 5 = 15.6 times its size.
constexpr double PORTRAIT_MAX_SCALE = 4.0;
constexpr int CONTACT_SCALE = 3;
// A flag's portrait shows its cloth and the top of its pole: this far down the avatar.
constexpr double FLAG_PORTRAIT_BOTTOM = -29.0;
// Layer frames are drawn 5 px up and left of their offset.
constexpr int LAYER_SHIFT = 5;
// Where each category's legacy pivot sits (head, body, glasses, flag).
constexpr std::array<std::pair<int, int>, 4> LEGACY_ANCHORS{{{7, -17}, {0, 0}, {9, -17}, {11, -17}}};
// Indexed by slot, not by category; the two orders differ in their first two places.
constexpr std::array<const char*, 4> SLOT_NAMES{"body", "head", "glasses", "flag"};
// Turns a category into its slot: category 0 (head) gives slot 1, "head", and category 1 (body)
// gives slot 0, "body".
constexpr std::array<int, 4> CATEGORY_SLOT{1, 0, 2, 3};
// Older keys and the converted piece that draws each; "2:2:0" takes the male headset.
constexpr std::array<std::pair<const char*, const char*>, 14> LEGACY_KEYS{{
    {"0:0:0", "kvd:0:0:0"}, {"0:0:1", "kvd:0:0:1"}, {"0:0:2", "kvd:0:0:2"}, {"0:0:3", "kvd:0:0:3"},
    {"1:0:0", "kvd:1:0:0"}, {"0:1:0", "kvd:0:1:0"}, {"0:1:1", "kvd:0:1:1"}, {"0:1:2", "kvd:0:1:2"},
    {"0:1:3", "kvd:0:1:3"}, {"1:1:0", "kvd:1:1:0"}, {"0:2:1", "kvd:0:2:2"}, {"2:3:0", "kvd:2:3:0"},
    {"2:3:1", "kvd:2:3:1"}, {"2:2:0", "kvd:0:2:0"},
}};

const std::string SHEETS = "kvd/avatars/sheets/";
const std::string PORTRAITS = "kvd/avatars/portraits/";
const std::string LEGACY_SHEETS = "quorvelle/avatars/sheets/";
// Put in front of a path only where a JSON row names a picture; the paths handed to write_png go
// without it.
const std::string PACKAGE = "assets/";

// ---- Pictures ----

engine::Image frame(const Look& look, const Pose& pose, bool light) {
  draw::Surface surface(avatars::BOX_W, avatars::BOX_H);
  // Moves the box's top-left corner to pixel (0, 0), so the seat, the painters' origin, lands at
  // pixel (18, 52) of every frame.
  cairo_translate(surface.cr(), -avatars::BOX_X, -avatars::BOX_Y);
  if (light) {
    avatars::paint_light(surface.cr(), look, pose);
  } else {
    avatars::paint_piece(surface.cr(), look, pose);
  }
  return surface.image();
}

// Frames side by side, `columns` to a row, copied pixel for pixel.
engine::Image grid(const std::vector<engine::Image>& frames, int columns) {
  // Rounds up so that a part-filled last row still gets its space: 22 frames in 11 columns give 32
  // / 11 = 2 rows.
  const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
  engine::Image out(columns * avatars::BOX_W, rows * avatars::BOX_H);
  for (size_t i = 0; i < frames.size(); ++i) {
    // Frame 12 of an 11-column grid falls in column 1 of row 1, at pixel (50, 60). frame_records
    // repeats this arithmetic, so the two must change together.
    const int ox = static_cast<int>(i) % columns * avatars::BOX_W;
    const int oy = static_cast<int>(i) / columns * avatars::BOX_H;
    for (int y = 0; y < avatars::BOX_H; ++y) {
      for (int x = 0; x < avatars::BOX_W; ++x) out.set_pixel(ox + x, oy + y, frames[i].pixel(x, y));
    }
  }
  return out;
}

// Both halves of a layer or grid: the body plays the first, every other piece the second.
std::vector<engine::Image> halves(const Look& look, bool looped, bool light) {
  std::vector<engine::Image> frames;
  // The second half repeats the same eleven poses, so frame 11 is drawn like frame 0 and both
  // halves stay in step.
  for (int i = 0; i < FRAMES; ++i) frames.push_back(frame(look, avatars::pose_of(i % HALF, looped), light));
  return frames;
}

// Light frames only, in a loop of their own length; write_piece lays them out in a single row of
// LIGHT_LOOP columns.
std::vector<engine::Image> light_loop(const Look& look) {
  std::vector<engine::Image> frames;
  for (int i = 0; i < LIGHT_LOOP; ++i) frames.push_back(frame(look, avatars::pulse_pose(i, LIGHT_LOOP), true));
  return frames;
}

// The right and bottom edges are exclusive, so x1 - x0 is the width with nothing to add.
struct Bounds {
  double x0, y0, x1, y1;
};

// The piece's drawn extent at its first frame, in avatar pixels.
Bounds drawn_bounds(const Look& look) {
  // The probe is drawn at four times the size, so the edges are found to a quarter of an avatar
  // pixel.
  constexpr int S = 4;
  draw::Surface probe(avatars::BOX_W * S, avatars::BOX_H * S);
  cairo_scale(probe.cr(), S, S);
  cairo_translate(probe.cr(), -avatars::BOX_X, -avatars::BOX_Y);
  // The light is left out of the measurement, so a glow reaching past the piece does not make its
  // portrait smaller.
  avatars::paint_piece(probe.cr(), look, avatars::pose_of(0, false));
  const engine::Image image = probe.image();
  // The box starts inside out, so the first pixel that counts sets all four edges, and a drawing
  // with no such pixel can be told by x1 <= x0.
  int x0 = image.width(), y0 = image.height(), x1 = 0, y1 = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Nearly transparent pixels are passed over, so a faint smoothed edge does not widen the
      // box.
      if (image.alpha(x, y) < 16) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x + 1);
      y1 = std::max(y1, y + 1);
    }
  }
  // An empty drawing gets a one-pixel box, which keeps portrait from dividing by zero.
  if (x1 <= x0) return {0, 0, 1, 1};
  // Back from probe pixels to avatar pixels: probe column 40 is -18 + 40 / 4 = -8.
  Bounds b{avatars::BOX_X + x0 / double(S), avatars::BOX_Y + y0 / double(S), avatars::BOX_X + x1 / double(S),
           avatars::BOX_Y + y1 / double(S)};
  // As y grows downward, the smaller value is the higher edge. Only the measured box is cut;
  // portrait still paints the whole flag, so the pole may run on below the box.
  if (look.category == forge::avatars::Category::flag) b.y1 = std::min(b.y1, FLAG_PORTRAIT_BOTTOM);
  return b;
}

// The piece alone, as large as the card's portrait well allows, centred.
engine::Image portrait(const Look& look) {
  const Bounds b = drawn_bounds(look);
  // The tighter side decides. A piece of 20 by 26 px could grow 78 / 20 = 3.9 times across but
  // only 70 / 26 = 2.69 times down, so it is drawn at 2.69.
  const double scale = std::min({(PORTRAIT_W - 2.0 * PORTRAIT_MARGIN) / (b.x1 - b.x0),
                                 (PORTRAIT_H - 2.0 * PORTRAIT_MARGIN) / (b.y1 - b.y0), PORTRAIT_MAX_SCALE});
  draw::Surface surface(PORTRAIT_W, PORTRAIT_H);
  cairo_t* cr = surface.cr();
  // Cairo applies the last transform to the coordinates first: the box's centre moves to the
  // origin, is scaled there, then lands in the middle of the picture. Another order would scale
  // the offsets too.
  cairo_translate(cr, PORTRAIT_W / 2.0, PORTRAIT_H / 2.0);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -(b.x0 + b.x1) / 2.0, -(b.y0 + b.y1) / 2.0);
  const Pose pose = avatars::pose_of(0, false);
  avatars::paint_piece(cr, look, pose);
  avatars::paint_light(cr, look, pose);
  return surface.image();
}

// ---- Rows ----

Json frame_records(int count, int columns) {
  // Describes the cells that grid fills, so it must be given the same frame count and columns as
  // the picture. Every frame has the same offset, (-13, -47), which makes up for the layer shift.
  Json frames = Json::array();
  for (int i = 0; i < count; ++i) {
    frames.push_back({{"region", {i % columns * avatars::BOX_W, i / columns * avatars::BOX_H, avatars::BOX_W,
                                  avatars::BOX_H}},
                      {"offset", {avatars::BOX_X + LAYER_SHIFT, avatars::BOX_Y + LAYER_SHIFT}}});
  }
  return frames;
}

// Shared by both catalogs. The portrait path follows from the look passed in, which is why
// write_legacy_piece replaces it afterwards.
Json shop_fields(const Look& look) {
  return {{"gender", look.gender},
          {"category", static_cast<int>(look.category)},
          {"id", look.id},
          {"name", look.name},
          {"description", look.description},
          {"bonuses", look.bonuses},
          {"gold_price", look.gold_price},
          {"cash_price", look.cash_price},
          {"portrait", PACKAGE + PORTRAITS + avatars::stem(look) + ".png"}};
}

// Fills the row even when a picture could not be written; the result tells the caller. After a
// failed write the remaining pictures of this piece are not attempted.
bool write_piece(const forge::Context& context, const Look& look, Json& row) {
  const std::string stem = avatars::stem(look);
  Json layers = Json::array();
  layers.push_back({{"atlas", PACKAGE + SHEETS + stem + ".png"},
                    {"source", stem + ".img"},
                    {"frames", frame_records(FRAMES, HALF)}});
  bool ok = draw::write_png(context, SHEETS + stem + ".png", grid(halves(look, false, false), HALF));
  if (look.light != Light::none) {
    // Visors and cores pulse in a short loop; flag emblems follow the cloth's 22 frames.
    const bool loop = look.light != Light::emblem;
    const std::vector<engine::Image> frames = loop ? light_loop(look) : halves(look, false, true);
    // The same value goes to the records and to the grid, so the regions match the pixels of the
    // light sheet.
    const int columns = loop ? LIGHT_LOOP : HALF;
    layers.push_back({{"atlas", PACKAGE + SHEETS + stem + "_light.png"},
                      {"source", stem + "l.img"},
                      {"frames", frame_records(static_cast<int>(frames.size()), columns)}});
    ok = ok && draw::write_png(context, SHEETS + stem + "_light.png", grid(frames, columns));
  }
  ok = ok && draw::write_png(context, PORTRAITS + stem + ".png", portrait(look));
  row = shop_fields(look);
  row["key"] = avatars::kvd_key(look);
  row["source"] = "kvd";
  row["buyable"] = look.buyable;
  row["art_available"] = true;
  row["layers"] = std::move(layers);
  return ok;
}

// Gives null when no row has that key, which write_avatars counts as a failure. The pointer leads
// into the looks table itself, so it depends on that table staying in place.
const Look* look_for(std::string_view kvd_key) {
  for (const Look& look : avatars::looks()) {
    if (avatars::kvd_key(look) == kvd_key) return &look;
  }
  return nullptr;
}

// The legacy key's own gender and id, with the drawing of its converted piece.
bool write_legacy_piece(const forge::Context& context, std::string_view key, const Look& look, Json& row) {
  // A copy, so the shared row keeps its own gender and id while its names, prices and bonuses
  // carry over.
  Look legacy = look;
  legacy.gender = key[0] - '0';
  // Skips "g:c:", which holds only while gender and category are single digits. "0:2:1" gives
  // gender 0 and id 1, although its drawing comes from "kvd:0:2:2".
  legacy.id = std::stoi(std::string(key.substr(4)));
  std::string stem = "legacy_" + std::string(key);
  // Colons are not allowed in file names on every system: "0:2:1" becomes "legacy_0_2_1".
  std::replace(stem.begin(), stem.end(), ':', '_');
  const auto [anchor_x, anchor_y] = LEGACY_ANCHORS[static_cast<size_t>(look.category)];
  row = shop_fields(legacy);
  row["key"] = std::string(key);
  row["atlas"] = PACKAGE + LEGACY_SHEETS + stem + ".png";
  row["frame_size"] = {avatars::BOX_W, avatars::BOX_H};
  // Turns the anchor from seat coordinates into frame pixels: the head's (7, -17) becomes (25,
  // 35).
  row["pivot"] = {anchor_x - avatars::BOX_X, anchor_y - avatars::BOX_Y};
  // No portrait is drawn for a legacy key; it points at the one write_piece saves for the
  // converted piece.
  row["portrait"] = PACKAGE + PORTRAITS + avatars::stem(look) + ".png";
  return draw::write_png(context, LEGACY_SHEETS + stem + ".png", grid(halves(look, true, false), HALF));
}

// ---- Contact sheets ----

// A worn set drawn straight from the shapes, flag first and body on top, at the contact scale.
engine::Image worn(const std::array<const Look*, 4>& set) {
  constexpr int W = avatars::BOX_W * CONTACT_SCALE;
  constexpr int H = avatars::BOX_H * CONTACT_SCALE;
  draw::Surface surface(W, H);
  cairo_t* cr = surface.cr();
  draw::set_source(cr, draw::hex(0x2b3548));
  cairo_paint(cr);
  cairo_scale(cr, CONTACT_SCALE, CONTACT_SCALE);
  cairo_translate(cr, -avatars::BOX_X, -avatars::BOX_Y);
  const Pose pose = avatars::pose_of(0, false);
  // These are category numbers in painting order: flag, head, glasses, body. Each light is painted
  // right after its own piece, so the pieces that follow can cover it.
  for (const int category : {3, 0, 2, 1}) {
    const Look* look = set[static_cast<size_t>(category)];
    if (look == nullptr) continue;
    avatars::paint_piece(cr, *look, pose);
    avatars::paint_light(cr, *look, pose);
  }
  return surface.image();
}

// A look of gender 2 fits both genders. If several looks with id 0 fit one category, the last in
// the table wins; a category with none stays null and worn skips it.
std::array<const Look*, 4> default_set(int gender) {
  std::array<const Look*, 4> set{};
  for (const Look& look : avatars::looks()) {
    const bool fits = look.gender == gender || look.gender == 2;
    if (fits && look.id == 0) set[static_cast<size_t>(look.category)] = &look;
  }
  return set;
}

void write_contact_sheets(const std::vector<engine::Image>& portraits) {
  const auto dir = draw::contact_dir();
  if (!dir) return;
  std::vector<const engine::Image*> shown;
  for (const auto& image : portraits) shown.push_back(&image);
  draw::contact_sheet(shown, 12).save_png(*dir + "/avatars_portraits.png");
  std::vector<engine::Image> sets;
  for (const Look& look : avatars::looks()) {
    // A look for either gender is shown on alternating wearers by its id: id 3 goes on gender 1,
    // id 4 on gender 0. The look then takes the place of the default piece in its category.
    auto set = default_set(look.gender == 2 ? look.id % 2 : look.gender);
    set[static_cast<size_t>(look.category)] = &look;
    sets.push_back(worn(set));
  }
  shown.clear();
  // Addresses are taken only once sets is complete, because growing the vector could move its
  // images.
  for (const auto& image : sets) shown.push_back(&image);
  draw::contact_sheet(shown, 11, 4).save_png(*dir + "/avatars_worn.png");
}

bool write_avatars(const forge::Context& context) {
  bool ok = true;
  Json records = Json::array();
  Json classic = Json::array();
  std::vector<engine::Image> portraits;
  for (const Look& look : avatars::looks()) {
    Json row;
    // The call stands before ok so that a failed piece does not keep the later ones from being
    // written.
    ok = write_piece(context, look, row) && ok;
    records.push_back(std::move(row));
    const int slot = CATEGORY_SLOT[static_cast<size_t>(look.category)];
    classic.push_back({{"key", avatars::kvd_key(look)},
                       {"dat", std::string("avatar/") + SLOT_NAMES[static_cast<size_t>(slot)] + "/" +
                                   avatars::stem(look) + ".dat"},
                       {"slot", slot},
                       {"slot_name", SLOT_NAMES[static_cast<size_t>(slot)]}});
    // The portrait is drawn a second time, and only when contact sheets are wanted.
    if (draw::contact_dir()) portraits.push_back(portrait(look));
  }
  Json legacy = Json::array();
  for (const auto& [key, converted] : LEGACY_KEYS) {
    const Look* look = look_for(converted);
    Json row;
    // The null test comes first, so an unknown piece is never dereferenced. Its row then stays a
    // JSON null in the legacy catalog and the family reports failure.
    ok = look != nullptr && write_legacy_piece(context, key, *look, row) && ok;
    legacy.push_back(std::move(row));
  }
  // The catalogs are written even after a failure, each call again standing before ok.
  ok = context.write_json("kvd/avatars/catalog.json", {{"version", 1}, {"records", records}}) && ok;
  ok = context.write_json("kvd/avatars/classic.json", {{"version", 1}, {"records", classic}}) && ok;
  ok = context.write_json("quorvelle/avatars/catalog.json", legacy) && ok;
  write_contact_sheets(portraits);
  return ok;
}

}  // namespace

FORGE_FAMILY("avatars", write_avatars);

}  // namespace forge::avatars_family
