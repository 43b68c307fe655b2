#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/client_audio.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture_face.hpp"
#include "engine/core/transform2d.hpp"
#include "hud/client_hud_assets.hpp"
#include "hud/damage_number.hpp"
#include "hud/hud_art_service.hpp"

namespace engine {
class Font;
class TextureButton;
}  // namespace engine
class JewelArtService;
struct ActorState;

// The battle HUD painter. Its art: the base sheets, the verified client sheets that replace them,
// the sheet fonts, the rank icons and the HUD's picture buttons, with the drawing primitives
// every HUD element uses. Positions given to the primitives are canvas pixels; sizes named in
// native units are scaled by battle_hud_layout::K where the primitive says so.
// The screen layer (hud_art_screen.cpp) is laid out in native units and drawn K times larger:
// compass, timer, delay board, header and footer, gold and jewel panels, weather strip, power,
// angle and movement bars. The world layer (hud_art_world.cpp) is drawn in world pixels plus the
// caller's offset: health bars, nameplates, the player's crosshair, the computer's countdown
// balloon and the damage numbers; it also keeps the turn clock.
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
  static constexpr engine::Color HEALTH_GREEN = engine::Color::rgba8(99, 182, 74);
  static constexpr engine::Color HEALTH_RED = engine::Color::rgba8(198, 20, 0);
  static constexpr engine::Color HEALTH_BLUE = engine::Color::rgba8(33, 56, 198);
  static constexpr engine::Color HEALTH_BLACK = engine::Color::rgba8(41, 44, 41);
  static constexpr engine::Color CROSSHAIR_FADE{0.6f, 0.6f, 0.6f, 0.6f};
  static constexpr double CROSSHAIR_INTRO = 0.25;  // s the crosshair frame takes to close in
  static constexpr double POINTER_OFFSET = 29.0;   // px from the pivot to the aim pointer
  static constexpr double TURN_TIME = 30.0;
  static constexpr double HEALTH_BAR = 76.0;       // px
  static constexpr double DAMAGE_LIFE = 3.0;       // s after the last hit
  static constexpr double COUNT_STEP = 0.05;       // s per damage count step
  static constexpr int COUNT_STEPS = 20;           // steps a damage number takes to its target
  static constexpr double WEATHER_SLIDE = 24.0;
  static constexpr double WEATHER_SLIDE_SPEED = 48.0;  // per second
  static constexpr double MAX_WIND = 26.0;
  static constexpr engine::Vec2 BAR_CENTER{400.0f, 478.0f};
  static constexpr std::array<engine::Vec2, 3> SHOT_OFFSETS{{{-376.5f, 1.0f}, {-335.5f, 1.0f}, {-294.5f, 1.0f}}};

  enum class Anchor { left, middle, right };

  // Health and shield lengths of the 76 px bar; none when the mobile has no maximum at all.
  struct HealthSegments {
    int health = 0;
    int shield = 0;
  };
  // A nameplate's rank icon box and the left end of its name's baseline, world pixels.
  struct NameplateLayout {
    engine::Rect2 rank_box;
    engine::Vec2 baseline;
  };

  HudArt();
  ~HudArt() override;

  // ---- Screen layer ----
  // At match start: no numbers, movement bar off, no crosshair intro, marker at the bar's left
  // end, no previous shot, no shown second, compass up, then the weather strip synchronized.
  void reset(const Match& match) override;
  void draw_screen(engine::Canvas& layer, const Match& match, const HudState& state) override;
  // -1 outside the aim phase, else the turn time's next whole second, 0..30.
  static int64_t display_seconds(const Match& match);
  engine::Rect2 strength_rect() const override;
  // Moves the power bar's marker under a canvas x; the power stays.
  void set_selector_from_screen(double x) override;
  // The bar shows its compact form on the first frame of a move, expanded from the second.
  void update_movement(bool active) override;
  // The compass's wind targets, arrow turn, spin and opacities for one frame.
  void update_compass(double seconds, const Match& match);
  // Takes the forecast's types; an advance by one turn remembers the type that left.
  void sync_weather(const Match& match);

  // ---- World layer ----
  void draw_world(engine::Canvas& view, const Match& match, engine::Vec2 offset, const HudState& state) override;
  // The player's turn starts the crosshair intro; hits add up in their mobile's damage number.
  void react(const MatchEvent& event, const Match& match) override;
  // Crosshair age, compass, damage numbers, weather strip, then the turn clock.
  void tick(double seconds, const Match& match, Sound* sound) override;
  // The launch direction's elevation in whole degrees, negative below the horizon.
  int64_t hud_angle(const Match& match, double angle, int64_t weapon) const override;
  static HealthSegments health_segments(const ActorState& actor);
  static NameplateLayout nameplate_layout(engine::Vec2 position);
  // The clock tick's pitch for the second that ends.
  static double clock_pitch(int64_t ended_second);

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
  // The same, centred on the origin of `place`; the view's transform is kept.
  void placed_sprite(engine::Canvas& view, std::string_view name, const engine::Transform2D& place,
                     engine::Vec2 scale, std::optional<engine::Rect2> source = std::nullopt,
                     engine::Color tint = engine::WHITE) const;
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
  std::unique_ptr<JewelArtService> jewel_art;

  // Screen layer state.
  double compass_rotation = 1.5 * 3.14159265358979323846;  // radians, screen (y down)
  double compass_spin = 0.0;
  double yellow_alpha = 0.0;
  double red_alpha = 0.0;
  double yellow_target = 0.0;
  double red_target = 0.0;
  int64_t shown_wind = -1;
  double selector_x = -160.0;  // native, from x 404: -160 the bar's left end, 240 its right
  bool move_active = false;
  bool move_expanded = true;
  std::vector<std::string> weather_shown;  // the forecast's types, current first
  std::string weather_previous;
  double weather_slide = 0.0;

  // World layer state.
  std::vector<DamageNumber> damage_numbers;
  double crosshair_age = 99.0;
  int64_t last_second = -1;

 private:
  void load_sheet(const std::string& name, std::string_view folder);
  const engine::Texture* shown(std::string_view name) const;

  void draw_compass(engine::Canvas& view, const Match& match);
  void draw_legacy_compass(engine::Canvas& view, const Match& match) const;
  void draw_timer(engine::Canvas& view, const Match& match);
  void draw_delay_board(engine::Canvas& view, const HudState& state);
  void draw_bands(engine::Canvas& view);
  void draw_panels(engine::Canvas& view, const Match& match, const HudState& state);
  void draw_jewel_panel(engine::Canvas& view, const Match& match);
  void draw_weather_strip(engine::Canvas& view);
  const engine::Texture* base_icons() const;
  void draw_power(engine::Canvas& view, const HudState& state);
  void draw_angle(engine::Canvas& view, const HudState& state);
  void draw_movement(engine::Canvas& view, const HudState& state);

  void draw_plate(engine::Canvas& view, const ActorState& actor, int64_t index, engine::Vec2 at,
                  const HudState& state);
  void draw_crosshair(engine::Canvas& view, const Match& match, engine::Vec2 offset, const HudState& state) const;
  void draw_balloon(engine::Canvas& view, const Match& match, engine::Vec2 offset) const;
  void draw_damage_numbers(engine::Canvas& view, engine::Vec2 offset) const;
  void add_damage(int64_t actor, double amount, const Match& match);
  void tick_damage(double seconds);
  void tick_clock(const Match& match, Sound* sound);

  // The name of a mobile: the player's nickname, the computer's translated label.
  std::string actor_name(const engine::Canvas& view, int64_t index, const HudState& state) const;
  // Width in canvas px of a name in `font` at `size`, measured once per name and size.
  double name_width(const std::string& name, int size);
  std::map<std::pair<std::string, int>, double> name_widths_;
};
