#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "art/mobile_sprite.hpp"
#include "art/roza_sprite.hpp"
#include "art/vevavuv_sprite.hpp"
#include "avatar_fixture.hpp"
#include "engine/core/files.hpp"

namespace sequence_fixture {

// The factory of the two sequence sprites, by class name; no game code answers these names.
inline std::unique_ptr<MobileSprite> make_sprite(std::string_view sprite_class) {
  if (sprite_class == "vevavuv_sprite") return std::make_unique<VevavuvSprite>();
  if (sprite_class == "roza_sprite") return std::make_unique<RozaSprite>();
  return nullptr;
}

// The packaged folders of both sprites and the rider strips, without any hd/ atlas: every
// high-resolution path declines.
class LegacyPackage {
 public:
  LegacyPackage() : source_(engine::files::package_path("quorvelle")), package_("skv-sequence-legacy") {
    const auto copy = [&](const char* relative) {
      const auto from = source_.parent_path() / relative;
      const auto to = package_.root() / relative;
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(from, to);
    };
    for (const char* file : {"CharacterSpritesheet.png", "RiderPivot.json", "Bullet1.png", "Bullet2.png", "Bullet3.png",
                             "Flame1.png", "Flame2.png", "Flame3.png", "RiderBody.png", "RiderHead.png"}) {
      copy((std::string("quorvelle/vevavuv/") + file).c_str());
    }
    for (const char* file : {"CharacterSpritesheet.png", "RiderPivot.json", "S1T.png", "S2T.png", "Bullet3.png",
                             "Flame1.png", "Flame2.png", "Flame3.png"}) {
      copy((std::string("quorvelle/roza/") + file).c_str());
    }
  }
  const std::filesystem::path& root() const { return package_.root(); }

 private:
  std::filesystem::path source_;  // read before the fixture takes the package's place
  FixturePackage package_;
};

}  // namespace sequence_fixture
