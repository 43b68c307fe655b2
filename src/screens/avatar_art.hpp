#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/rect2.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/render/color.hpp"
#include "screens/avatar_catalog.hpp"
#include "screens/avatar_hd.hpp"
#include "screens/avatar_kvd_hd.hpp"
#include "screens/equipment_set.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine

// Draws a pilot's worn avatar, its four pieces animated at 10 frames per second, in avatar
// pixels under the caller's transform. Legacy pieces are cells of a 22-cell grid placed at
// their category's anchor; converted pieces are layers of frames played back and forth, light
// layers drawn through their light conversion. A caller that gets false draws its own pilot.
class AvatarArt final {
 public:
  // What every drawer shares: one catalog and the sheets loaded so far by package path (null
  // for a path the package lacks). Main thread only; never emptied.
  struct Library {
    AvatarCatalog catalog;
    std::map<std::string, std::unique_ptr<engine::Texture>, std::less<>> sheets;
  };

  // One drawn image of a piece, in drawing order.
  struct Piece {
    int64_t category = -1;
    int64_t frame = 0;
    const engine::Texture* texture = nullptr;
    engine::Rect2 source;  // texels
    engine::Rect2 target;  // avatar pixels
    bool hd = false;
    bool blend_light = false;
    std::string light_key;  // sheet path ":" frame index, for light layers
    // Substitutes only: the alpha pulses, the alpha is scaled, or the texture is drawn bent
    // (mesh texture coordinates span `source`).
    bool effect = false;
    float opacity = 1.0f;
    std::shared_ptr<const AvatarKvdHd::Mesh> mesh;
  };
  // The period of a pulsing substitute's alpha.
  static constexpr double PULSE_PERIOD_S = 1.1;

  // Categories in drawing order: flag, head, glasses, then the body on top.
  static constexpr std::array<int64_t, 4> DRAW_ORDER{3, 0, 2, 1};
  static constexpr int64_t BODY = 1;
  // Where a legacy piece's pivot sits, by category (head, body, glasses, flag).
  static constexpr std::array<std::pair<float, float>, 4> LEGACY_ANCHORS{{{7, -17}, {0, 0}, {9, -17}, {11, -17}}};
  static constexpr int64_t LEGACY_HALF = 11;
  static constexpr double FRAMES_PER_SECOND = 10.0;
  // Layer frames are drawn this far up and left of their recorded offset.
  static constexpr float LAYER_SHIFT = 5.0f;
  // Converted key to the legacy key of its high-resolution still.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> KVD_HD_ALIASES{{
      {"kvd:0:0:0", "0:0:0"},
      {"kvd:0:0:1", "0:0:1"},
      {"kvd:0:0:2", "0:0:2"},
      {"kvd:0:0:3", "0:0:3"},
      {"kvd:1:0:0", "1:0:0"},
      {"kvd:0:1:0", "0:1:0"},
      {"kvd:0:1:1", "0:1:1"},
      {"kvd:0:1:2", "0:1:2"},
      {"kvd:0:1:3", "0:1:3"},
      {"kvd:1:1:0", "1:1:0"},
      {"kvd:0:2:2", "0:2:1"},
      {"kvd:2:3:1", "2:3:1"},
  }};

  // The program's library, made from the package on first use.
  static Library& program_library();

  explicit AvatarArt(bool prefer_hd = false);
  explicit AvatarArt(Library& library, bool prefer_hd = false);

  // Draws the set under `transform` (avatar pixels to the view), every piece multiplied by
  // `tint`; false, with nothing drawn, when the avatar cannot be drawn. `age` in seconds.
  bool draw(engine::Canvas& view, const EquipmentSet& equipment, const engine::Transform2D& transform, double age,
            engine::Color tint);
  // The images to draw in order, or none when the avatar cannot be drawn. `staring` puts every
  // piece on the body's frames.
  std::vector<Piece> sample(const EquipmentSet& equipment, double age, bool staring = false);
  // The layers of one converted piece, or none when the piece cannot be drawn.
  std::vector<Piece> sample_kvd(const AvatarItem& item, double age, bool staring = false);
  std::string hd_key(std::string_view key) const;

  bool use_hd() const { return use_hd_; }
  const AvatarHd& hd() const { return hd_; }
  const AvatarKvdHd& kvd_hd() const { return kvd_hd_; }

 private:
  // The sheet of a package path from a row ("assets/" in front or not), loaded once; null when
  // the path leaves the package or names no picture.
  const engine::Texture* sheet(std::string_view package_path);
  // Appends the cell of a legacy piece; false when the whole avatar cannot be drawn.
  bool sample_legacy(const AvatarItem& item, int64_t category, int64_t tick, bool staring,
                     std::vector<Piece>& pieces);
  // A complete substitute's layers at frame 0, those drawn behind first.
  std::vector<Piece> sample_substitute(const AvatarItem& item) const;
  // The legacy piece a converted piece's high-resolution still stands for, when there is one.
  const AvatarItem* legacy_stand_in(const AvatarItem& item) const;
  void draw_piece(engine::Canvas& view, const Piece& piece, double age, engine::Color tint) const;

  Library& library_;
  bool use_hd_;
  AvatarHd hd_;
  AvatarKvdHd kvd_hd_;
};
