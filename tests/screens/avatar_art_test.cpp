// Sampling and drawing worn avatars from a small package of coded sheets: every cell and layer
// frame has its own red value, so a sampled source rectangle tells which frame was picked.
#include "screens/avatar_art.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "avatar_fixture.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"

namespace {

using Piece = AvatarArt::Piece;

// Has to agree with the default `frame_size` in `legacy_row`, because the tests compare sampled
// source sizes with it.
constexpr int CELL = 4;

// A grid of `columns` × `rows` cells of CELL pixels, cell i filled with red i.
engine::Image grid(int columns, int rows) {
  // Cells count along the rows: with 11 columns, pixel (13, 5) is in row 1, column 3, so its red
  // is 1 * 11 + 3 = 14. Indices must stay below 256 to fit the red byte.
  engine::Image image(columns * CELL, rows * CELL);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.set_pixel(x, y, {static_cast<uint8_t>((y / CELL) * columns + x / CELL), 40, 80, 255});
    }
  }
  return image;
}

// One row of 2-pixel layer frames, frame i filled with red i.
engine::Image strip(int count) {
  // Frame i covers the pixels 2i and 2i + 1, so a strip of 44 frames is 88 pixels wide and x = 22
  // has red 11.
  engine::Image image(2 * count, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < image.width(); ++x) image.set_pixel(x, y, {static_cast<uint8_t>(x / 2), 40, 80, 255});
  }
  return image;
}

// A layer of `count` frames laid out in one row of 2-pixel frames, each drawn at (5 + i, 7).
std::string layer(std::string_view atlas, int count, std::string_view source = "body.img") {
  // The offset moves with the frame, so a drawn target also tells the frame: with (5, 5) taken
  // off, frame 3 lands at (3, 2). A count of 0 gives a layer with an empty frame list.
  std::string frames;
  for (int i = 0; i < count; ++i) {
    if (i > 0) frames += ",";
    frames += "{\"region\": [" + std::to_string(2 * i) + ", 0, 2, 2], \"offset\": [" + std::to_string(5 + i) + ", 7]}";
  }
  return "{\"atlas\": \"" + std::string(atlas) + "\", \"source\": \"" + std::string(source) + "\", \"frames\": [" +
         frames + "]}";
}

// `frame_size` goes into the JSON as it stands, which lets a row ask for a cell of zero width. The
// id is 0 in every row, whatever the key says; these tests look pieces up by key.
std::string legacy_row(std::string_view key, int category, std::string_view atlas, std::string_view frame_size = "[4, 4]") {
  return "{\"key\": \"" + std::string(key) + "\", \"gender\": 0, \"category\": " + std::to_string(category) +
         ", \"id\": 0, \"atlas\": \"" + std::string(atlas) + "\", \"frame_size\": " + std::string(frame_size) +
         ", \"pivot\": [1, 2]}";
}

// Takes finished layer texts and joins them with commas. The "source" and "art_available" fields
// set these rows apart from the legacy ones, which name a single atlas and a pivot instead.
std::string kvd_row(std::string_view key, int category, const std::vector<std::string>& layers) {
  std::string list;
  for (const auto& l : layers) list += (list.empty() ? "" : ",") + l;
  return "{\"key\": \"" + std::string(key) + "\", \"gender\": 0, \"category\": " + std::to_string(category) +
         ", \"id\": 1, \"source\": \"kvd\", \"art_available\": true, \"layers\": [" + list + "]}";
}

// Writes the sheets into a package and builds a catalog whose rows are either sound or broken in
// one chosen way. Tests start from `legacy_set` and swap single pieces with `with`, so a changed
// result can be traced to that one row.
class AvatarArtTest : public ::testing::Test {
 protected:
  AvatarArtTest() {
    write_png("quorvelle/avatars/grid.png", grid(11, 2));
    write_png("quorvelle/avatars/one_row.png", grid(11, 1));
    write_png("kvd/avatars/strip.png", strip(44));
    // A picture beside the package: a path that climbs out must not reach it.
    grid(11, 2).save_png(outside_path());
    const std::string outside = "assets/../" + package_.root().filename().string() + "-outside.png";
    // Atlas paths come both with and without a leading "assets/", and both spellings have to reach
    // the same sheets. The head rows 0:0:1 to 0:0:4 each carry one defect: too few cells, a
    // missing sheet, a cell without width, and a path that leaves the package.
    const std::vector<std::string> rows{
        legacy_row("0:0:0", 0, "assets/quorvelle/avatars/grid.png"),
        legacy_row("0:1:0", 1, "quorvelle/avatars/grid.png"),
        legacy_row("0:2:0", 2, "assets/quorvelle/avatars/grid.png"),
        legacy_row("0:3:0", 3, "assets/quorvelle/avatars/grid.png"),
        legacy_row("0:0:1", 0, "assets/quorvelle/avatars/one_row.png"),
        legacy_row("0:0:2", 0, "assets/quorvelle/avatars/missing.png"),
        legacy_row("0:0:3", 0, "assets/quorvelle/avatars/grid.png", "[0, 4]"),
        legacy_row("0:0:4", 0, outside),
        legacy_row("0:2:1", 2, ""),
        kvd_row("kvd:0:1:1", 1, {layer("assets/kvd/avatars/strip.png", 22)}),
        kvd_row("kvd:0:0:1", 0, {layer("assets/kvd/avatars/strip.png", 22)}),
        kvd_row("kvd:0:0:2", 0, {layer("assets/kvd/avatars/strip.png", 44)}),
        kvd_row("kvd:0:1:2", 1, {layer("assets/kvd/avatars/strip.png", 6)}),
        kvd_row("kvd:0:0:6", 0, {layer("assets/kvd/avatars/strip.png", 6)}),
        kvd_row("kvd:0:2:1", 2, {layer("assets/kvd/avatars/strip.png", 6), layer("kvd/avatars/gone.png", 6)}),
        kvd_row("kvd:0:2:2", 2, {layer("assets/kvd/avatars/strip.png", 6), layer("kvd/avatars/strip.png", 0)}),
        kvd_row("kvd:0:2:3", 2, {layer("assets/kvd/avatars/strip.png", 22, "visorL.IMG")}),
    };
    std::string json = "[";
    // The text starts as "[", so a size above 1 means a row is already there and a comma is due.
    for (const auto& row : rows) json += (json.size() > 1 ? "," : "") + row;
    library_.emplace(AvatarArt::Library{AvatarCatalog(json_rows(json + "]")), {}});
  }

  // The picture lies beside the package's folder and not in it, so it is removed by name. This
  // body runs before `package_` is destroyed, while the root that the name is built from can still
  // be asked for.
  ~AvatarArtTest() override { std::filesystem::remove(outside_path()); }

  std::filesystem::path outside_path() const {
    return package_.root().parent_path() / (package_.root().filename().string() + "-outside.png");
  }
  void write_png(std::string_view relative, const engine::Image& image) {
    package_.write(relative, *image.encode_png());
  }

  static EquipmentSet legacy_set() { return EquipmentSet{{"0:0:0", "0:1:0", "0:2:0", "0:3:0"}}; }
  // The category is the index into `pieces`: 0 head, 1 body, 2 glasses, 3 flag. The set is taken
  // by value, so calls can be nested to swap several pieces.
  static EquipmentSet with(EquipmentSet set, int category, std::string key) {
    set.pieces[static_cast<size_t>(category)] = std::move(key);
    return set;
  }
  static std::vector<int64_t> categories(const std::vector<Piece>& pieces) {
    std::vector<int64_t> out;
    for (const Piece& piece : pieces) out.push_back(piece.category);
    return out;
  }

  FixturePackage package_{"skv-avatar-art"};
  // Filled in the constructor's body, once the rows have been put together. Drawers made from it
  // share its sheets.
  std::optional<AvatarArt::Library> library_;
};

TEST_F(AvatarArtTest, LegacyCellsStepTogetherAtTenFramesASecond) {
  AvatarArt art(*library_);
  struct Case {
    double age;
    int64_t body, other;
  };
  // The frame is the count of whole tenths of a second, wrapped at 11: 0.35 gives 3, and 1.15
  // gives 11, which wraps to 0. Negative ages give 0. Head, glasses and flag use the second row,
  // 11 cells further on, hence 14 beside 3.
  const Case cases[] = {{0.35, 3, 14}, {1.15, 0, 11}, {-2.0, 0, 11}, {1.09, 10, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    const std::vector<Piece> pieces = art.sample(legacy_set(), c.age);
    // This is drawing order, back to front: flag, head, glasses, body.
    ASSERT_EQ(categories(pieces), (std::vector<int64_t>{3, 0, 2, 1}));
    for (const Piece& piece : pieces) {
      const int64_t want = piece.category == 1 ? c.body : c.other;
      EXPECT_EQ(piece.frame, want);
      // The red value read at the source's corner must equal the reported frame, so a correct
      // number with a wrong rectangle would still fail.
      EXPECT_EQ(piece.texture->image().pixel(static_cast<int>(piece.source.position.x),
                                             static_cast<int>(piece.source.position.y)).r, want);
      EXPECT_EQ(piece.source.size, engine::Vec2(CELL, CELL));
    }
  }
}

TEST_F(AvatarArtTest, LegacyPiecesSitAtTheirAnchorsLessThePivot) {
  AvatarArt art(*library_);
  const std::vector<Piece> pieces = art.sample(legacy_set(), 0.0);
  ASSERT_EQ(pieces.size(), 4u);
  // Each target is the anchor less the pivot (1, 2) from `legacy_row`: here 11 - 1 = 10 and -17 -
  // 2 = -19.
  EXPECT_EQ(pieces[0].target, engine::Rect2(10, -19, 4, 4));  // flag at (11, -17)
  EXPECT_EQ(pieces[1].target, engine::Rect2(6, -19, 4, 4));   // head at (7, -17)
  EXPECT_EQ(pieces[2].target, engine::Rect2(8, -19, 4, 4));   // glasses at (9, -17)
  EXPECT_EQ(pieces[3].target, engine::Rect2(-1, -2, 4, 4));   // body at the origin
}

TEST_F(AvatarArtTest, LayersPlayBackAndForthOverTheirHalf) {
  AvatarArt art(*library_);
  struct Case {
    const char* key;
    std::vector<int64_t> frames;  // ticks 0, 1, 2, ...
  };
  // A body plays from frame 0 and a head from the middle of its layer: 11 of 22, or 22 of 44. With
  // 6 frames both play the whole layer. Each end shows for two ticks, so 11 frames repeat after 22
  // ticks and 6 frames after 12.
  const Case cases[] = {
      {"kvd:0:1:1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 1}},
      {"kvd:0:0:1", {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 11, 12}},
      {"kvd:0:0:2", {22, 23, 24, 25}},
      {"kvd:0:1:2", {0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0, 0, 1}},
      {"kvd:0:0:6", {0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const AvatarItem& item = *library_->catalog.find(c.key);
    for (size_t tick = 0; tick < c.frames.size(); ++tick) {
      SCOPED_TRACE(tick);
      // Samples the middle of each tick. An age right on a tenth could round to either side and
      // pick the neighbouring frame.
      const std::vector<Piece> layers = art.sample_kvd(item, (static_cast<double>(tick) + 0.5) / 10.0);
      ASSERT_EQ(layers.size(), 1u);
      EXPECT_EQ(layers[0].frame, c.frames[tick]);
      const float index = static_cast<float>(c.frames[tick]);
      EXPECT_EQ(layers[0].source, engine::Rect2(2 * index, 0, 2, 2));
      EXPECT_EQ(layers[0].target, engine::Rect2(index, 2, 2, 2)) << "offset less (5, 5)";
    }
  }
  // A negative age holds the first frame of the piece's range, which for this head is 11.
  EXPECT_EQ(art.sample_kvd(*library_->catalog.find("kvd:0:0:1"), -1.0)[0].frame, 11);
}

TEST_F(AvatarArtTest, WhatRefusesTheAvatarAndWhatLeavesOnePieceOut) {
  AvatarArt art(*library_);
  struct Case {
    const char* name;
    EquipmentSet set;
    std::vector<int64_t> drawn;  // categories; empty: the avatar is refused
  };
  // A legacy piece that names a sheet which cannot serve refuses the whole avatar, as do an
  // unknown key and an empty slot. A legacy piece without an atlas, or a converted one with a bad
  // layer, just drops out. The one-row sheet fails as a head because heads need cells 11 to 21 and
  // it ends at 10.
  const Case cases[] = {
      {"unknown key", with(legacy_set(), 0, "0:0:9"), {}},
      {"no glasses", with(legacy_set(), 2, ""), {}},
      {"missing legacy sheet", with(legacy_set(), 0, "0:0:2"), {}},
      {"head sheet of 11 cells", with(legacy_set(), 0, "0:0:1"), {}},
      {"cell without width", with(legacy_set(), 0, "0:0:3"), {}},
      {"sheet outside the package", with(legacy_set(), 0, "0:0:4"), {}},
      {"legacy piece without atlas", with(legacy_set(), 2, "0:2:1"), {3, 0, 1}},
      {"missing layer sheet", with(legacy_set(), 2, "kvd:0:2:1"), {3, 0, 1}},
      {"layer without frames", with(legacy_set(), 2, "kvd:0:2:2"), {3, 0, 1}},
      {"converted head and body", with(with(legacy_set(), 0, "kvd:0:0:1"), 1, "kvd:0:1:1"), {3, 0, 2, 1}},
      {"every piece left out", EquipmentSet{{"kvd:0:2:1", "kvd:0:2:2", "0:2:1", "kvd:0:2:1"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(categories(art.sample(c.set, 0.5)), c.drawn);
    engine::CommandBuffer frame;
    engine::TextCache text;
    engine::Canvas canvas(frame, text);
    // `draw` has to return true exactly when something is drawn, with one command per piece. A
    // refused avatar and one whose pieces all drop out look alike here: false and an empty buffer.
    EXPECT_EQ(art.draw(canvas, c.set, {}, 0.5, engine::WHITE), !c.drawn.empty());
    EXPECT_EQ(frame.commands.size(), c.drawn.size());
  }
}

TEST_F(AvatarArtTest, DrawPlacesEveryPieceUnderTheTransformWithTheTint) {
  AvatarArt art(*library_);
  engine::CommandBuffer frame;
  engine::TextCache text;
  engine::Canvas canvas(frame, text);
  // Mirrors on x. The mirroring belongs in the command's transform, while the target stays as
  // `sample` gave it.
  const engine::Transform2D mirrored = engine::Transform2D::trs({612, 92}, 0.0f, {-1, 1});
  const engine::Color tint{1.0f, 0.5f, 0.5f, 0.75f};
  ASSERT_TRUE(art.draw(canvas, legacy_set(), mirrored, 0.35, tint));
  const std::vector<Piece> pieces = art.sample(legacy_set(), 0.35);
  ASSERT_EQ(frame.commands.size(), pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    const engine::DrawCommand& command = frame.commands[i];
    EXPECT_EQ(command.texture, pieces[i].texture->id());
    EXPECT_EQ(command.source, pieces[i].source);
    EXPECT_EQ(command.target, pieces[i].target);
    EXPECT_EQ(command.transform, mirrored);
    EXPECT_EQ(command.color, tint);
  }
  // Left in place, the transform would also mirror and shift whatever is drawn next on the same
  // canvas.
  EXPECT_EQ(canvas.draw_transform(), engine::Transform2D()) << "the view's transform is reset";
}

TEST_F(AvatarArtTest, LightLayersAreMarkedAndDrawnFromTheirConversion) {
  AvatarArt art(*library_);
  // This piece's layer differs from the other strip layers in its source name, "visorL.IMG", and
  // is the one expected to be marked as light.
  const EquipmentSet set = with(legacy_set(), 2, "kvd:0:2:3");
  const std::vector<Piece> pieces = art.sample(set, 0.0);
  ASSERT_EQ(pieces.size(), 4u);
  const Piece& visor = pieces[2];
  EXPECT_TRUE(visor.blend_light);
  // The key is the atlas path and the frame number. Glasses of 22 frames start at 11, like heads.
  EXPECT_EQ(visor.light_key, "assets/kvd/avatars/strip.png:11");
  EXPECT_FALSE(pieces[1].blend_light);

  engine::CommandBuffer frame;
  engine::TextCache text;
  engine::Canvas canvas(frame, text);
  ASSERT_TRUE(art.draw(canvas, set, {}, 0.0, engine::WHITE));
  ASSERT_EQ(frame.commands.size(), 4u);
  const engine::Texture* light = engine::Texture::find(frame.commands[2].texture);
  ASSERT_NE(light, nullptr);
  EXPECT_NE(light, visor.texture) << "not the sheet itself";
  EXPECT_EQ(light->filter(), engine::TextureFilter::linear);
  // The conversion holds the single frame, so its source starts at (0, 0), where the sheet itself
  // would need x = 22.
  EXPECT_EQ(frame.commands[2].source, engine::Rect2(0, 0, 2, 2));
  EXPECT_EQ(frame.commands[2].target, visor.target);
  // Frame 11's pixels are (11, 40, 80, 255): their alpha becomes 80.
  EXPECT_EQ(light->image().pixel(1, 1), (engine::Rgba8{11, 40, 80, 80}));

  AvatarArt other(*library_);
  engine::CommandBuffer other_frame;
  engine::Canvas other_canvas(other_frame, text);
  ASSERT_TRUE(other.draw(other_canvas, set, {}, 0.0, engine::WHITE));
  // The second drawer has drawn nothing before, so an equal texture id shows that the conversion
  // outlives one drawer's own state.
  EXPECT_EQ(other_frame.commands[2].texture, frame.commands[2].texture) << "another drawer reuses the conversion";
}

TEST_F(AvatarArtTest, DrawersShareTheSheetsOfTheirLibrary) {
  AvatarArt first(*library_);
  AvatarArt second(*library_);
  // Compares texture pointers: both drawers must hold the same object and not two loads of one
  // file.
  EXPECT_EQ(first.sample(legacy_set(), 0.0)[0].texture, second.sample(legacy_set(), 0.0)[0].texture);
  EXPECT_FALSE(first.use_hd());
  EXPECT_TRUE(AvatarArt(*library_, true).use_hd());
}

TEST(AvatarArt, HdKeysOfConvertedPieces) {
  const AvatarArt art(AvatarArt::program_library());
  // The number can change on the way: converted glasses of id 2 stand for the legacy id 1, while
  // flag 1 keeps its number. A key without a counterpart comes back as it was, the empty one
  // included.
  EXPECT_EQ(art.hd_key("kvd:0:2:2"), "0:2:1");
  EXPECT_EQ(art.hd_key("kvd:2:3:1"), "2:3:1");
  EXPECT_EQ(art.hd_key("kvd:2:3:0"), "kvd:2:3:0") << "no still for the plain flag";
  EXPECT_EQ(art.hd_key(""), "");
}

}  // namespace
