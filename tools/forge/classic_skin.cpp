// The classic_skin family: runs every registered part into one SkinWriter and writes what they
// gave: the native sheets and their 4x twins, the manifest, the room catalogs and the 4x catalogs.
#include "classic_skin.hpp"

#include <algorithm>
#include <array>
#include <map>

namespace forge::classic_skin {

namespace {

constexpr int HD = 4;
// Sheets at least this tall are treated as whole screens, which matters only to the contact
// sheets.
constexpr int SCREEN_HEIGHT = 200;
// Indexed by the RoomPart value, as are ROOM_HD and the writer's room_assets_, so all of them must
// keep the enum's order and length.
constexpr std::array<const char*, 5> ROOM_PARTS{"details", "reference", "polish", "status", "settings"};
constexpr std::array<const char*, 5> ROOM_HD{"room_smooth_4x", "room_reference_4x", "room_polish_4x",
                                             "room_status_4x", "room_settings_4x"};

Json pair(int a, int b) { return Json::array({a, b}); }

}  // namespace

std::string_view room_part_name(RoomPart part) { return ROOM_PARTS[static_cast<size_t>(part)]; }

std::string room_hd_folder(RoomPart part) {
  return std::string("hd/classic/") + ROOM_HD[static_cast<size_t>(part)] + "/";
}

// A strip of four 107 x 45 frames gives size [428, 45] and frame_size [107, 45]. "order" is left
// out altogether when not given, and button_entry tests for its presence.
Json strip_record(const SheetLayout& layout) {
  Json record{{"file", layout.file},
              {"size", pair(layout.width(), layout.frame_height)},
              {"frame_size", pair(layout.frame_width, layout.frame_height)},
              {"frames", layout.frames}};
  if (layout.order) record["order"] = *layout.order;
  return record;
}

Json image_record(const SheetLayout& layout) {
  return Json{{"file", layout.file}, {"size", pair(layout.width(), layout.frame_height)}};
}

// Works from the record alone, so the 4x size follows the native one: [428, 45] with 4 frames
// becomes [1712, 180] in 4 columns. A picture's record has no "frames" and counts as one column.
Json asset_entry(const Json& record, std::string_view source_root) {
  const Json& size = record.at("size");
  return Json{{"file", record.at("file")},
              {"source", {{"record", record}, {"file", std::string(source_root) + record.at("file").get<std::string>()}}},
              {"size", pair(size[0].get<int>() * HD, size[1].get<int>() * HD)},
              {"columns", record.value("frames", 1)},
              {"rows", 1}};
}

// Needs a record from strip_record: at() throws when "frame_size" is absent, as it is in an
// image_record.
Json button_entry(const Json& record) {
  const Json& frame = record.at("frame_size");
  const int frames = record.value("frames", 1);
  const int fw = frame[0].get<int>() * HD;
  const int fh = frame[1].get<int>() * HD;
  Json entry{{"file", record.at("file")},
             {"source", {{"record", record}, {"file", std::string(SOURCE_ROOT) + record.at("file").get<std::string>()}}},
             {"frames", frames},
             {"frame_size", pair(fw, fh)},
             {"size", pair(fw * frames, fh)}};
  if (record.contains("order")) entry["order"] = record.at("order");
  return entry;
}

engine::Image render(const SheetLayout& layout, const FramePainter& paint, int density) {
  draw::Surface surface(layout.width() * density, layout.frame_height * density);
  cairo_t* cr = surface.cr();
  for (int i = 0; i < layout.frames; ++i) {
    // Each frame starts from the untouched state; without the save and restore, scales, offsets
    // and clips would pile up from one frame to the next.
    cairo_save(cr);
    cairo_scale(cr, density, density);
    // Coming after the scale, the step is in native pixels: frame 2 of width 107 at density 4
    // starts at pixel 214 * 4 = 856.
    cairo_translate(cr, i * layout.frame_width, 0);
    cairo_rectangle(cr, 0, 0, layout.frame_width, layout.frame_height);
    // Keeps a frame's drawing out of its neighbours. Clipping also clears the path, so the painter
    // begins with an empty one.
    cairo_clip(cr);
    paint(cr, i);
    cairo_restore(cr);
  }
  return surface.image();
}

// The record is built and filed before the entry takes over key and layout by move. A repeated key
// replaces the manifest record, but both entries remain and both are drawn.
void SkinWriter::image(std::string key, SheetLayout layout, FramePainter paint, bool hd) {
  Json record = image_record(layout);
  images_[key] = record;
  entries_.push_back({std::move(key), std::move(layout), std::move(paint), std::move(record), hd ? LOBBY_HD : "",
                      Form::asset, SOURCE_ROOT, {}});
}

// Listed among the manifest's images, not in a room catalog; its 4x picture is always made.
void SkinWriter::room_image(std::string key, SheetLayout layout, FramePainter paint) {
  Json record = image_record(layout);
  images_[key] = record;
  entries_.push_back({std::move(key), std::move(layout), std::move(paint), std::move(record),
                      room_hd_folder(RoomPart::details), Form::asset, SOURCE_ROOT, {}});
}

void SkinWriter::strip(std::string key, SheetLayout layout, FramePainter paint, bool hd) {
  Json record = strip_record(layout);
  strips_[key] = record;
  entries_.push_back({std::move(key), std::move(layout), std::move(paint), std::move(record),
                      hd ? BUTTONS_HD : "", Form::button, SOURCE_ROOT, {}});
}

void SkinWriter::room(RoomPart part, std::string key, SheetLayout layout, FramePainter paint, bool hd) {
  Json record = strip_record(layout);
  room_assets_[static_cast<size_t>(part)][key] = record;
  entries_.push_back({std::move(key), std::move(layout), std::move(paint), std::move(record),
                      hd ? room_hd_folder(part) : "", Form::asset, SOURCE_ROOT, {}});
}

// Neither the manifest nor a room catalog learns of this sheet, yet its native picture is still
// written, because the entry has no draw_hd.
void SkinWriter::sheet(std::string hd_folder, std::string key, SheetLayout layout, FramePainter paint) {
  Json record = strip_record(layout);
  entries_.push_back(
      {std::move(key), std::move(layout), std::move(paint), std::move(record), std::move(hd_folder), Form::asset, SOURCE_ROOT, {}});
}

// The entry has no painter, so code that handles entries must test draw_hd before calling render.
// The layout still supplies the native size and file name for the record.
void SkinWriter::substitute(std::string hd_folder, std::string key, SheetLayout layout, std::string source_root,
                            std::function<engine::Image()> draw_hd) {
  Json record = strip_record(layout);
  entries_.push_back({std::move(key), std::move(layout), nullptr, std::move(record), std::move(hd_folder), Form::asset,
                      std::move(source_root), std::move(draw_hd)});
}

// A substitute has no native painter here, so its native view is the 4x drawing shrunk; only the
// contact sheets use it.
engine::Image SkinWriter::native(const Entry& e) const {
  if (!e.draw_hd) return render(e.layout, e.paint, 1);
  return draw::scaled(e.draw_hd(), e.layout.width(), e.layout.frame_height);
}

engine::Image SkinWriter::hd(const Entry& e) const { return e.draw_hd ? e.draw_hd() : render(e.layout, e.paint, HD); }

// The catalogs are written only once every sheet has been, so they do not name pictures that
// failed. The contact sheet is attempted either way.
bool SkinWriter::write(const Context& context) const {
  const bool ok = write_sheets(context) && write_catalogs(context);
  write_contact_sheet();
  return ok;
}

bool SkinWriter::write_sheets(const Context& context) const {
  for (const Entry& e : entries_) {
    // Skips the native picture of a substitute, which another family writes. The first failed
    // write ends the whole pass.
    if (!e.draw_hd && !draw::write_png(context, "classic/" + e.layout.file, render(e.layout, e.paint, 1))) return false;
    if (e.hd_folder.empty()) continue;
    if (!draw::write_png(context, e.hd_folder + e.layout.file, hd(e))) return false;
  }
  return true;
}

bool SkinWriter::write_catalogs(const Context& context) const {
  bool ok = context.write_json("classic/manifest.json", Json{{"images", images_}, {"strips", strips_}});
  for (size_t part = 0; part < ROOM_PARTS.size(); ++part) {
    ok = ok && context.write_json(std::string("classic/room/") + ROOM_PARTS[part] + "/catalog.json",
                                  Json{{"assets", room_assets_[part]}});
  }
  // One catalog per family folder that received a substitute.
  std::map<std::string, Json> catalogs;
  for (const Entry& e : entries_) {
    if (e.hd_folder.empty()) continue;
    // Looking up a new folder creates a null entry, which marks the first visit; the version and
    // scale are then set once, before entries are added.
    Json& catalog = catalogs[e.hd_folder];
    if (catalog.is_null()) catalog = Json{{"version", 1}, {"scale", HD}};
    if (e.form == Form::button) {
      catalog["buttons"][e.key] = button_entry(e.record);
    } else {
      catalog["assets"][e.key] = asset_entry(e.record, e.source_root);
    }
  }
  // The folder names end in a slash, so the file name can be appended directly.
  for (const auto& [folder, catalog] : catalogs) ok = ok && context.write_json(folder + "catalog.json", catalog);
  return ok;
}

namespace {

// Pixel-for-pixel enlargement, as the stage shows a native sheet.
engine::Image enlarged(const engine::Image& image, int factor) {
  engine::Image out(image.width() * factor, image.height() * factor);
  for (int y = 0; y < out.height(); ++y) {
    // Integer division repeats each source pixel factor times both ways: at factor 3, columns 0 to
    // 2 all read source column 0.
    for (int x = 0; x < out.width(); ++x) out.set_pixel(x, y, image.pixel(x / factor, y / factor));
  }
  return out;
}

}  // namespace

// Every native sheet beside its 4x twin shrunk back to native size, for a look by hand.
constexpr int MAX_CONTACT_WIDTH = 4000;
constexpr int MAX_CONTACT_CELL = 200;

void SkinWriter::write_contact_sheet() const {
  const auto dir = draw::contact_dir();
  if (!dir) return;
  std::vector<engine::Image> images;
  // Pointers into images are kept across the loop, so it must never reallocate. Each entry adds at
  // most two pictures, which this reserve covers.
  images.reserve(entries_.size() * 2);
  std::vector<const engine::Image*> pointers;
  for (const Entry& e : entries_) {
    // Small sheets are shown larger, so a rank icon can be judged pixel by pixel; whole screens
    // stay at native size and only on their own sheet, as every cell takes the largest's size.
    // Wide sheets are not enlarged past what one picture can hold.
    const bool screen = e.layout.frame_height >= SCREEN_HEIGHT;
    // Aims at about 100 px of height but enlarges at least three times: a 13 px sheet gets 7, a 45
    // px one gets 3. The inner max avoids dividing by zero.
    const int small = std::max(3, 100 / std::max(1, e.layout.frame_height));
    // Width can lower the factor: a sheet 1500 px wide gets 4000 / 1500 = 2, and one wider than
    // 4000 stays at 1.
    const int factor = screen ? 1 : std::max(1, std::min(small, MAX_CONTACT_WIDTH / std::max(1, e.layout.width())));
    const size_t first = images.size();
    images.push_back(enlarged(native(e), factor));
    if (!e.hd_folder.empty()) {
      // Brought to the same shown size as the enlarged native sheet, so the two can be compared
      // directly.
      images.push_back(draw::scaled(hd(e), e.layout.width() * factor, e.layout.frame_height * factor));
    }
    std::vector<const engine::Image*> pair;
    for (size_t i = first; i < images.size(); ++i) pair.push_back(&images[i]);
    draw::contact_sheet(pair, 1).save_png(*dir + "/classic_skin_" + e.key + ".png");
    // The common sheet takes only what stays small after enlarging: a 66 px sheet at 3 is 198 high
    // and fits, a 67 px one at 201 does not. Those left out still have their own picture.
    const bool fits = e.layout.width() * factor <= MAX_CONTACT_WIDTH && e.layout.frame_height * factor <= MAX_CONTACT_CELL;
    if (!screen && fits) pointers.insert(pointers.end(), pair.begin(), pair.end());
  }
  draw::contact_sheet(pointers, 1).save_png(*dir + "/classic_skin.png");
}

// The list is made on the first call, so static registrars in other source files can add to it
// whatever order they are initialised in.
std::vector<Part>& parts() {
  static std::vector<Part> all;
  return all;
}

PartRegistrar::PartRegistrar(const char* name, void (*add)(SkinWriter&)) { parts().push_back({name, add}); }

namespace {

bool write_classic_skin(const Context& context) {
  auto all = parts();
  // Registration order across source files is not fixed by the language; sorting a copy by name
  // gives the parts a steady order, provided their names differ.
  std::sort(all.begin(), all.end(), [](const Part& a, const Part& b) { return a.name < b.name; });
  SkinWriter writer;
  for (const Part& part : all) part.add(writer);
  return writer.write(context);
}

}  // namespace

FORGE_FAMILY("classic_skin", write_classic_skin);

}  // namespace forge::classic_skin
