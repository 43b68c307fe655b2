// The frame catalogs of the classic windows: one PNG per frame and a catalog from "entry:n" to
// the frame's file, size, pivot and the file's SHA-256, with each entry's frame count. The
// result window's catalog is written here, and so is the 8 by 12 bitmap font sheet ("font:0")
// that every frame catalog lists.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "draw.hpp"
#include "engine/core/sha256.hpp"
#include "family.hpp"
#include "result_art.hpp"
#include "shop_art.hpp"

namespace forge::frame_catalogs_family {

namespace {

using Json = nlohmann::json;
namespace art = forge::result_art;

// Both catalogs pass this to add, so they list one shared font file outside their own folders.
constexpr const char* FONT_FILE = "kvd/font/font_0.png";

struct Frame {
  std::string entry;
  int number = 0;
  engine::Image image;
};

// Writes each frame's picture and lists it: frames under "entry:n", entries with the count of
// their frames (the highest number plus one).
class CatalogWriter {
 public:
  // Only a reference to the context is kept, so the context must outlive the writer.
  CatalogWriter(const forge::Context& context, std::string folder) : context_(context), folder_(std::move(folder)) {}

  // Encodes, writes, then records, so a picture that fails to encode or write never enters the
  // catalog. Adding the same entry and number again replaces the record and leaves the count
  // alone.
  bool add(const Frame& frame, const std::string& file = "") {
    // With folder kvd/result, entry numfont and number 87 this gives kvd/result/numfont_87.png; a
    // non-empty file is used as it stands, relative to the package root.
    const std::string path = file.empty() ? folder_ + "/" + frame.entry + "_" + std::to_string(frame.number) + ".png"
                                          : file;
    const auto bytes = forge::draw::encode_png_fast(frame.image);
    if (!bytes || !context_.write_bytes(path, *bytes)) return false;
    // The hash covers the very bytes written above, so it identifies the encoded file and not just
    // its pixels.
    frames_[frame.entry + ":" + std::to_string(frame.number)] = {
        {"file", path},
        {"size", {frame.image.width(), frame.image.height()}},
        {"pivot", {0, 0}},
        {"sha256", engine::sha256::of_bytes(*bytes)}};
    // A new entry starts at 0. Numbers may come in any order and with gaps: the highest numfont
    // frame of the result window is 225, so its count is 226 although far fewer are listed.
    int& count = counts_[frame.entry];
    count = std::max(count, frame.number + 1);
    return true;
  }

  bool write() const {
    Json entries = Json::object();
    for (const auto& [entry, count] : counts_) entries[entry] = {{"frames", count}};
    return context_.write_json(folder_ + "/catalog.json", {{"version", 1}, {"frames", frames_}, {"entries", entries}});
  }

 private:
  const forge::Context& context_;
  std::string folder_;
  Json frames_ = Json::object();
  std::map<std::string, int> counts_;
};

std::vector<Frame> result_frames() {
  std::vector<Frame> frames;
  frames.push_back({"result_back", 0, art::panel(false)});
  frames.push_back({"result_back", 1, art::panel(true)});
  frames.push_back({"result_back", 2, art::row(false)});
  frames.push_back({"result_back", 3, art::row(true)});
  // Each tone takes ten consecutive numbers, base plus digit: 7 lands on 87, 97, 110 and 121.
  // Numbers 100 to 102 and 113 fall between these runs and are filled below.
  for (int d = 0; d < 10; ++d) {
    frames.push_back({"numfont", 80 + d, art::digit(d, art::Tone::points)});
    frames.push_back({"numfont", 90 + d, art::digit(d, art::Tone::negative_points)});
    frames.push_back({"numfont", 103 + d, art::digit(d, art::Tone::team_a)});
    frames.push_back({"numfont", 114 + d, art::digit(d, art::Tone::team_b)});
  }
  frames.push_back({"numfont", 100, art::point_suffix(false)});
  frames.push_back({"numfont", 101, art::point_suffix(true)});
  // The index -1 asks digit for a picture outside the 0 to 9 run; three of the four tones get one,
  // points does not.
  frames.push_back({"numfont", 102, art::digit(-1, art::Tone::negative_points)});
  frames.push_back({"numfont", 113, art::gold_suffix(false)});
  frames.push_back({"numfont", 124, art::gold_suffix(true)});
  frames.push_back({"numfont", 224, art::digit(-1, art::Tone::team_a)});
  frames.push_back({"numfont", 225, art::digit(-1, art::Tone::team_b)});
  for (int state = 0; state < 4; ++state) frames.push_back({"b_result_confirm", state, art::ok_button(state)});
  return frames;
}

// The avatar shop's frames; "font:0" is added by the writer.
std::vector<Frame> shop_frames() {
  namespace shop = forge::shop_art;
  std::vector<Frame> frames;
  frames.push_back({"store_back", 0, shop::background()});
  frames.push_back({"store_myavatar", 0, shop::side_panel()});
  frames.push_back({"store_myavatar", 1, shop::selection_bar()});
  frames.push_back({"store_avatar", 0, shop::card(false)});
  frames.push_back({"store_avatar", 1, shop::card(true)});
  for (int mark = 2; mark <= 7; ++mark) frames.push_back({"store_avatar", mark, shop::card_mark(mark)});
  for (int icon = 0; icon < 24; ++icon) frames.push_back({"store_icon", icon, shop::icon(icon)});
  for (int back = 0; back < 2; ++back) frames.push_back({"store_window_back", back, shop::window_back(back)});
  // The family value is both the first frame number and an argument of the painter: family 40 with
  // digit 3 becomes numfont 43. These numbers are separate from the result window's numfont, which
  // lives in another catalog.
  for (int family : {0, 40, 50, 60}) {
    for (int d = 0; d < 10; ++d) frames.push_back({"numfont", family + d, shop::digit(family, d)});
  }
  frames.push_back({"numfont", 279, shop::comma(false)});
  frames.push_back({"numfont", 280, shop::comma(true)});
  for (const char* entry : {"b_store_cap", "b_store_cloth", "b_store_glasse", "b_store_flag", "b_store_up",
                            "b_store_down", "b_store_puton", "b_store_buy", "b_store_exit", "b_store_buddygame",
                            "b_store_cashcharge", "b_myavatar_sell", "b_myavatar_dry", "b_myavatar_gift",
                            "b_scroll_up", "b_scroll_down", "b_storewindow_gold", "b_storewindow_cash",
                            "b_storewindow_cancel"}) {
    for (int face = 0; face < 5; ++face) frames.push_back({entry, face, shop::button(entry, face)});
  }
  return frames;
}

void write_contact_sheet(const std::vector<Frame>& frames, const engine::Image& font) {
  const auto dir = forge::draw::contact_dir();
  if (!dir) return;
  // The pointers borrow from frames and font, so both must stay alive and unmoved until the sheet
  // is drawn.
  std::vector<const engine::Image*> images;
  for (const Frame& frame : frames) images.push_back(&frame.image);
  images.push_back(&font);
  forge::draw::contact_sheet(images, 8).save_png(std::string(*dir) + "/result_frames.png");
}

// The font is left out here because the result sheet already shows it.
void write_shop_contact_sheet(const std::vector<Frame>& frames) {
  const auto dir = forge::draw::contact_dir();
  if (!dir) return;
  std::vector<const engine::Image*> images;
  for (const Frame& frame : frames) images.push_back(&frame.image);
  forge::draw::contact_sheet(images, 12).save_png(std::string(*dir) + "/shop_frames.png");
}

// Each catalog is written after all its pictures, so a failed picture stops the run before the
// catalog that would list it. The result window goes first: a failure in the shop leaves its
// finished files in place.
bool write_frame_catalogs(const forge::Context& context) {
  const std::vector<Frame> frames = result_frames();
  // Drawn once and added to both catalogs; the second add writes the same picture to the same
  // path.
  const Frame font{"font", 0, art::font_sheet()};
  CatalogWriter result(context, "kvd/result");
  for (const Frame& frame : frames) {
    if (!result.add(frame)) return false;
  }
  if (!result.add(font, FONT_FILE) || !result.write()) return false;
  write_contact_sheet(frames, font.image);
  const std::vector<Frame> shop = shop_frames();
  CatalogWriter shop_catalog(context, "kvd/shop");
  for (const Frame& frame : shop) {
    if (!shop_catalog.add(frame)) return false;
  }
  if (!shop_catalog.add(font, FONT_FILE) || !shop_catalog.write()) return false;
  write_shop_contact_sheet(shop);
  return true;
}

}  // namespace

FORGE_FAMILY("frame_catalogs", write_frame_catalogs);

}  // namespace forge::frame_catalogs_family
