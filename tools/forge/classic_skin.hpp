#pragma once

// The classic skin's writers. Every classic picture goes through one SkinWriter: it draws each
// sheet from its painter twice, at native size and at four times (never an upscale), writes the
// skin manifest, the five room catalogs and the 4x catalogs, and builds each 4x entry from the
// native record itself, so a substitute can never drift from the record it replaces.
//
// The lobby and the room add their sheets through CLASSIC_SKIN_PART; the parts run in name
// order inside the one classic_skin family, so the manifest is written once with all of them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include "draw.hpp"
#include "engine/core/image.hpp"
#include "family.hpp"

namespace forge::classic_skin {

using Json = nlohmann::json;

// The widget kit's palette (src/app/ui.hpp), so the skin and the kit read as one program.
inline constexpr draw::Rgb UI_INK = draw::hex(0x0b1b2e);
inline constexpr draw::Rgb UI_CREAM = draw::hex(0xedf5ff);
inline constexpr draw::Rgb UI_MUTED = draw::hex(0xafc8df);
inline constexpr draw::Rgb UI_TEAL = draw::hex(0x6fdbef);
inline constexpr draw::Rgb UI_STEEL = draw::hex(0x91b4d8);
inline constexpr draw::Rgb UI_AMBER = draw::hex(0xffc760);

// Frame `index` of a sheet, drawn in native pixels with (0, 0) at the frame's top-left; the
// context is already scaled to the density and clipped to the frame.
using FramePainter = std::function<void(cairo_t* cr, int index)>;

// One native sheet: frames of one size in one row, left to right.
struct SheetLayout {
  std::string file;  // relative to the family's source root (assets/classic/ for the skin)
  int frame_width = 0;
  int frame_height = 0;
  int frames = 1;
  std::optional<Json> order;  // carried into the record when given
  int width() const { return frame_width * frames; }
};

enum class RoomPart { details, reference, polish, status, settings };

// Faces of a button strip (normal, hover, pressed, disabled), and of one that also lights up.
inline constexpr int FACES = 4;
inline constexpr int LIT_FACES = 5;

// The package folders, relative to assets/.
inline constexpr const char* SOURCE_ROOT = "assets/classic/";
inline constexpr const char* LOBBY_HD = "hd/classic/lobby_smooth_4x/";
inline constexpr const char* BUTTONS_HD = "hd/classic/buttons_smooth_4x/";
std::string_view room_part_name(RoomPart part);
std::string room_hd_folder(RoomPart part);

// The native record of a sheet: "file", "size", "frame_size", "frames" and "order" when given.
Json strip_record(const SheetLayout& layout);
// The record of a whole picture: "file" and "size".
Json image_record(const SheetLayout& layout);
// The 4x entries built from a native record: the asset form (whole sheets) and the button form.
Json asset_entry(const Json& record, std::string_view source_root);
Json button_entry(const Json& record);
// The sheet drawn at `density` times its native size.
engine::Image render(const SheetLayout& layout, const FramePainter& paint, int density);

class SkinWriter {
 public:
  // An image of the manifest ("file" and "size"); with `hd` its 4x goes into the lobby family.
  void image(std::string key, SheetLayout layout, FramePainter paint, bool hd);
  // An image of the manifest that the room art serves: its 4x goes into the room's default
  // folder.
  void room_image(std::string key, SheetLayout layout, FramePainter paint);
  // A button strip of the manifest; with `hd` its 4x goes into the button catalog.
  void strip(std::string key, SheetLayout layout, FramePainter paint, bool hd);
  // A sheet of one room catalog; with `hd` its 4x goes into that part's family folder.
  void room(RoomPart part, std::string key, SheetLayout layout, FramePainter paint, bool hd);
  // A sheet read by record alone (no manifest entry), with its 4x in the family folder `hd`.
  void sheet(std::string hd_folder, std::string key, SheetLayout layout, FramePainter paint);
  // The 4x twin of a native sheet another family writes under `source_root` (an "assets/..."
  // folder): only the 4x picture, drawn by `draw_hd`, and its entry in the folder's catalog.
  void substitute(std::string hd_folder, std::string key, SheetLayout layout, std::string source_root,
                  std::function<engine::Image()> draw_hd);

  bool write(const Context& context) const;

 private:
  enum class Form { asset, button };
  struct Entry {
    std::string key;
    SheetLayout layout;
    FramePainter paint;
    Json record;
    std::string hd_folder;  // empty: no substitute
    Form form = Form::asset;
    std::string source_root = SOURCE_ROOT;
    std::function<engine::Image()> draw_hd;  // set: the native sheet is another family's
  };
  engine::Image native(const Entry& e) const;
  engine::Image hd(const Entry& e) const;
  bool write_sheets(const Context& context) const;
  bool write_catalogs(const Context& context) const;
  void write_contact_sheet() const;

  std::vector<Entry> entries_;
  Json images_ = Json::object();
  Json strips_ = Json::object();
  std::vector<Json> room_assets_ = std::vector<Json>(5, Json::object());
};

// Square-cell lettering: each glyph is 3 columns by 5 rows of cells whose widths and heights
// are given, so the same letters serve a 13 px button word and a 5 px badge.
struct BlockFont {
  std::vector<double> columns{3, 2, 3};
  std::vector<double> rows{3, 2, 3, 2, 3};
  double gap = 2;
  double glyph_width() const;
  double height() const;
  double width(std::string_view text) const;
};
// Adds the cells of `text` (upper-case letters, digits, space) to the current path, top-left at
// (x, y).
void path_block_text(cairo_t* cr, const BlockFont& font, std::string_view text, double x, double y);
// The text with a one-pixel ink shadow below right and a two-tone face.
void block_text(cairo_t* cr, const BlockFont& font, std::string_view text, double x, double y, draw::Rgb top,
                draw::Rgb bottom);

// A rounded rectangle added to the current path.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);

// The flat metallic footer shell of the text buttons (107 x 45), in face `state` 0..3.
void paint_footer_shell(cairo_t* cr, int state, double width, double height);
// The lettering colours of face `state` (top and bottom of the two-tone face).
draw::Rgb lettering_top(int state);
draw::Rgb lettering_bottom(int state);

// The room's "SIDE B" plate (81 x 24), a plain package picture beside the room's sheets.
void paint_side_b_plate(cairo_t* cr);

// A contribution of sheets to the writer; the parts run in name order.
struct Part {
  std::string name;
  void (*add)(SkinWriter&);
};
std::vector<Part>& parts();
struct PartRegistrar {
  PartRegistrar(const char* name, void (*add)(SkinWriter&));
};

}  // namespace forge::classic_skin

#define CLASSIC_SKIN_PART(name, fn) \
  static const ::forge::classic_skin::PartRegistrar classic_skin_part_##fn(name, &fn)
