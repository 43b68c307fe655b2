// The high-resolution substitutes from fixture catalogs and pictures in a throw-away package:
// legacy stills fitted into their native rectangles, converted layers (placement, attachment,
// opacity, overlay), the gold contour glow and the curved light mesh.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "avatar_fixture.hpp"
#include "engine/render/texture.hpp"
#include "screens/avatar_contour_glow.hpp"
#include "screens/avatar_hd.hpp"
#include "screens/avatar_item.hpp"
#include "screens/avatar_kvd_hd.hpp"

namespace avatar_hd_pieces_test {
namespace {

using engine::Rect2;
using engine::Vec2;

// The glow test's seed_count shows that pixels of GOLD count as seeds for the glow and that pixels
// of TEAL do not, so a picture's seed count is known exactly from how it was built.
constexpr engine::Rgba8 GOLD{255, 200, 40, 255};
constexpr engine::Rgba8 TEAL{40, 180, 200, 255};

engine::Image filled(int w, int h, engine::Rgba8 color) {
  engine::Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.set_pixel(x, y, color);
  }
  return image;
}

// A teal picture with a block of gold pixels at (bx, by), `count` of them row by row.
engine::Image with_gold(int w, int h, int bx, int by, int columns, int count) {
  // Index i goes to column i % columns and row i / columns. With 8 columns, 32 pixels fill four
  // whole rows, while 31 leave the last corner of the block teal and everything else the same.
  engine::Image image = filled(w, h, TEAL);
  for (int i = 0; i < count; ++i) image.set_pixel(bx + i % columns, by + i / columns, GOLD);
  return image;
}

// Builds a JSON list of `count` zero offsets. The entry at index `bad` becomes the string "x",
// which cannot be read as an offset; the default of -1 matches no index. For example, offsets(3,
// 1) gives [[0, 0],"x",[0, 0]].
std::string offsets(int count, int bad = -1) {
  std::string list;
  for (int i = 0; i < count; ++i) list += std::string(i ? "," : "") + (i == bad ? "\"x\"" : "[0, 0]");
  return "[" + list + "]";
}

// Holds the throw-away package and wraps catalog fragments in the JSON around them. AvatarHd and
// AvatarKvdHd are constructed without a path, so a test creates this first, writes the pictures
// and the catalog, and constructs the art object last.
class HdPackage {
 public:
  explicit HdPackage(std::string_view prefix) : package_(prefix) {}
  void png(std::string_view relative, const engine::Image& image) { package_.write(relative, *image.encode_png()); }
  void legacy(const std::string& sheets, const std::string& pieces) {
    package_.write(AvatarHd::CATALOG_FILE, R"({"version": 1, "sheets": )" + sheets + R"(, "pieces": )" + pieces + "}");
  }
  // The portraits member is written even when a test has none, because a catalog that lacks it is
  // refused whole and every layer lookup would then fail.
  void kvd(const std::string& sheets, const std::string& layers, const std::string& portraits = "{}") {
    package_.write(AvatarKvdHd::CATALOG_FILE, R"({"version": 1, "sheets": )" + sheets + R"(, "layers": )" + layers +
                                                  R"(, "portraits": )" + portraits + "}");
  }
  const FixturePackage& package() const { return package_; }

 private:
  FixturePackage package_;
};

// ---- Legacy stills ----

TEST(AvatarHdPieces, ALegacyStillIsFittedIntoItsNativeRectangleAroundThePivot) {
  // One catalog entry with seven variations. `native` is the expected rectangle, or nullopt when
  // the entry must be refused.
  struct Row {
    const char* name;
    std::string sheet_size;
    std::string region;
    std::string native_rect;
    std::string offsets;
    std::optional<Rect2> native;
  };
  const std::string good_offsets = offsets(22);
  // In the fitted row a 40 x 20 region goes into a 20 x 20 rectangle. The width limits the scale
  // to 20 / 40 = 0.5, so the picture is 20 x 10, and centred on the pivot at y = 10 it starts at y
  // = 5. The region outside the sheet would end at x = 30 + 40 = 70 of 64 and y = 20 + 20 = 40 of
  // 32.
  const Row rows[] = {
      {"fitted", "[64, 32]", "[0, 0, 40, 20]", "[0, 0, 20, 20]", good_offsets, Rect2(0, 5, 20, 10)},
      {"21 offsets", "[64, 32]", "[0, 0, 40, 20]", "[0, 0, 20, 20]", offsets(21), std::nullopt},
      {"a sheet 1 px off its size", "[65, 32]", "[0, 0, 40, 20]", "[0, 0, 20, 20]", good_offsets, std::nullopt},
      {"a region outside the sheet", "[64, 32]", "[30, 20, 40, 20]", "[0, 0, 20, 20]", good_offsets, std::nullopt},
      {"a native rectangle without area", "[64, 32]", "[0, 0, 40, 20]", "[0, 0, 0, 20]", good_offsets, std::nullopt},
      {"a rectangle of three numbers", "[64, 32]", "[0, 0, 40]", "[0, 0, 20, 20]", good_offsets, std::nullopt},
      {"a rectangle with a string", "[64, 32]", "[0, 0, \"40\", 20]", "[0, 0, 20, 20]", good_offsets, std::nullopt},
  };
  HdPackage hd("skv-hd-legacy");
  hd.png("hd/avatars/still.png", filled(64, 32, TEAL));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    hd.legacy(R"({"s": {"file": "hd/avatars/still.png", "size": )" + row.sheet_size + "}}",
              R"({"0:0:1": {"sheet": "s", "region": )" + row.region + R"(, "native_rect": )" + row.native_rect +
                  R"(, "native_pivot": [10, 10], "offsets": )" + row.offsets + "}}");
    // Constructed inside the loop, after this row's catalog is written, so that it loads that row
    // and not an earlier one.
    const AvatarHd art;
    // The catalog is accepted for the bad rows too: a faulty entry costs its own piece and not the
    // whole catalog.
    ASSERT_TRUE(art.accepted());
    const auto piece = art.piece("0:0:1", 3);
    ASSERT_EQ(piece.has_value(), row.native.has_value());
    if (!piece) continue;
    EXPECT_EQ(piece->native, *row.native);
    // The source stays the full region in sheet pixels; the fitting changes the native rectangle
    // alone.
    EXPECT_EQ(piece->source, Rect2(0, 0, 40, 20));
    ASSERT_NE(piece->paint, nullptr);
    EXPECT_EQ(piece->paint->filter(), engine::TextureFilter::linear);
  }
  // The first path lies in the package's picture folder, but no such picture was written. The
  // second climbs out of the package. Either way the catalog entry is well formed and the piece is
  // still absent.
  for (const char* file : {"hd/avatars/gone.png", "../outside.png"}) {
    SCOPED_TRACE(file);
    hd.legacy(R"({"s": {"file": ")" + std::string(file) + R"(", "size": [64, 32]}})",
              R"({"0:0:1": {"sheet": "s", "region": [0, 0, 40, 20], "native_rect": [0, 0, 20, 20],
                            "native_pivot": [10, 10], "offsets": )" + good_offsets + "}}");
    EXPECT_FALSE(AvatarHd().piece("0:0:1", 0)) << "no such sheet in the package";
  }
}

// The second number of the key tells a head (0) from a body (1). Each entry has one unreadable
// offset, at 0 or 11, and a portrait fails exactly when it reads that one, which reveals the frame
// it used.
TEST(AvatarHdPieces, APortraitIsFrameElevenOfAHeadAndFrameZeroOfABody) {
  HdPackage hd("skv-hd-portrait");
  hd.png("hd/avatars/still.png", filled(64, 32, TEAL));
  const std::string entry = R"({"sheet": "s", "region": [0, 0, 40, 20], "native_rect": [0, 0, 20, 20],
                                "native_pivot": [10, 10], "offsets": )";
  // Each entry's unreadable offset tells which frame its portrait took.
  hd.legacy(R"({"s": {"file": "hd/avatars/still.png", "size": [64, 32]}})",
            R"({"0:0:1": )" + entry + offsets(22, 0) + R"(}, "0:0:2": )" + entry + offsets(22, 11) +
                R"(}, "0:1:1": )" + entry + offsets(22, 11) + R"(}, "0:1:2": )" + entry + offsets(22, 0) + "}}");
  const AvatarHd art;
  EXPECT_TRUE(art.portrait("0:0:1")) << "a head takes frame 11";
  EXPECT_FALSE(art.portrait("0:0:2"));
  EXPECT_TRUE(art.portrait("0:1:1")) << "a body takes frame 0";
  EXPECT_FALSE(art.portrait("0:1:2"));
  // The offset list of this entry is bad at index 0 alone. Frame 40 is therefore found through the
  // readable offset 21, and frame -3 fails on the bad offset 0.
  EXPECT_TRUE(art.piece("0:0:1", 40)) << "frames past 21 read offset 21";
  EXPECT_FALSE(art.piece("0:0:1", -3)) << "frames below 0 read offset 0";
}

// ---- Converted layers ----

// Layer 0 of a head: a 20 x 20 region whose native rectangle hangs left of and above the origin.
constexpr std::string_view BASE = R"("sheet": "k", "region": [0, 0, 20, 20], "native_rect": [-10, -20, 20, 20])";

// One lookup in a catalog of its own: `entries` goes between the braces of the layers object, then
// piece(key, index) is called and its result is handed to `check`.
struct KvdCase {
  const char* name;
  std::string key;
  int index;
  std::string entries;  // the layers object's members
  std::function<void(const std::optional<AvatarKvdHd::Layer>&)> check;
};

TEST(AvatarHdPieces, ConvertedLayersArePlacedAttachedMatchedAndOverlaid) {
  // Writes the "key|layer:0" member from BASE. `extra` lands inside the same object after BASE, so
  // it has to begin with a comma.
  const auto base = [](std::string key, std::string extra = "") {
    return "\"" + key + "|layer:0\": {" + std::string(BASE) + extra + "}";
  };
  const auto refused = [](const std::optional<AvatarKvdHd::Layer>& l) { EXPECT_FALSE(l.has_value()); };
  const auto target = [](Rect2 want) {
    return [want](const std::optional<AvatarKvdHd::Layer>& l) {
      // ASSERT_TRUE returns from this lambda alone. An empty layer is therefore never
      // dereferenced, and the loop goes on with the next case.
      ASSERT_TRUE(l.has_value());
      EXPECT_EQ(l->target, want);
    };
  };
  const auto opacity = [](float want) {
    return [want](const std::optional<AvatarKvdHd::Layer>& l) {
      ASSERT_TRUE(l.has_value());
      EXPECT_FLOAT_EQ(l->opacity, want);
    };
  };
  // The text stops right after "scale":, so each case appends the number and two closing braces,
  // one for the attachment and one for the layer.
  const std::string attached =
      R"("sheet": "k", "region": [20, 0, 10, 10], "native_rect": [0, 0, 10, 10], "attachment": {"base_uv": [0.5, 0.5], "effect_uv": [0.5, 0.5], "scale": )";
  // Left without its closing brace so that a case can add the two mean opacities.
  const std::string light = R"("sheet": "k", "region": [0, 20, 10, 10], "native_rect": [0, 0, 10, 10], "pulsate": true)";
  // For the attachment, uv (0.5, 0.5) of layer 0 is the point (0, -10). The 10 x 10 effect at
  // scale 2 is 20 x 20, and its own middle is put on that point, giving (-10, -20, 20, 20). The
  // matched opacity is native over generated, 0.3 / 0.6 = 0.5; it applies to the pulsating layer
  // and to the glasses (second number 2), while the plain head layer with the same numbers keeps
  // 1.
  const std::vector<KvdCase> cases = {
      {"layer 0 around the origin", "kvd:0:0:1", 0, base("kvd:0:0:1"), target(Rect2(-10, -20, 20, 20))},
      {"an attachment centres the layer on the base at twice its size", "kvd:0:0:2", 1,
       base("kvd:0:0:2") + R"(, "kvd:0:0:2|layer:1": {)" + attached + "2}}", target(Rect2(-10, -20, 20, 20))},
      {"scale 2.5 is refused", "kvd:0:0:3", 1, base("kvd:0:0:3") + R"(, "kvd:0:0:3|layer:1": {)" + attached + "2.5}}",
       refused},
      {"an attachment on layer 0 is not applied", "kvd:0:0:4", 0,
       base("kvd:0:0:4", R"(, "attachment": {"base_uv": [1, 1], "effect_uv": [0, 0], "scale": 2})"),
       target(Rect2(-10, -20, 20, 20))},
      {"an attachment without its base is refused", "kvd:0:0:5", 1,
       R"("kvd:0:0:5|layer:1": {)" + attached + "1}}", refused},
      {"a light layer matches the native mean opacity", "kvd:0:0:6", 1,
       base("kvd:0:0:6") + R"(, "kvd:0:0:6|layer:1": {)" + light +
           R"(, "native_mean_opacity": 0.3, "generated_mean_opacity": 0.6})",
       opacity(0.5f)},
      {"a plain head layer keeps full opacity", "kvd:0:0:7", 0,
       base("kvd:0:0:7", R"(, "native_mean_opacity": 0.3, "generated_mean_opacity": 0.6)"), opacity(1.0f)},
      {"glasses match their opacity too", "kvd:0:2:7", 0,
       base("kvd:0:2:7", R"(, "native_mean_opacity": 0.3, "generated_mean_opacity": 0.6)"), opacity(0.5f)},
      {"an overlay 4 px larger than layer 0", "kvd:0:0:8", 1,
       base("kvd:0:0:8") +
           R"(, "kvd:0:0:8|layer:1": {"sheet": "k", "region": [30, 0, 24, 24], "native_rect": [0, 0, 24, 24], "pulsate": true, "overlay_base": {"offset": [-2, -2], "opacity": 0.4}})",
       [](const std::optional<AvatarKvdHd::Layer>& l) {
         ASSERT_TRUE(l.has_value());
         // The overlay's place comes from layer 0's corner plus the offset: -10 - 2 = -12 and -20
         // - 2 = -22. Two pixels on each side make 20 + 4 = 24, which is why a 23 px overlay with
         // the same offset does not fit.
         EXPECT_EQ(l->target, Rect2(-12, -22, 24, 24));
         EXPECT_FLOAT_EQ(l->opacity, 0.4f);
       }},
      {"an overlay 3 px larger is refused", "kvd:0:0:9", 1,
       base("kvd:0:0:9") +
           R"(, "kvd:0:0:9|layer:1": {"sheet": "k", "region": [30, 0, 23, 23], "native_rect": [0, 0, 23, 23], "pulsate": true, "overlay_base": {"offset": [-2, -2]}})",
       refused},
  };
  HdPackage hd("skv-hd-kvd");
  hd.png("hd/avatars/kvd/layers.png", filled(64, 64, TEAL));
  for (const KvdCase& c : cases) {
    SCOPED_TRACE(c.name);
    hd.kvd(R"({"k": {"file": "hd/avatars/kvd/layers.png", "size": [64, 64]}})", "{" + c.entries + "}");
    const AvatarKvdHd art;
    // The refused cases pass this as well, so their refusal concerns the one layer asked for.
    ASSERT_TRUE(art.accepted());
    c.check(art.piece(c.key, c.index));
  }
}

// Covers portraits, completeness and the check of the catalog as a whole. A new AvatarKvdHd is
// made for each question, so the last one sees the rewritten catalog.
TEST(AvatarHdPieces, ASubstituteIsCompleteOnlyWithEveryLayerAndTheCatalogWhole) {
  HdPackage hd("skv-hd-complete");
  hd.png("hd/avatars/kvd/layers.png", filled(64, 64, TEAL));
  const std::string sheets = R"({"k": {"file": "hd/avatars/kvd/layers.png", "size": [64, 64]}})";
  const std::string layers = R"({"kvd:0:1:1|layer:0": {)" + std::string(BASE) + R"(}, "kvd:0:1:1|layer:1": {)" +
                             std::string(BASE) + "}}";
  hd.kvd(sheets, layers, R"({"kvd:0:1:1": {"sheet": "k", "region": [8, 8, 30, 24]}, "kvd:0:1:2": {"sheet": "k"}})");
  const auto portrait = AvatarKvdHd().portrait("kvd:0:1:1");
  ASSERT_TRUE(portrait.has_value());
  EXPECT_EQ(portrait->source, Rect2(8, 8, 30, 24));
  EXPECT_FALSE(AvatarKvdHd().portrait("kvd:0:1:2")) << "no region";
  EXPECT_FALSE(AvatarKvdHd().portrait("kvd:0:1:3")) << "no entry";
  AvatarItem item;
  item.key = "kvd:0:1:1";
  // The item's layers are empty dictionaries, so completeness here rests on the key and the number
  // of layers: indices 0 and 1 have catalog entries, and index 2, added below, has none.
  item.layers = engine::List{engine::Value(engine::Dict{}), engine::Value(engine::Dict{})};
  EXPECT_TRUE(AvatarKvdHd().complete(item));
  item.layers.emplace_back(engine::Dict{});
  EXPECT_FALSE(AvatarKvdHd().complete(item)) << "layer 2 has no entry";
  item.layers.clear();
  EXPECT_FALSE(AvatarKvdHd().complete(item)) << "no layer at all";
  // Written directly because kvd() would add a portraits member. The sheets and layers are the
  // ones that worked above, so the missing member alone accounts for the refusal.
  hd.package().write(AvatarKvdHd::CATALOG_FILE,
                     R"({"version": 1, "sheets": )" + sheets + R"(, "layers": )" + layers + "}");
  EXPECT_FALSE(AvatarKvdHd().piece("kvd:0:1:1", 0)) << "a catalog without portraits is refused whole";
}

// ---- The contour glow ----

TEST(AvatarContourGlow, TheGlowFadesFromTheGoldPixelsByTheirChamferDistance) {
  // 32 gold pixels in an 8 x 4 block at (4, 6) of a 16 x 16 frame.
  const auto texture = engine::Texture::from_image(with_gold(16, 16, 4, 6, 8, 32));
  // With radius 4 the 8 x 4 block of seeds grows by 4 px on each side into a 16 x 12 glow image
  // whose corner lies at (0, 2) of the frame.
  const engine::Value profile(engine::Dict{{"radius", 4}, {"sigma", 2.0}, {"strength", 0.8}});
  const auto glow = AvatarContourGlow::build(*texture, Rect2(0, 0, 16, 16), profile, "glow:block");
  ASSERT_TRUE(glow.has_value());
  EXPECT_EQ(glow->seed_count, 32);
  EXPECT_EQ(glow->pixel_offset, Vec2(4 - 4, 6 - 4)) << "the crop's position less the radius";
  EXPECT_EQ(glow->pixel_size, Vec2(8 + 8, 4 + 8));
  const auto alpha_at = [&](int x, int y) {  // frame pixels
    // The glow image begins at pixel_offset, so frame coordinates are shifted before reading:
    // frame pixel (4, 6) is image pixel (4, 4).
    return glow->image->pixel(x - static_cast<int>(glow->pixel_offset.x), y - static_cast<int>(glow->pixel_offset.y)).a;
  };
  // A Gaussian of the distance with sigma 2, scaled by strength 0.8 and rounded to a byte. It
  // gives 204 at distance 0, 180 at 1, 159 at 1.414214 and 28 at 4. A chamfer step costs 1 along
  // an axis and about 1.414214 along a diagonal.
  const auto expected = [](double d) { return std::lround(0.8 * std::exp(-d * d / (2.0 * 2.0 * 2.0)) * 255.0); };
  EXPECT_EQ(alpha_at(4, 6), expected(0.0)) << "a seed has alpha strength";
  EXPECT_EQ(alpha_at(3, 6), expected(1.0)) << "its neighbour";
  EXPECT_EQ(alpha_at(3, 5), expected(1.414214)) << "the diagonal one";
  EXPECT_EQ(alpha_at(0, 6), expected(4.0)) << "at the radius";
  // Image pixel (4, 4) is a seed, yet its colour is not GOLD: the glow has a colour of its own and
  // does not copy the picture's.
  const engine::Rgba8 colour = glow->image->pixel(4, 4);
  EXPECT_EQ(colour.r, 255);
  EXPECT_EQ(colour.g, 247);
  EXPECT_EQ(colour.b, 189);
  // Compares pointers: a second call with the same arguments must return the same paint object,
  // not an equal copy.
  EXPECT_EQ(glow->paint, AvatarContourGlow::build(*texture, Rect2(0, 0, 16, 16), profile, "glow:block")->paint)
      << "built once";
}

TEST(AvatarContourGlow, ABadProfileOrTooFewGoldPixelsGiveNoGlowAndRefuseTheLayer) {
  const auto texture = engine::Texture::from_image(with_gold(16, 16, 4, 6, 8, 32));
  // One gold pixel fewer than `texture`. Since 32 gives a glow and 31 does not, the pair pins the
  // threshold from both sides.
  const auto sparse = engine::Texture::from_image(with_gold(16, 16, 4, 6, 8, 31));
  const Rect2 whole(0, 0, 16, 16);
  using D = engine::Dict;
  // Each call uses a different key, so a glow built for one profile cannot answer for another.
  EXPECT_FALSE(AvatarContourGlow::build(*texture, whole, engine::Value(D{{"radius", 25}}), "glow:r25"));
  EXPECT_FALSE(AvatarContourGlow::build(*texture, whole, engine::Value(D{{"radius", 4}, {"sigma", 4.5}}), "glow:s"));
  EXPECT_FALSE(AvatarContourGlow::build(*texture, whole, engine::Value(D{{"strength", 1.5}}), "glow:k"));
  EXPECT_FALSE(AvatarContourGlow::build(*sparse, whole, engine::Value(D{}), "glow:31"));
  EXPECT_TRUE(AvatarContourGlow::build(*texture, whole, engine::Value(D{}), "glow:defaults")) << "12, 3.25, 0.65";
  // The region would reach 8 + 16 = 24 on a 16 px texture.
  EXPECT_FALSE(AvatarContourGlow::build(*texture, Rect2(8, 8, 16, 16), engine::Value(D{}), "glow:outside"));

  HdPackage hd("skv-hd-glow");
  hd.png("hd/avatars/kvd/gold.png", with_gold(20, 20, 4, 6, 8, 32));
  hd.png("hd/avatars/kvd/sparse.png", with_gold(20, 20, 4, 6, 8, 31));
  // Writes two layers for a key: layer 0 shows the whole 20 x 20 sheet at one pixel per unit, and
  // layer 1 asks for a contour glow behind it. Both keys get the same text apart from the sheet,
  // so the number of gold pixels is what separates them.
  const auto layers = [](std::string key, std::string sheet) {
    return "\"" + key + R"(|layer:0": {"sheet": ")" + sheet +
           R"(", "region": [0, 0, 20, 20], "native_rect": [-10, -20, 20, 20]}, ")" + key + R"(|layer:1": {"sheet": ")" +
           sheet + R"(", "region": [0, 0, 4, 4], "native_rect": [0, 0, 4, 4], "draw_behind": true, "contour_glow": {"radius": 4, "sigma": 2}})";
  };
  hd.kvd(R"({"g": {"file": "hd/avatars/kvd/gold.png", "size": [20, 20]},
             "s": {"file": "hd/avatars/kvd/sparse.png", "size": [20, 20]}})",
         "{" + layers("kvd:0:0:21", "g") + "," + layers("kvd:0:0:22", "s") + "}");
  const AvatarKvdHd art;
  const auto glowing = art.piece("kvd:0:0:21", 1);
  ASSERT_TRUE(glowing.has_value());
  EXPECT_TRUE(glowing->contour_derived);
  // The rectangle is derived from layer 0: its corner (-10, -20) plus the glow's pixel offset (0,
  // 2), with the glow image's size of 16 x 12. Layer 1's own 4 x 4 native rectangle plays no part
  // in it.
  EXPECT_EQ(glowing->target, Rect2(-10 + 0, -20 + 2, 16, 12)) << "the glow around layer 0's gold, at its scale";
  EXPECT_FLOAT_EQ(glowing->opacity, 1.0f);
  // When the glow cannot be built the layer is refused; its plain 4 x 4 region is not returned in
  // its place.
  EXPECT_FALSE(art.piece("kvd:0:0:22", 1)) << "31 gold pixels";
}

// ---- The curved light ----

TEST(AvatarCurveLight, TwoKnotsGiveSixtyFiveRowsBentAsTheKnotsSay) {
  // A knot is five numbers: v first, target y fourth and width fifth, with the source x and target
  // x between them. The curve is sampled in 65 rows of two vertices, 130 in all, and the 64 bands
  // between the rows take two triangles each, 128 in all.
  const Rect2 base(0, 0, 10, 10);
  const engine::Value straight = json_rows("[[0, 0, 0, 0, 1], [1, 0, 0, 1, 1]]");
  const auto curve = AvatarKvdHd::curve_light(base, straight);
  ASSERT_TRUE(curve.has_value());
  ASSERT_EQ(curve->mesh->vertices.size(), 130u);
  EXPECT_EQ(curve->mesh->indices.size(), 128u * 3u);
  EXPECT_EQ(curve->bounds, base);
  // The first band: vertices 0 and 1 are the left and right ends of row 0, and 2 and 3 those of
  // row 1. The two triangles share the edge from 1 to 2.
  EXPECT_EQ((std::vector<int>(curve->mesh->indices.begin(), curve->mesh->indices.begin() + 6)),
            (std::vector<int>{0, 1, 2, 1, 3, 2}));
  EXPECT_EQ(curve->mesh->vertices[1].uv, Vec2(1, 0));
  // Vertex 129 is the right end of row 64, the last one, so it lies on the far corner of the base.
  EXPECT_EQ(curve->mesh->vertices[129].pos, Vec2(10, 10));
  EXPECT_EQ(AvatarKvdHd::curve_light(base, straight)->mesh, curve->mesh) << "answered from the cache";

  // The middle knot pushes the strip half a width right and narrows it.
  const auto bent = AvatarKvdHd::curve_light(base, json_rows("[[0, 0, 0, 0, 1], [0.5, 0.5, 0.5, 0.5, 0.5], [1, 0, 0, 1, 1]]"));
  ASSERT_TRUE(bent.has_value());
  // Row r starts at vertex 2 * r. Row 32 of 64 has v = 0.5 and falls exactly on the middle knot,
  // so no interpolation enters the expected values: the left end is at x = 2.5 and the right end
  // at x = 7.5.
  const engine::Vertex& left = bent->mesh->vertices[2 * 32];
  const engine::Vertex& right = bent->mesh->vertices[2 * 32 + 1];
  EXPECT_EQ(left.pos, Vec2(10 * (0.5f - 0.5f * 0.5f), 5)) << "target x + (0 - source x) x width";
  EXPECT_EQ(right.pos, Vec2(10 * (0.5f + 0.5f * 0.5f), 5));
  EXPECT_EQ(left.uv, Vec2(0, 0.5f));
}

TEST(AvatarCurveLight, KnotsOutOfOrderOrOutOfRangeAreRefused) {
  std::string many = "[";
  for (int i = 0; i < 33; ++i) {
    // The knots rise evenly from v = 0 to v = 1 with target y equal to v and width 1, so the list
    // breaks no other rule tested here and is refused for its length.
    const double v = i / 32.0;
    many += std::string(i ? "," : "") + "[" + std::to_string(v) + ", 0, 0, " + std::to_string(v) + ", 1]";
  }
  many += "]";
  const struct {
    const char* name;
    std::string knots;
  } rows[] = {
      {"a first v other than 0", "[[0.1, 0, 0, 0, 1], [1, 0, 0, 1, 1]]"},
      {"one knot", "[[0, 0, 0, 0, 1]]"},
      {"33 knots", many},
      {"a target y that does not rise", "[[0, 0, 0, 0.5, 1], [1, 0, 0, 0.5, 1]]"},
      {"a last v other than 1", "[[0, 0, 0, 0, 1], [0.9, 0, 0, 1, 1]]"},
      {"a knot of four numbers", "[[0, 0, 0, 0, 1], [1, 0, 0, 1]]"},
      {"a width above 2", "[[0, 0, 0, 0, 1], [1, 0, 0, 1, 2.5]]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Uses the base rectangle of the test above, with which well-formed knots do give a mesh, so a
    // refusal here comes from the knots.
    EXPECT_FALSE(AvatarKvdHd::curve_light(Rect2(0, 0, 10, 10), json_rows(row.knots)));
  }
}

}  // namespace

}  // namespace avatar_hd_pieces_test
