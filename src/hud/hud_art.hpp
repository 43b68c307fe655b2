#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/client_audio.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture_face.hpp"
#include "hud/client_hud_assets.hpp"
#include "hud/hud_art_service.hpp"
#include "hud/plain_hud_art.hpp"

namespace engine {
class Font;
class TextureButton;
}  // namespace engine
class JewelArt;

// The battle HUD painter's art: the base sheets, the verified client sheets that replace them,
// the sheet fonts, the rank icons and the HUD's picture buttons, with the drawing primitives
// every HUD element uses. Positions given to the primitives are canvas pixels; sizes named in
// native units are scaled by battle_hud_layout::K where the primitive says so.
class HudArt final : public HudArtService {
 public:
  using TextureRef = std::shared_ptr<const engine::Texture>;

  static constexpr std::string_view BASE_FOLDER = "assets/quorvelle/hud/";
  static constexpr std::string_view WEATHER_FOLDER = "assets/quorvelle/weather/";
  static constexpr std::string_view CLOCK_SOUND = "assets/quorvelle/hud/ClockSecond.mp3";
  static constexpr std::array<std::string_view, 20> BASE_SHEETS{
      "ActionBar.png",          "StrenghtMetter.png",    "MovementMetter.png",
      "PreviousShootingStrenghtPointer.png", "ShotStrenghtSelector.png", "SelectedPlayerTurnBG.png",
      "TurnCounterBalloon.png", "WeatherFrame.png",      "CompassBackground.png",
      "CompassForeground.png",  "CompassWhiteArrow.png", "CompassYellowArrow.png",
      "CompassRedArrow.png",    "HealthBarFrame.png",    "CrosshairFrame.png",
      "CrosshairPointer.png",   "ShotSelector.png",      "Options.png",
      "SkipTurn.png",           "WeatherIcons.png"};
  static constexpr std::array<std::string_view, 3> SHOT_NAMES{"S1", "S2", "SS"};
  static constexpr std::array<std::string_view, 2> SIDES{"Ally", "Enemy"};

  // A glyph font: digits then "-" in cells of one size, `columns` to a row; with
  // `minus_first` cell 0 is "-" and digit d is cell d + 1.
  struct FontSheet {
    std::string_view key;
    std::string_view sheet;
    int width;
    int height;
    int columns;
    bool minus_first;
  };
  static constexpr std::array<FontSheet, 10> FONTS{{
      {"current_angle", "FontCurrentAngle.png", 15, 15, 11, false},
      {"previous_angle", "FontPreviousAngle.png", 10, 8, 11, false},
      {"gold", "FontGold.png", 15, 15, 11, false},
      {"delay", "FontDelay.png", 8, 9, 11, false},
      {"damage", "FontDamage.png", 14, 19, 11, true},
      {"crosshair", "FontCrosshairAngle.png", 10, 12, 11, false},
      {"wind", "FontWindCompass.png", 13, 19, 11, false},
      {"timer", "FontTurnTimer.png", 66, 82, 5, false},
      {"blue_turn", "FontBlueTurnCounter.png", 13, 17, 11, false},
      {"red_turn", "FontRedTurnCounter.png", 13, 17, 11, false},
  }};

  static constexpr engine::Color TEAM_BLUE = engine::Color::rgba8(98, 149, 230);
  static constexpr engine::Color TEAM_RED = engine::Color::rgba8(246, 161, 98);
  static constexpr engine::Vec2 BAR_CENTER{400.0f, 478.0f};
  static constexpr std::array<engine::Vec2, 3> SHOT_OFFSETS{{{-376.5f, 1.0f}, {-335.5f, 1.0f}, {-294.5f, 1.0f}}};

  enum class Anchor { left, middle, right };

  HudArt();
  ~HudArt() override;

  // The screen and world layers are the plain painter's for now.
  void reset(const Match& match) override;
  void react(const MatchEvent& event, const Match& match) override;
  void tick(double seconds, const Match& match, Sound* sound) override;
  void update_movement(bool active) override;
  engine::Rect2 strength_rect() const override;
  void set_selector_from_screen(double x) override;
  int64_t hud_angle(const Match& match, double angle, int64_t weapon) const override;
  void draw_screen(engine::Canvas& layer, const Match& match, const HudState& state) override;
  void draw_world(engine::Canvas& view, const Match& match, engine::Vec2 offset, const HudState& state) override;

  // A picture button at the layout's rectangle of its kind, taking no keyboard focus, tagged
  // with "kind" and "index", styled unselected.
  engine::BaseButton& make_button(engine::Node& parent, std::string_view kind, int64_t index) override;
  // The four faces; an activated button shows its selected frame as normal and hover face.
  // Writes the meta "activated".
  void style_button(engine::BaseButton& button, bool activated) override;

  // The rank code of entry `index` of the state's ranks, CHICK when there is none.
  static int64_t actor_rank(const HudState& state, int64_t index);
  // The horizontal 25 x 15 rank icon, made once per code.
  const engine::TextureFace& rank_icon(int64_t code);

  // ---- Primitives ----
  // Client copy width over base width; 1 when either is missing.
  double density(std::string_view name) const;
  // A source rectangle in base-sheet pixels, scaled by the density, cut from `textures`.
  void blit(engine::Canvas& view, std::string_view name, engine::Rect2 target, engine::Rect2 source,
            engine::Color modulate = engine::WHITE) const;
  // A button face: "Native*" names cut from the client sheet at its own pixels, others from
  // `textures` through the density rule. Empty when the sheet is missing.
  engine::TextureFace atlas(std::string_view name, engine::Rect2 source);
  // A base sheet's region (all of it when none) centred on `centre`, at `scale` times its
  // base-sheet size, turned by `rotation` radians.
  void sprite(engine::Canvas& view, std::string_view name, engine::Vec2 centre, engine::Vec2 scale,
              std::optional<engine::Rect2> source = std::nullopt, engine::Color tint = engine::WHITE,
              double rotation = 0.0) const;
  // The client sheet (or its source region) into the box; without it the whole fallback base
  // sheet stretched into the box; else nothing.
  void native_rect(engine::Canvas& view, std::string_view name, engine::Rect2 box, std::string_view fallback = "",
                   std::optional<engine::Rect2> source = std::nullopt);
  // Client digits right-aligned at `right_top` (canvas); `cell` and `advance` in native units.
  // Without the client sheet, the fallback font at K times its size.
  void native_digits(engine::Canvas& view, std::string_view name, int64_t value, engine::Vec2 right_top,
                     engine::Vec2 cell, double advance, int slots, std::string_view fallback_font);
  // "-" for negative values, then |value| zero-padded to `digits`, glyphs at glyph size times
  // `scale`, overlapping by 2 glyph pixels; the position's y is the top.
  void draw_number(engine::Canvas& view, std::string_view kind, int64_t value, engine::Vec2 position, Anchor anchor,
                   double scale, int digits = 1, engine::Color color = engine::WHITE, int row = 0) const;
  // (glyph width - 2) times the characters, unscaled.
  static double number_width(std::string_view kind, int64_t value, int digits = 1);
  static const FontSheet* font_sheet(std::string_view kind);
  static std::string number_text(int64_t value, int digits);

  ClientHudAssets client_assets;
  std::map<std::string, TextureRef, std::less<>> originals;
  std::map<std::string, TextureRef, std::less<>> textures;
  std::map<int64_t, engine::TextureFace> rank_icons;
  client_audio::SoundRef clock_sound;
  std::unique_ptr<engine::Font> font;
  std::unique_ptr<JewelArt> jewel_art;

 private:
  void load_sheet(const std::string& name, std::string_view folder);
  const engine::Texture* shown(std::string_view name) const;

  PlainHudArt plain_;
};
