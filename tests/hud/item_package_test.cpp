// The packaged item family: every sheet its readers cut at the size they cut it, the two
// teleport sounds as decodable MP3, and faces that tell the items and their states apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.hpp"
#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "hud/item_art.hpp"
#include "rules/items.hpp"

namespace item_package_test {
namespace {

// Checks the packaged pictures and sounds of the items by reading the files themselves, without a
// game or window. The sheet list pairs each path with its expected pixel size; button names and
// widths come from ItemArt and the ids from items::ORDER, so an item added there is covered at
// once. The face test relies on the layout that the size test checks: four faces side by side, 36
// pixels high, the normal one first and the disabled one last.
struct Sheet {
  std::string path;
  int width, height;
};

std::vector<Sheet> family_sheets() {
  std::vector<Sheet> sheets{
      {"quorvelle/items/MatchStatus.png", 217, 38},         {"quorvelle/items/TeleportBullet.png", 516, 39},
      {"quorvelle/items/Teleport1.png", 1900, 384},         {"quorvelle/items/UsingItemRoza.png", 545, 600},
      {"quorvelle/items/UsingItemVevavuv.png", 645, 520},   {"quorvelle/items/SelectItemBackground.png", 401, 404},
      {"quorvelle/items/TabIndex.png", 164, 30},            {"quorvelle/hud/PopupAccept.png", 80, 25},
  };
  const ItemArt art(1);
  for (const std::string_view id : items::ORDER) {
    // The width is cut to a whole number before it is multiplied by the four faces: 50.5 would
    // give 200, not 202. The face test cuts it the same way, so its offsets agree.
    sheets.push_back({"quorvelle/items/" + art.button_file(id), static_cast<int>(art.button_width(id)) * 4, 36});
  }
  return sheets;
}

std::optional<engine::Image> picture(std::string_view relative) {
  return engine::Image::load_png(engine::files::package_path(relative));
}

TEST(ItemPackage, EverySheetIsThereAtTheSizeItsReaderCuts) {
  // Collected instead of asserted one by one, so a single failure lists each bad sheet with its
  // real size.
  std::vector<std::string> faults;
  for (const Sheet& sheet : family_sheets()) {
    const auto image = picture(sheet.path);
    if (!image) {
      faults.push_back(sheet.path + " is missing");
    } else if (image->width() != sheet.width || image->height() != sheet.height) {
      faults.push_back(sheet.path + " is " + std::to_string(image->width()) + "x" + std::to_string(image->height()));
    }
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST(ItemPackage, TheTeleportSoundsAreShortMp3s) {
  for (const std::string_view name : {ItemArt::SHOOT_SOUND, ItemArt::BLAST_SOUND}) {
    SCOPED_TRACE(name);
    const auto path = engine::files::package_path(std::string(ItemArt::BASE_FOLDER) + std::string(name));
    const auto bytes = engine::files::read(path);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_GT(bytes->size(), 2u);
    const auto first = static_cast<unsigned char>((*bytes)[0]), second = static_cast<unsigned char>((*bytes)[1]);
    // A frame opens with eleven set bits: FF FB passes, while a file that starts with an ID3 tag,
    // 49 44, does not.
    EXPECT_TRUE(first == 0xFF && (second & 0xE0) == 0xE0) << "an MPEG audio frame first";
    const auto sound = engine::AudioStream::load(path);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->kind(), engine::AudioStream::Kind::mp3);
    // Written at 64 kbit/s: the file's size tells its length.
    const double seconds = static_cast<double>(bytes->size()) * 8.0 / 64000.0;
    // At 8000 bytes a second the two bounds mean more than 2400 and fewer than 12000 bytes.
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 1.5);
  }
}

// Mean colour saturation of a face: max minus min channel, over the opaque pixels.
double saturation(const engine::Image& image, int x0, int w) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const engine::Rgba8 p = image.pixel(x, y);
      if (p.a < 128) continue;
      sum += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
      ++count;
    }
  }
  return count == 0 ? 0.0 : sum / count;
}

TEST(ItemPackage, EachItemHasAFaceOfItsOwnAndItsDisabledFaceIsGrey) {
  const ItemArt art(1);
  std::set<std::string> normals;
  for (const std::string_view id : items::ORDER) {
    SCOPED_TRACE(id);
    const auto image = picture("quorvelle/items/" + art.button_file(id));
    ASSERT_TRUE(image.has_value());
    const int w = static_cast<int>(art.button_width(id));
    engine::Image normal(w, 36);
    for (int y = 0; y < 36; ++y) {
      for (int x = 0; x < w; ++x) normal.set_pixel(x, y, image->pixel(x, y));
    }
    normals.insert(normal.pixel_sha256());
    // The comparison is strict, so a normal face without colour fails too: 0 is not less than 0.
    EXPECT_LT(saturation(*image, 3 * w, w), saturation(*image, 0, w) * 0.5);
  }
  // Equal faces have equal hashes, which the set keeps once, so a shared face makes the count fall
  // short.
  EXPECT_EQ(normals.size(), items::ORDER.size());
}

}  // namespace

}  // namespace item_package_test
