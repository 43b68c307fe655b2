// The battle options sheets: the packaged ones match the built-in digests, and a client set that
// fails anywhere gives way to the fallback folder as a whole.
#include "hud/classic_battle_options_art.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/options.hpp"
#include "engine/core/files.hpp"
#include "engine/core/image.hpp"
#include "engine/gui/base_button.hpp"
#include "engine/render/texture.hpp"
#include "hud/options_popup.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using Art = ClassicBattleOptionsArt;
using Textures = std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>>;

// The path follows the package folder in force at the time of the call, so inside the fixture it
// matters whether package_ is set.
fs::path packaged_sheet(std::string_view name) {
  return engine::files::package_path(std::string(Art::FALLBACK_FOLDER) + std::string(name));
}

TEST(BattleOptionsArt, EveryPackagedSheetMatchesItsBuiltInDigest) {
  for (const Art::Sheet& sheet : Art::FRAMES) {
    SCOPED_TRACE(std::string(sheet.name));
    const auto image = engine::Image::load_png(packaged_sheet(sheet.name));
    ASSERT_TRUE(image.has_value()) << "the package lacks " << sheet.name;
    // A sheet is a single row of equal cells, so its width grows with the frame count and its
    // height does not.
    EXPECT_EQ(image->width(), sheet.cell_width * sheet.frames);
    EXPECT_EQ(image->height(), sheet.cell_height);
    EXPECT_EQ(image->pixel_sha256(), sheet.digest) << sheet.name << " differs from its built-in digest";
  }
}

// A package folder holding the fallback sheets (all, or all but one), and a client set made of
// the same pictures, each of which a test may spoil.
class BattleOptionsSheets : public ::testing::Test {
 protected:
  // Tests that run several cases call prepare() again themselves to undo the previous case.
  void SetUp() override { prepare(); }
  // Fresh folder and client set, from the real package.
  void prepare() {
    // The override has to go first: while it is set, packaged_sheet() points into dir_, which the
    // next line deletes, and the copies below would have no source.
    package_.reset();
    fs::remove_all(dir_);
    fs::create_directories(dir_ / Art::FALLBACK_FOLDER);
    for (const Art::Sheet& sheet : Art::FRAMES) {
      fs::copy_file(packaged_sheet(sheet.name), dir_ / Art::FALLBACK_FOLDER / std::string(sheet.name));
      // Assigning by name also puts back entries that a test erased or replaced.
      client_[std::string(sheet.name)] = engine::Texture::load_png(packaged_sheet(sheet.name));
    }
    // Set only after the copies are made, so that code under test finds its fallback sheets in
    // dir_.
    package_ = std::make_unique<ScopedEnv>("SKORVANE_PACKAGE_DIR", dir_.c_str());
  }
  void TearDown() override {
    // Dropped before the folder goes, so the package path does not name a deleted folder.
    package_.reset();
    fs::remove_all(dir_);
  }

  // The lookup runs when the art asks for a sheet, so changes to client_ count if made before the
  // art is built. It captures the fixture and must not outlive it.
  Art::ClientSheets client() {
    return [this](std::string_view name) -> std::shared_ptr<const engine::Texture> {
      const auto found = client_.find(name);
      return found == client_.end() ? nullptr : found->second;
    };
  }
  // The client picture of a sheet with one byte of its pixels changed.
  void spoil(std::string_view name) {
    // Works on a copy, as the texture in the map is const.
    engine::Image pixels = client_.find(name)->second->image();
    // Flipping a bit always changes the byte, while the size stays right, so only the digest can
    // give the sheet away.
    pixels.data()[pixels.byte_size() / 2] ^= 0x01;
    client_[std::string(name)] = engine::Texture::from_image(std::move(pixels));
  }

  fs::path dir_ = unique_temp_dir("skv-options-sheets");
  Textures client_;
  std::unique_ptr<ScopedEnv> package_;
};

TEST_F(BattleOptionsSheets, AVerifiedClientSetIsUsedAsIs) {
  const Art art(client());
  EXPECT_FALSE(art.using_fallback());
  // Comparing pointers shows that the client's own textures are handed out, not equal copies.
  for (const Art::Sheet& sheet : Art::FRAMES) EXPECT_EQ(art.texture(sheet.name), client_[std::string(sheet.name)].get());
}

TEST_F(BattleOptionsSheets, OneSpoiledOrMissingClientSheetSendsAllFiveToTheFallback) {
  struct Case {
    const char* what;
    std::string_view sheet;
    bool missing;
  };
  // One case for each way to fail: right size with wrong pixels, no sheet at all, and wrong
  // dimensions.
  for (const Case& c : {Case{"one byte changed", Art::RADIO, false}, Case{"absent", Art::CLOSE, true},
                        Case{"wrong size", Art::OK, false}}) {
    SCOPED_TRACE(c.what);
    prepare();
    if (c.missing) {
      client_.erase(std::string(c.sheet));
    } else if (std::string_view(c.what) == "wrong size") {
      client_[std::string(c.sheet)] = engine::Texture::from_image(engine::Image(82, 33));
    } else {
      spoil(c.sheet);
    }
    const Art art(client());
    EXPECT_TRUE(art.using_fallback());
    for (const Art::Sheet& sheet : Art::FRAMES) {
      const engine::Texture* shown = art.texture(sheet.name);
      ASSERT_NE(shown, nullptr) << sheet.name;
      const auto given = client_.find(sheet.name);
      // The intact client sheets must be replaced too, since a set is taken whole or not at all.
      // An erased sheet has no client texture to compare with.
      if (given != client_.end()) {
        EXPECT_NE(shown, given->second.get()) << sheet.name << " kept from the client";
      }
      EXPECT_TRUE(Art::valid(shown, sheet.name));
    }
  }
}

// With no source left, texture() gives null for that one name and the other sheets still come from
// the fallback. The button is pressed directly, so its callback must not depend on having a
// picture.
TEST_F(BattleOptionsSheets, ASheetMissingFromBothIsNotDrawnWhileItsButtonStillWorks) {
  client_.erase(std::string(Art::OK));
  fs::remove(dir_ / Art::FALLBACK_FOLDER / std::string(Art::OK));
  auto art = std::make_shared<const Art>(client());
  EXPECT_TRUE(art->using_fallback());
  EXPECT_EQ(art->texture(Art::OK), nullptr);
  EXPECT_NE(art->texture(Art::PANEL), nullptr);
  Options options;
  OptionsPopup popup(options, art);
  int accepted = 0;
  popup.on_accepted = [&] { ++accepted; };
  popup.accept_button().press();
  EXPECT_EQ(accepted, 1);
}

TEST(BattleOptionsArt, ValidRefusesNothingAndUnknownNames) {
  EXPECT_FALSE(Art::valid(nullptr, Art::PANEL));
  const auto radio = engine::Texture::load_png(packaged_sheet(Art::RADIO));
  ASSERT_NE(radio, nullptr);
  EXPECT_TRUE(Art::valid(radio.get(), Art::RADIO));
  EXPECT_FALSE(Art::valid(radio.get(), "NativeOptionOther.png"));
  // The same pixels passed as RADIO above, so it is the name that selects the expected size and
  // digest.
  EXPECT_FALSE(Art::valid(radio.get(), Art::PANEL)) << "a sheet verifies only under its own name";
}

}  // namespace
