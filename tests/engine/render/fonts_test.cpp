/*
 * Checks font lookup, measuring and rendering against the fonts installed on the machine. A
 * request names families, a weight and a pixel size, and falls back to Noto Sans when the families
 * are missing. Measured widths and heights are then compared with the rendered images, which hold
 * white pixels with coverage in alpha. Exact widths depend on the font files, so most checks
 * compare one measurement with another.
 */
#include "engine/render/fonts.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// In order of preference. The tests expect the last family, so they need a machine that has it and
// lacks the first two.
const std::vector<std::string> KIT_FAMILIES = {"Trebuchet MS", "Avenir Next", "Noto Sans"};

// Counts partly covered edge pixels too, since an alpha above 0 is enough.
int covered_pixels(const Image& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.alpha(x, y) > 0 ? 1 : 0;
  }
  return count;
}

// Fully transparent pixels are skipped, as their colour can't show. A blank image therefore
// passes, which is why callers check coverage as well.
bool only_white(const Image& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgba8 p = image.pixel(x, y);
      if (p.a > 0 && (p.r != 255 || p.g != 255 || p.b != 255)) return false;
    }
  }
  return true;
}

TEST(Font, MissingFamiliesFallBackToNotoSansInTwoWeights) {
  auto regular = Font::find(KIT_FAMILIES, 500, 18);
  auto bold = Font::find(KIT_FAMILIES, 800, 18);
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(regular->family(), "Noto Sans");
  EXPECT_EQ(bold->family(), "Noto Sans");
  // The two weights must come from different font files; the wider bold text confirms that the
  // choice reaches the measuring.
  EXPECT_NE(regular->face().file, bold->face().file);
  EXPECT_LT(regular->weight(), bold->weight());
  EXPECT_NE(regular->cache_key(), bold->cache_key());
  EXPECT_GT(bold->width("Skorvane Talvik"), regular->width("Skorvane Talvik"));
}

TEST(Font, UnknownSingleFamilyStillGivesAFont) {
  auto font = Font::find("No Such Family 12345", 400, 14);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->family(), "Noto Sans");
}

TEST(Font, Measures) {
  auto font = Font::find("Noto Sans", 400, 20);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->width(""), 0);
  EXPECT_GT(font->ascent(), 0);
  EXPECT_GE(font->descent(), 0);
  EXPECT_EQ(font->height(), font->ascent() + font->descent());
  // Allows one pixel for rounding between the line height and the sum of ascent and descent.
  EXPECT_GE(font->line_height(), font->height() - 1);
  EXPECT_GT(font->width("AB"), font->width("A"));
  EXPECT_EQ(font->measure("Olá").x, static_cast<float>(font->width("Olá")));
  EXPECT_EQ(font->measure("Olá").y, static_cast<float>(font->height()));

  const Font& large = font->sized(40);
  // Asking for the font's own size gives back the same object, and asking twice for 40 gives one
  // shared object.
  EXPECT_EQ(&font->sized(20), font.get());
  EXPECT_EQ(&font->sized(40), &large);
  EXPECT_EQ(large.pixel_size(), 40);
  EXPECT_NE(large.cache_key(), font->cache_key());
  // Widths are rounded to whole pixels at each size, so doubling the size doubles the width only
  // to within 3 pixels.
  EXPECT_NEAR(large.width("Mobile"), 2 * font->width("Mobile"), 3);
}

TEST(Font, RendersWhiteCoverageSizedToTheText) {
  auto font = Font::find("Noto Sans", 800, 18);
  ASSERT_NE(font, nullptr);
  for (int outline : {0, 1, 4}) {
    SCOPED_TRACE(outline);
    auto image = font->render("Atraso 42", outline);
    ASSERT_NE(image, nullptr);
    // The outline adds its thickness on both sides: an outline of 4 makes the image 8 pixels wider
    // and 8 taller.
    EXPECT_EQ(image->width(), font->width("Atraso 42") + 2 * outline);
    EXPECT_EQ(image->height(), font->height() + 2 * outline);
    EXPECT_GT(covered_pixels(*image), 0);
    EXPECT_TRUE(only_white(*image));
  }
  EXPECT_EQ(font->render(""), nullptr);
}

TEST(Font, OutlineIsASolidGrownShape) {
  auto font = Font::find("Noto Sans", 400, 24);
  ASSERT_NE(font, nullptr);
  const int outline = 3;
  auto plain = font->render("O8", 0);
  auto outlined = font->render("O8", outline);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(outlined, nullptr);
  EXPECT_GT(covered_pixels(*outlined), covered_pixels(*plain));
  // The inside of every glyph is covered too, so text drawn over it never shows a gap.
  for (int y = 0; y < plain->height(); ++y) {
    for (int x = 0; x < plain->width(); ++x) {
      // The outlined image starts 3 pixels further left and up, so plain pixel (0, 0) is compared
      // with (3, 3).
      ASSERT_GE(outlined->alpha(x + outline, y + outline), plain->alpha(x, y)) << x << "," << y;
    }
  }
}

TEST(Font, RenderCacheHandsBackTheSameImage) {
  auto font = Font::find("Noto Sans", 400, 16);
  ASSERT_NE(font, nullptr);
  auto first = font->render("Vento", 0);
  EXPECT_EQ(font->render("Vento", 0), first);
  EXPECT_NE(font->render("Vento", 2), first);
  EXPECT_NE(font->render("Vent", 0), first);
  // Text and outline together identify an entry: "Vento" plain, "Vento" with outline 2, and
  // "Vent". The repeated request added nothing.
  EXPECT_EQ(font->cached_count(), 3u);

  // Enough new strings to push out the three earlier entries. The old image is still held here and
  // compared below, so it must outlive its place in the cache.
  for (size_t i = 0; i < Font::RENDER_CACHE_CAPACITY; ++i) font->render(std::to_string(i) + "n");
  EXPECT_EQ(font->cached_count(), Font::RENDER_CACHE_CAPACITY);
  auto again = font->render("Vento", 0);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);  // dropped as least recently used and rendered anew
  EXPECT_EQ(*again, *first);
}

TEST(Font, CharactersTheFaceLacksComeFromAnotherFace) {
  auto font = Font::find("Noto Sans", 400, 20);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->face_drawing(U'A').file, font->face().file);
  EXPECT_EQ(font->face_drawing(U'é').file, font->face().file);
  const FontFace& arrows = font->face_drawing(U'←');
  EXPECT_NE(arrows.file, font->face().file);

  const std::string help = "← / → ou A / D";
  const int left = font->width("←");
  EXPECT_GT(left, 0);
  // The text splits into runs by face, and its width is the sum of the runs measured alone.
  EXPECT_EQ(font->width(help), left + font->width(" / ") + font->width("→") + font->width(" ou A / D"));
  for (int outline : {0, 2}) {
    SCOPED_TRACE(outline);
    auto image = font->render(help, outline);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), font->width(help) + 2 * outline);
    EXPECT_EQ(image->height(), font->height() + 2 * outline);
    EXPECT_TRUE(only_white(*image));
    // Cuts out the columns of the first arrow, past the outline's margin. Any coverage there shows
    // that the borrowed glyph was drawn, not just given room.
    Image arrow_part(left, image->height());
    for (int y = 0; y < image->height(); ++y) {
      for (int x = 0; x < left; ++x) arrow_part.set_pixel(x, y, image->pixel(x + outline, y));
    }
    EXPECT_GT(covered_pixels(arrow_part), 0);
  }
}

TEST(Font, FromFileRefusesAMissingFile) {
  EXPECT_EQ(Font::from_file("/nonexistent/font.ttf", 12), nullptr);
  auto face = Font::resolve(KIT_FAMILIES, 400);
  ASSERT_TRUE(face.has_value());
  // A font file can hold several faces, so the index goes along with the path.
  auto font = Font::from_file(face->file, 12, face->index);
  ASSERT_NE(font, nullptr);
  EXPECT_GT(font->width("x"), 0);
}

}  // namespace
}  // namespace engine
