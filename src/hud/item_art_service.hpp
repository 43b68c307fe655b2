#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/rect2.hpp"
#include "engine/core/value.hpp"
#include "engine/core/vec2.hpp"
#include "engine/render/texture_face.hpp"

namespace engine {
class BaseButton;
class Canvas;
}  // namespace engine
class MobileSpriteService;
class Sound;
struct MatchEvent;
struct ShellState;

// Item pictures and effects: the faces of the item buttons (battle bar and picker), the
// picker's and the lock's sheets, and in battle the teleport flames, the beacon and the
// item-use aura.
class ItemArtService {
 public:
  virtual ~ItemArtService() = default;

  // ---- Faces and sheets ----
  // "Item" + the item's file stem + ".png".
  virtual std::string button_file(std::string_view id) const = 0;
  // Face width: 73 for a two-slot item, else 37.
  virtual int64_t button_width(std::string_view id) const = 0;
  // `source` of a sheet of the item folder; empty when the sheet is missing.
  virtual engine::TextureFace region(std::string_view name, engine::Rect2 source) const = 0;
  // Face `frame` (normal 0, hover 1, clicked 2, disabled 3) of an item's button sheet.
  virtual engine::TextureFace button_frame(std::string_view id, int64_t frame) const = 0;
  // The same for the battle bar: inside the frame of a client copy.
  virtual engine::TextureFace battle_frame(std::string_view id, int64_t frame) const = 0;
  // The four faces of an image button; an activated button shows its clicked face throughout.
  // Writes the meta "activated".
  virtual void style_button(engine::BaseButton& button, std::string_view id, bool activated,
                            bool native_battle) const = 0;

  // ---- Battle ----
  virtual void react(const MatchEvent& event, Sound* sound) = 0;
  virtual void tick(double seconds) = 0;
  // Drops the flames.
  virtual void clear() = 0;
  virtual void draw_using(engine::Canvas& view, const MobileSpriteService& sprite, const engine::Dict& motion,
                          double facing, engine::Vec2 offset) = 0;
  virtual void draw_beacon(engine::Canvas& view, const ShellState& shell, engine::Vec2 offset) = 0;
  virtual void draw_flames(engine::Canvas& view, engine::Vec2 offset) = 0;
};
