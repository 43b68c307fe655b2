#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "art/additive_sprite_art.hpp"
#include "art/orvath_sample.hpp"
#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine
struct Orvath;

// The Orvath satellite from its verified 56-frame sheets: idling ("normal"), powered
// ("active") or firing ("fire", which holds its last frame), turned toward its last shot, with
// a small idle bob and a position blended between two match steps. The body is drawn plainly,
// the light into a glow pass of its own.
class OrvathNativeArt final {
 public:
  static constexpr std::array<int64_t, 22> BOB{-1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0,
                                               1,  1,  1,  1,  1,  0, 0, 0, 0, 0, 0};
  static constexpr int DRAW_INDEX = 0;

  // Reads the packaged frame table and fetches its sheets.
  OrvathNativeArt();
  // With a given frame table (an empty record: nothing verified) and its sheets.
  explicit OrvathNativeArt(engine::Value meta);
  ~OrvathNativeArt();
  OrvathNativeArt(const OrvathNativeArt&) = delete;
  OrvathNativeArt& operator=(const OrvathNativeArt&) = delete;

  // Empty without a verified table.
  std::optional<OrvathSample> sample(const Orvath& record, double fraction = 1.0) const;
  // Draws the satellite and answers its screen point (the record's position + offset when
  // nothing can be drawn), where the level label goes.
  engine::Vec2 draw(engine::Canvas& view, const Orvath& record, engine::Vec2 offset, double fraction = 1.0);
  void clear();

  const engine::Value& meta() const { return meta_; }
  const AdditiveSpriteArt& glow() const { return glow_; }

 private:
  engine::Value meta_;
  std::map<std::string, std::shared_ptr<const engine::Texture>> textures_;  // sheet file -> texture
  AdditiveSpriteArt glow_;
};
