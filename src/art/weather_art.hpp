#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/sound.hpp"
#include "art/additive_sprite_art.hpp"
#include "art/debris_particle.hpp"
#include "art/orvath_native_art.hpp"
#include "art/razaz_beam_art.hpp"
#include "art/rorurizuz_beam_art.hpp"
#include "art/roza_sparks.hpp"
#include "art/roza_weather_art.hpp"
#include "art/serpo_sparks.hpp"
#include "art/weather_art_service.hpp"
#include "art/weather_beam.hpp"
#include "engine/core/rect2.hpp"
#include "engine/core/rng.hpp"

class Ui;
namespace engine {
class Texture;
}

// What the weather and a few special shots leave in the air of a battle: the columns, Orvath
// with its level label, bolts and lasers, the marks and sparks of charged shells and the debris
// of craters, with the weather's own sounds. Reads the match and its events, never changes it.
// `noise` is seeded once for the object's life, so a run that sees the same events throws the
// same debris and strikes, whatever its frame times.
class WeatherArt final : public WeatherArtService {
 public:
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> NAMES{{
      {"force", "Força"},
      {"tornado", "Tornado"},
      {"electricity", "Elétrico"},
      {"wind", "Vento"},
      {"orvath", "Orvath"},
      {"protection", "Proteção"},
      {"ignorance", "Ignorância"},
      {"weakness", "Fraqueza"},
      {"mirror", "Espelho"},
      {"random", "Aleatório"},
  }};
  static constexpr uint64_t NOISE_SEED = 4242;
  static constexpr int64_t PARTICLE_CAP = 80;
  static constexpr int64_t PARTICLE_SPREAD = 5;
  static constexpr double PARTICLE_MAX_SPEED = 2000.0;
  static constexpr double PARTICLE_Y_SPEED = -500.0;
  static constexpr double PARTICLE_Y_ACCELERATION = 500.0;
  static constexpr float PARTICLE_WIND = 5.0f;
  static constexpr double PARTICLE_ROTATION = std::numbers::pi * 50.0;
  static constexpr double PARTICLE_SCALE = 0.5;
  static constexpr double PARTICLE_LIFETIME = 6.0;
  static constexpr std::string_view WIND_SOUND = "assets/quorvelle/weather/WindTransition.mp3";
  static constexpr std::string_view RORURIZUZ_SOUND = "assets/quorvelle/weather/RorurizuzS1.mp3";
  // The Orvath strike sounds like the blast of Roza's shot 2.
  static constexpr int64_t ORVATH_SOUND_VEHICLE = 1;
  static constexpr int64_t ORVATH_SOUND_WEAPON = 1;
  static constexpr int LABEL_SIZE = 13;
  static constexpr int LABEL_OUTLINE = 4;
  static constexpr engine::Vec2 LABEL_OFFSET{30.0f, 70.0f};

  WeatherArt();
  ~WeatherArt() override;

  void reset(const MapDefinition& map) override;
  void react(const MatchEvent& event, const Match& match, Sound* sound) override;
  void tick(double seconds, const Match& match) override;
  void clear_beams() override;
  void clear_orvath() override { native_orvath_art.clear(); }
  void draw_columns(engine::Canvas& view, const Match& match, engine::Vec2 offset) override;
  void draw_orvath(engine::Canvas& view, const Match& match, engine::Vec2 offset) override;
  void draw_shell_marks(engine::Canvas& view, const Match& match, engine::Vec2 offset) override;
  void draw_beams(engine::Canvas& view, engine::Vec2 offset) override;
  void draw_particles(engine::Canvas& view, engine::Vec2 offset) override;

  // The 32 x 32 cell of the spark atlas: force marks in its third row, electric ones in the fourth.
  static engine::Rect2 shell_mark_region(std::string_view kind, int64_t frame);
  // A packaged sound ("assets/..." or a package-relative path): "" is the silent empty sound, a
  // file that does not load is none (the sound node then plays its own generated sound).
  static Sound::SoundRef load_sound(std::string_view path);
  // The display name of a weather kind (a message id); "" for an unknown kind.
  static std::string_view name_of(std::string_view kind);

  engine::Rng noise;
  double clock = 0.0;
  std::map<int64_t, double> column_age;
  std::vector<DebrisParticle> particles;
  std::vector<WeatherBeam> beams;
  std::optional<engine::Vec2> orvath_position;
  std::shared_ptr<const engine::Texture> ground;
  int64_t ground_frames = 0;
  engine::Vec2 ground_pivot{24.0f, 24.0f};
  std::map<std::string, Sound::SoundRef, std::less<>> sounds;  // "wind", "rorurizuz", "orvath_native"
  std::shared_ptr<const engine::Texture> rorurizuz;
  std::shared_ptr<const engine::Texture> force_particle;
  std::shared_ptr<const engine::Texture> electric_particle;

  RorurizuzBeamArt rorurizuz_beam_art;
  RazazBeamArt native_beam_art;
  OrvathNativeArt native_orvath_art;
  RozaWeatherArt native_columns;
  RozaSparks roza_sparks;
  SerpoSparks serpo_sparks;
  AdditiveSpriteArt orvath_glow, column_glow, beam_glow, mark_glow;
  static constexpr int ORVATH_GLOW_INDEX = -100;
  static constexpr int COLUMN_GLOW_INDEX = -200;
  static constexpr int BEAM_GLOW_INDEX = -100;
  static constexpr int MARK_GLOW_INDEX = -150;

 private:
  void debris(engine::Vec2 position, int64_t removed, double angle, const Match& match);
  void strike_beam(const MatchEvent& event);
  void lightning(const MatchEvent& event);
  void draw_lightning(engine::Canvas& view, engine::Vec2 offset);
  void draw_marks(engine::Canvas& view, const Match& match, engine::Vec2 offset);
  Ui& kit();

  std::unique_ptr<Ui> ui_;
};
