#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "avatar_fixture.hpp"
#include "engine/core/files.hpp"
#include "engine/core/image.hpp"

// A fixture package for frame catalogs: catalog texts and plain pictures of chosen sizes.
class FrameArtPackage : public FixturePackage {
 public:
  explicit FrameArtPackage(std::string_view prefix) : FixturePackage(prefix) {}

  // An opaque picture, so a test can tell it was the one drawn by its size alone.
  void picture(std::string_view relative, int w, int h) const {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) image.set_pixel(x, y, {200, 120, 40, 255});
    }
    const auto path = engine::files::package_dir() / relative;
    std::filesystem::create_directories(path.parent_path());
    image.save_png(path);
  }
};
