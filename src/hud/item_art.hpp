#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/client_audio.hpp"
#include "engine/core/rng.hpp"
#include "engine/render/texture.hpp"
#include "hud/item_art_service.hpp"

// The items' pictures and sounds: the base sheets of the package's item folder, with the
// client copies of the kvd folder where they have the base sheet's exact size, the teleport
// sounds, the item-use aura sheets of the looks that have one, and the teleport flames being
// played. Sheets and sounds load once, at construction. The flames' turns come from a
// generator of the art's own, never the match's.
class ItemArt final : public ItemArtService {
 public:
  using TextureRef = std::shared_ptr<const engine::Texture>;

  static constexpr std::string_view BASE_FOLDER = "quorvelle/items/";
  static constexpr std::string_view CLIENT_FOLDER = "kvd/items/";
  static constexpr std::string_view STATUS_SHEET = "MatchStatus.png";
  static constexpr std::string_view BACKGROUND_SHEET = "SelectItemBackground.png";
  static constexpr std::string_view TAB_SHEET = "TabIndex.png";
  static constexpr std::string_view BEACON_SHEET = "TeleportBullet.png";
  static constexpr std::string_view FLAME_SHEET = "Teleport1.png";
  static constexpr std::string_view SHOOT_SOUND = "ShootTeleport.mp3";
  static constexpr std::string_view BLAST_SOUND = "BlastTeleport.mp3";
  static constexpr engine::Vec2 STATUS_SIZE{217.0f, 38.0f};

  static constexpr int64_t FRAME_NORMAL = 0;
  static constexpr int64_t FRAME_HOVER = 1;
  static constexpr int64_t FRAME_CLICKED = 2;
  static constexpr int64_t FRAME_DISABLED = 3;
  static constexpr int64_t BUTTON_HEIGHT = 36;

  static constexpr engine::Vec2 BEACON_CELL{43.0f, 39.0f};
  static constexpr engine::Vec2 BEACON_PIVOT{30.0f, 18.0f};
  static constexpr double BEACON_FPS = 20.0;
  static constexpr int64_t BEACON_FRAMES = 12;
  static constexpr engine::Vec2 FLAME_CELL{190.0f, 192.0f};
  static constexpr engine::Vec2 FLAME_PIVOT{95.0f, 100.0f};
  static constexpr int64_t FLAME_FRAMES = 19;
  static constexpr double FLAME_FPS = 30.0;
  static constexpr int64_t FLAME_COLUMNS = 10;
  static constexpr int64_t USING_FRAMES = 20;
  static constexpr int64_t USING_COLUMNS = 5;
  static constexpr double USING_FPS = 19.0;
  static constexpr std::array<int64_t, 8> FLAME_KEYS{0, 2, 4, 6, 8, 11, 14, 18};
  // The hull width the aura sheets are drawn for at their own size.
  static constexpr double USING_HULL = 60.0;
  // The aura's ground line lies this far below the mobile's position.
  static constexpr double USING_GROUND = 24.0;

  // One teleport flame: where, how long it has played, played backwards, turned by.
  struct Flame {
    engine::Vec2 pos;
    double age = 0.0;
    bool reverse = false;
    double rotation = 0.0;
  };

  // The key frames around a flame position and the blend from the first to the second.
  struct FlameKeys {
    int64_t from = 0;
    int64_t to = 0;
    double blend = 0.0;
  };

  // The flame generator seeded from the clock.
  ItemArt();
  // The flame generator seeded with `seed`.
  explicit ItemArt(uint64_t seed);

  std::string button_file(std::string_view id) const override;
  int64_t button_width(std::string_view id) const override;
  engine::TextureFace region(std::string_view name, engine::Rect2 source) const override;
  engine::TextureFace button_frame(std::string_view id, int64_t frame) const override;
  engine::TextureFace battle_frame(std::string_view id, int64_t frame) const override;
  void style_button(engine::BaseButton& button, std::string_view id, bool activated,
                    bool native_battle) const override;

  void react(const MatchEvent& event, Sound* sound) override;
  void tick(double seconds) override;
  void clear() override { flames.clear(); }
  void draw_using(engine::Canvas& view, const MobileSpriteService& sprite, const engine::Dict& motion, double facing,
                  engine::Vec2 offset) override;
  void draw_beacon(engine::Canvas& view, const ShellState& shell, engine::Vec2 offset) override;
  void draw_flames(engine::Canvas& view, engine::Vec2 offset) override;

  // The flame's position in its frames, 0..18, backwards for a reversed flame.
  static double flame_position(const Flame& flame);
  static int64_t flame_frame(const Flame& flame);
  static FlameKeys flame_keys(double position);
  static int64_t beacon_frame(double age);
  static int64_t using_frame(double pose_age);
  // A sheet's client copy replaced the base sheet.
  bool uses_client_copy(std::string_view name) const;
  // The texture shown for a sheet name, null when there is none.
  const engine::Texture* texture(std::string_view name) const;

  std::map<std::string, TextureRef, std::less<>> originals;
  std::map<std::string, TextureRef, std::less<>> textures;
  client_audio::SoundRef shoot_sound;
  client_audio::SoundRef blast_sound;
  std::map<std::string, TextureRef, std::less<>> using_textures;  // by mobile kind
  std::vector<Flame> flames;
  engine::Rng rng;

 private:
  void load();
  void load_sheet(const std::string& name);
  void add_flame(engine::Vec2 pos, bool reverse);
};
