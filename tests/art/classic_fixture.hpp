#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "art/classic_sprite.hpp"
#include "mobiles/classic_shot_timing.hpp"
#include "mobiles/gelo_effects.hpp"
#include "rules/classic_ballistics.hpp"
#include "rig_fixture.hpp"

namespace classic_fixture {

// Error lines among captured standard error.
inline int error_lines(const std::string& text) {
  int count = 0;
  for (size_t at = text.find("[error]"); at != std::string::npos; at = text.find("[error]", at + 1)) ++count;
  return count;
}

// A package folder of mobile folders, each written by the test, with the legacy rider strips
// and an avatar library of its own. The shot timing and gelo tables are read from the real
// package first, so the sprites keep their sounds and gelo rows.
class ClassicPackage {
 public:
  ClassicPackage() : warmed_(warm()), package_("skv-classic") {
    package_.write_png("quorvelle/vevavuv/RiderBody.png", rig_fixture::boxes(484, 28, {{0, 0, 484, 28}}));
    package_.write_png("quorvelle/vevavuv/RiderHead.png", rig_fixture::boxes(836, 24, {{0, 0, 836, 24}}));
  }

  // A mobile folder "quorvelle/<folder>" with its frame table, a body sheet of `columns` x
  // `rows` cells of the table's size (when given) and one rider point.
  void mobile(std::string_view folder, std::string_view frames_json, engine::Vec2 cell = {},
              int columns = 0, int rows = 0) const {
    const std::string base = "quorvelle/" + std::string(folder) + "/";
    package_.write(base + "frames.json", frames_json);
    package_.write(base + "RiderPivot.json", "[[3, -4]]");
    if (columns > 0) {
      const int w = static_cast<int>(cell.x) * columns;
      const int h = static_cast<int>(cell.y) * rows;
      package_.write_png(base + "CharacterSpritesheet.png", rig_fixture::boxes(w, h, {{0, 0, static_cast<float>(w), static_cast<float>(h)}}));
    }
  }
  std::unique_ptr<ClassicSprite> sprite(std::string_view kind) {
    auto s = std::make_unique<ClassicSprite>(package_.library());
    s->setup(kind);
    return s;
  }
  const rig_fixture::RigPackage& files() const { return package_; }
  AvatarArt::Library& files_library() { return package_.library(); }

 private:
  static bool warm() {
    classic_shot_timing::prewarm();
    classic_ballistics::warmup();
    return gelo_effects::warmup();
  }
  bool warmed_;
  rig_fixture::RigPackage package_;
};

}  // namespace classic_fixture
