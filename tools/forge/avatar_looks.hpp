#pragma once

// Every avatar piece the package holds: what it is called, what it costs and adds, and which
// drawing and colours make it. One row per piece; the avatars family writes the catalogs and
// the sheets from these rows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace forge::avatars {

enum class Category { head = 0, body = 1, glasses = 2, flag = 3 };

// The drawing of a piece. Heads: hair cuts and hats; bodies: outfits; glasses; flags.
enum class Style {
  crop, spiky, quiff, aviator, mohawk, helmet, beanie, bandana, beret, crown, ranger,
  bob, ponytail, buns, waves, pixie, braid, tiara, cat_ears, helmet_tail,
  flight_suit, bomber, naval, hoodie, armor, tuxedo, gala, racer, cape, harness, cadet,
  headset, round_specs, goggles, shades, visor, monocle, star_shades,
  pennant, star_flag, skull_flag, checker_flag, sun_banner, moon_banner, crown_banner, bolt_flag, rainbow_flag,
};

// A glowing part drawn in a light layer of its own: a visor band or a chest core pulsing in a
// short loop, or a flag emblem that follows the cloth.
enum class Light { none, visor, core, emblem };

struct Look {
  int gender;  // 0 male, 1 female, 2 both
  Category category;
  int id;
  const char* name;
  const char* description;
  Style style;
  uint32_t main;    // hair, outfit, frame or cloth colour
  uint32_t second;  // trim, hat, lens or emblem colour
  uint32_t skin;
  int gold_price;
  int cash_price;
  std::array<int, 8> bonuses;  // attack, health, defence, regeneration, shot delay, item delay, dig, popularity
  bool buyable;
  Light light = Light::none;
};

const std::vector<Look>& looks();

// "kvd:<gender>:<category>:<id>", and the same without the prefix for legacy rows.
std::string kvd_key(const Look& look);
std::string legacy_key(const Look& look);
// File stem of a piece's sheets and portrait: "head_m03", "flag_b01".
std::string stem(const Look& look);

}  // namespace forge::avatars
