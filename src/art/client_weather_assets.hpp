#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/core/vec2i.hpp"
#include "engine/render/texture.hpp"

// Where the weather, beam, spark and Orvath pictures come from: the converted client sheets
// under assets/kvd/ first, the older conversion under assets/quorvelle/ second, each accepted
// only at its exact size. Also reads and verifies the Orvath frame table. Stateless.
class ClientWeatherAssets {
 public:
  struct Sheet {
    std::string_view key;
    std::string_view preferred;  // under assets/kvd/
    std::string_view fallback;   // under assets/quorvelle/
    engine::Vec2i size;
  };
  static constexpr std::array<Sheet, 8> FILES{{
      {"FirewallTexture", "weather/FirewallTexture.png", "weather/native/FirewallTexture.png", {256, 256}},
      {"RorurizuzTexture", "weather/RorurizuzTexture.png", "weather/native/RorurizuzTexture.png", {256, 256}},
      {"TornadoTexture", "weather/TornadoTexture.png", "weather/native/TornadoTexture.png", {256, 256}},
      {"CrashTexture", "weather/CrashTexture.png", "roza/original/CrashTexture.png", {256, 256}},
      {"Rorurizuz", "weather/Rorurizuz.png", "rorurizuz/Rorurizuz.png", {256, 256}},
      {"LaserEffect", "orvath/LaserEffect.png", "razaz/OrvathEffect.png", {256, 256}},
      {"OrvathBody", "orvath/OrvathBody.png", "razaz/OrvathBody.png", {2198, 600}},
      {"OrvathLight", "orvath/OrvathLight.png", "razaz/OrvathLight.png", {2450, 504}},
  }};
  static constexpr std::string_view PREFERRED_ROOT = "assets/kvd/";
  static constexpr std::string_view FALLBACK_ROOT = "assets/quorvelle/";
  static constexpr std::string_view ORVATH_TABLE = "assets/kvd/orvath/orvath_native.json";
  static constexpr std::string_view ORVATH_FALLBACK_TABLE = "assets/quorvelle/razaz/orvath_native.json";
  static constexpr int ORVATH_COLUMNS = 14;

  // The packaged file ("assets/...") exists, loads as a picture and has exactly that size.
  static bool valid_texture(std::string_view path, engine::Vec2i size);
  // The sheet to load for a key: the candidate (when given) or the preferred file, else the
  // fallback, each only when valid; "" for an unknown key or when neither is.
  static std::string path(std::string_view key, std::string_view candidate = "");
  static std::shared_ptr<const engine::Texture> texture(std::string_view key);
  // The first of the candidate and the fallback table that passes every check, as parsed; an
  // empty record when neither does.
  static engine::Value orvath_metadata(std::string_view candidate = ORVATH_TABLE);
};
