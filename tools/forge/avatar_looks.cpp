/*
 * Holds the fixed table of avatar pieces and derives their text keys and file stems. Three
 * builders supply the male, female and flag rows, which are joined once into a single list that
 * callers share by reference. A piece is identified by gender, category and id together, and the
 * key and stem functions are built from just those three values. Renumbering a row therefore
 * changes its keys and its stem, while editing its name, colours or numbers changes neither.
 */
#include "avatar_looks.hpp"

#include <cstdio>

namespace forge::avatars {

namespace {

// Colours are packed as 0xRRGGBB, so this one is red 0xf3, green 0xc9 and blue 0xa4. Head rows
// vary the skin tone from piece to piece, while body and glasses rows keep one tone per gender:
// warm for male, light for female.
constexpr uint32_t SKIN_LIGHT = 0xf3c9a4;
constexpr uint32_t SKIN_WARM = 0xe0a877;
constexpr uint32_t SKIN_TAN = 0xb9784a;
constexpr uint32_t SKIN_DEEP = 0x84532f;

using B = std::array<int, 8>;
// Eight zeros, shared by the id 0 row of each group. The cadet jackets also end in false with two
// zeros before their array, but they carry a 1 in the second slot, so a false flag does not imply
// NONE.
constexpr B NONE{0, 0, 0, 0, 0, 0, 0, 0};

// Rows are positional, so a new field in the middle of Look would shift what follows it. Ids
// restart at 0 in each category and rise by one without gaps: heads 0 to 10, bodies 0 to 9,
// glasses 0 to 5, which makes 27 rows. Keep each id unique within its category, since a repeat
// would give two pieces the same keys and stem.
std::vector<Look> male_pieces() {
  // G stands for the glasses category here; gender is the bare number that opens each row.
  const Category H = Category::head, Y = Category::body, G = Category::glasses;
  // In the head rows the first colour is the hair and the second the headgear, so the bare-haired
  // styles pass 0 for the second: the mohawk has only 0xd8432f, while the teal beanie adds
  // 0x2f9e97. The last flag is true exactly where the two numbers after the skin are nonzero.
  // Array slots can be negative, as in the plate armor's -1, so code that sums them needs signed
  // arithmetic. Only rows that end in a Light value set one; the others leave it at its default.
  return {
      {0, H, 0, "Short crop", "A tidy cut that fits under any helmet.", Style::crop, 0x6b4328, 0, SKIN_WARM, 0, 0, NONE, false},
      {0, H, 1, "Spiky", "Styled to stand up to any blast.", Style::spiky, 0x2a2433, 0, SKIN_LIGHT, 1800, 6, {1, 0, 0, 0, 0, 0, 0, 1}, true},
      {0, H, 2, "Golden quiff", "Combed high, and never out of place.", Style::quiff, 0xe8bd4f, 0, SKIN_LIGHT, 2400, 8, {0, 0, 0, 0, 0, 0, 0, 3}, true},
      {0, H, 3, "Aviator cap", "Soft leather with fleece-lined flaps.", Style::aviator, 0x6b4328, 0x8a5a32, SKIN_TAN, 3200, 10, {0, 2, 1, 0, 0, 0, 0, 0}, true},
      {0, H, 4, "Red mohawk", "Loud enough to be heard across the map.", Style::mohawk, 0xd8432f, 0, SKIN_WARM, 3000, 9, {2, 0, 0, 0, 0, 0, 0, 1}, true},
      {0, H, 5, "Steel helmet", "Riveted plate for pilots who stand in the front row.", Style::helmet, 0x3b2a20, 0x7f98ad, SKIN_DEEP, 5200, 16, {0, 2, 4, 0, 0, 0, 0, 0}, true},
      {0, H, 6, "Teal beanie", "Warm ears on the coldest glacier.", Style::beanie, 0x6b4328, 0x2f9e97, SKIN_LIGHT, 1500, 5, {0, 1, 0, 1, 0, 0, 0, 0}, true},
      {0, H, 7, "Bandana", "Knotted tight for a long day of digging.", Style::bandana, 0x2a2433, 0xc8372d, SKIN_TAN, 2200, 7, {0, 0, 0, 0, 0, 0, 2, 0}, true},
      {0, H, 8, "Navy beret", "Worn at a sharp angle by careful gunners.", Style::beret, 0x6b4328, 0x2c3f73, SKIN_WARM, 2800, 9, {1, 0, 0, 0, 1, 0, 0, 0}, true},
      {0, H, 9, "Gold crown", "Everyone watches the pilot with the crown.", Style::crown, 0x6b4328, 0xf2c14e, SKIN_LIGHT, 12000, 40, {0, 0, 0, 0, 0, 0, 0, 6}, true},
      {0, H, 10, "Ranger hat", "A wide brim against sun and sand.", Style::ranger, 0x2a2433, 0x9a6a3a, SKIN_DEEP, 4200, 13, {0, 1, 1, 0, 0, 1, 0, 0}, true},

      {0, Y, 0, "Flight suit", "The standard suit of every new pilot.", Style::flight_suit, 0x4e7d6a, 0xe3b04b, SKIN_WARM, 0, 0, NONE, false},
      {0, Y, 1, "Bomber jacket", "Brown leather with a fleece collar.", Style::bomber, 0x7a4a2a, 0xf1e2c4, SKIN_WARM, 3600, 11, {0, 3, 1, 0, 0, 0, 0, 0}, true},
      {0, Y, 2, "Naval coat", "Brass buttons and gold on the shoulders.", Style::naval, 0x24365e, 0xe0b64a, SKIN_WARM, 5400, 17, {1, 0, 2, 0, 1, 0, 0, 1}, true},
      {0, Y, 3, "Red hoodie", "Comfortable for the whole tournament.", Style::hoodie, 0xc8372d, 0xf6ead0, SKIN_WARM, 2000, 6, {0, 1, 0, 2, 0, 0, 0, 0}, true},
      {0, Y, 4, "Plate armor", "Heavy, loud and very reassuring.", Style::armor, 0x8aa3b8, 0x4f6478, SKIN_WARM, 7800, 25, {0, 2, 5, 0, -1, 0, 0, 0}, true},
      {0, Y, 5, "Tuxedo", "For pilots who win with style.", Style::tuxedo, 0x1f2330, 0xd8322f, SKIN_WARM, 6400, 20, {0, 0, 0, 0, 0, 1, 0, 4}, true},
      {0, Y, 6, "Racing suit", "Stripes for speed, padding for landings.", Style::racer, 0xeef1f4, 0x2f7fd8, SKIN_WARM, 4600, 14, {0, 0, 0, 0, 2, 1, 0, 0}, true},
      {0, Y, 7, "Royal cape", "Purple cloth with a golden clasp.", Style::cape, 0x6d3a9c, 0xf2c14e, SKIN_WARM, 9800, 32, {1, 1, 1, 0, 0, 0, 0, 3}, true},
      {0, Y, 8, "Reactor harness", "A glowing core keeps the pilot charged.", Style::harness, 0x2d3442, 0x55e0ff, SKIN_WARM, 11000, 36, {3, 0, 0, 1, 1, 0, 0, 0}, true, Light::core},
      {0, Y, 9, "Cadet jacket", "Given to every pilot on the first day.", Style::cadet, 0x5d8fc4, 0xf2c14e, SKIN_WARM, 0, 0, {0, 1, 0, 0, 0, 0, 0, 0}, false},

      {0, G, 0, "Comm headset", "Keeps the pilot in touch with the crew.", Style::headset, 0x3d4a5c, 0x5fb8c9, SKIN_WARM, 0, 0, NONE, false},
      {0, G, 1, "Round glasses", "Thin frames for reading wind charts.", Style::round_specs, 0x3a2a22, 0xdff3ff, SKIN_WARM, 1400, 4, {0, 0, 0, 0, 1, 0, 0, 0}, true},
      {0, G, 2, "Flight goggles", "Brass rims and amber lenses.", Style::goggles, 0xc9a04a, 0xf0a23a, SKIN_WARM, 2600, 8, {1, 0, 1, 0, 0, 0, 0, 0}, true},
      {0, G, 3, "Dark shades", "Nothing dazzles the pilot behind these.", Style::shades, 0x1b1e27, 0x4d5d78, SKIN_WARM, 2200, 7, {0, 0, 0, 0, 0, 0, 0, 2}, true},
      {0, G, 4, "Scanner visor", "A glowing band that reads the battlefield.", Style::visor, 0x39475c, 0x5ef0ff, SKIN_WARM, 6800, 22, {2, 0, 0, 0, 1, 1, 0, 0}, true, Light::visor},
      {0, G, 5, "Gold monocle", "One lens, one chain, no doubt at all.", Style::monocle, 0xe0b64a, 0xdff3ff, SKIN_WARM, 4400, 14, {0, 0, 0, 0, 0, 0, 0, 4}, true},
  };
}

// Body and glasses rows carry the same two numbers and the same eight slots as the male row with
// the same id, even where the style differs, as with the tuxedo and the gala dress at body 5. A
// balance change to one of them has to be made in both lists to keep them equal.
std::vector<Look> female_pieces() {
  const Category H = Category::head, Y = Category::body, G = Category::glasses;
  // Head ids do not line up with the male list: the aviator cap is 3 there and 6 here, and the
  // steel helmet is 5 there and 10 here. Names and styles repeat between the lists too, so neither
  // can identify a piece without its gender.
  return {
      {1, H, 0, "Chestnut bob", "A neat bob that stays put in the wind.", Style::bob, 0x8a4b2c, 0, SKIN_LIGHT, 0, 0, NONE, false},
      {1, H, 1, "Ponytail", "Tied back and ready to aim.", Style::ponytail, 0xe8bd4f, 0, SKIN_WARM, 1800, 6, {1, 0, 0, 0, 0, 0, 0, 1}, true},
      {1, H, 2, "Twin buns", "Two buns, twice the focus.", Style::buns, 0x2a2433, 0, SKIN_LIGHT, 2400, 8, {0, 0, 0, 0, 1, 0, 0, 1}, true},
      {1, H, 3, "Red waves", "Long curls that catch every gust.", Style::waves, 0xc4442c, 0, SKIN_LIGHT, 3000, 9, {0, 0, 0, 0, 0, 0, 0, 3}, true},
      {1, H, 4, "Lilac pixie", "Short, bright and side-swept.", Style::pixie, 0xa888e0, 0, SKIN_TAN, 2600, 8, {1, 0, 0, 0, 0, 0, 0, 2}, true},
      {1, H, 5, "Long braid", "One braid down the back, out of the way.", Style::braid, 0x4a2e22, 0, SKIN_DEEP, 2200, 7, {0, 1, 0, 1, 0, 0, 0, 0}, true},
      {1, H, 6, "Aviator cap", "Soft leather with fleece-lined flaps.", Style::aviator, 0xe8bd4f, 0x8a5a32, SKIN_LIGHT, 3200, 10, {0, 2, 1, 0, 0, 0, 0, 0}, true},
      {1, H, 7, "Pink beanie", "Warm ears on the coldest glacier.", Style::beanie, 0x8a4b2c, 0xe86a9a, SKIN_WARM, 1500, 5, {0, 1, 0, 1, 0, 0, 0, 0}, true},
      {1, H, 8, "Silver tiara", "A small crown with a bright blue stone.", Style::tiara, 0x2a2433, 0xd8e2ec, SKIN_TAN, 9000, 30, {0, 0, 0, 0, 0, 0, 0, 5}, true},
      {1, H, 9, "Cat ears", "They twitch when a shell lands close.", Style::cat_ears, 0xf0ece4, 0x2a2433, SKIN_LIGHT, 3800, 12, {0, 0, 0, 0, 0, 1, 1, 1}, true},
      {1, H, 10, "Steel helmet", "Riveted plate with room for a ponytail.", Style::helmet_tail, 0x8a4b2c, 0x7f98ad, SKIN_WARM, 5200, 16, {0, 2, 4, 0, 0, 0, 0, 0}, true},

      {1, Y, 0, "Flight suit", "The standard suit of every new pilot.", Style::flight_suit, 0xd0694e, 0xf6d36b, SKIN_LIGHT, 0, 0, NONE, false},
      {1, Y, 1, "Bomber jacket", "Brown leather with a fleece collar.", Style::bomber, 0x8c5434, 0xf1e2c4, SKIN_LIGHT, 3600, 11, {0, 3, 1, 0, 0, 0, 0, 0}, true},
      {1, Y, 2, "Naval coat", "Brass buttons and gold on the shoulders.", Style::naval, 0xf0ece4, 0xe0b64a, SKIN_LIGHT, 5400, 17, {1, 0, 2, 0, 1, 0, 0, 1}, true},
      {1, Y, 3, "Mint hoodie", "Comfortable for the whole tournament.", Style::hoodie, 0x5cc7a4, 0xf6ead0, SKIN_LIGHT, 2000, 6, {0, 1, 0, 2, 0, 0, 0, 0}, true},
      {1, Y, 4, "Plate armor", "Light plates polished to a shine.", Style::armor, 0xb9c8d6, 0x6a4c9c, SKIN_LIGHT, 7800, 25, {0, 2, 5, 0, -1, 0, 0, 0}, true},
      {1, Y, 5, "Gala dress", "Midnight blue with a string of pearls.", Style::gala, 0x2c3f8f, 0xf6ead0, SKIN_LIGHT, 6400, 20, {0, 0, 0, 0, 0, 1, 0, 4}, true},
      {1, Y, 6, "Racing suit", "Stripes for speed, padding for landings.", Style::racer, 0xeef1f4, 0xe2483a, SKIN_LIGHT, 4600, 14, {0, 0, 0, 0, 2, 1, 0, 0}, true},
      {1, Y, 7, "Royal cape", "Crimson cloth with a golden clasp.", Style::cape, 0xa82b3c, 0xf2c14e, SKIN_LIGHT, 9800, 32, {1, 1, 1, 0, 0, 0, 0, 3}, true},
      {1, Y, 8, "Reactor harness", "A glowing core keeps the pilot charged.", Style::harness, 0x3a2f48, 0xff7ad9, SKIN_LIGHT, 11000, 36, {3, 0, 0, 1, 1, 0, 0, 0}, true, Light::core},
      {1, Y, 9, "Cadet jacket", "Given to every pilot on the first day.", Style::cadet, 0x5d8fc4, 0xf2c14e, SKIN_LIGHT, 0, 0, {0, 1, 0, 0, 0, 0, 0, 0}, false},

      {1, G, 0, "Comm headset", "Keeps the pilot in touch with the crew.", Style::headset, 0xe0eef2, 0xe86a9a, SKIN_LIGHT, 0, 0, NONE, false},
      {1, G, 1, "Round glasses", "Thin frames for reading wind charts.", Style::round_specs, 0xb0463c, 0xdff3ff, SKIN_LIGHT, 1400, 4, {0, 0, 0, 0, 1, 0, 0, 0}, true},
      {1, G, 2, "Flight goggles", "Brass rims and rose lenses.", Style::goggles, 0xc9a04a, 0xf07a8a, SKIN_LIGHT, 2600, 8, {1, 0, 1, 0, 0, 0, 0, 0}, true},
      {1, G, 3, "Cat-eye shades", "Nothing dazzles the pilot behind these.", Style::shades, 0x3a1e33, 0x8a5d88, SKIN_LIGHT, 2200, 7, {0, 0, 0, 0, 0, 0, 0, 2}, true},
      {1, G, 4, "Scanner visor", "A glowing band that reads the battlefield.", Style::visor, 0x4b3c5c, 0xff8ae0, SKIN_LIGHT, 6800, 22, {2, 0, 0, 0, 1, 1, 0, 0}, true, Light::visor},
      {1, G, 5, "Star shades", "Star-shaped lenses for a star pilot.", Style::star_shades, 0xe86a9a, 0xffd6ea, SKIN_LIGHT, 4400, 14, {0, 0, 0, 0, 0, 0, 0, 4}, true},
  };
}

// Flags belong to neither list above and use gender 2, which stem() writes as "b". They show no
// skin, so that colour is 0.
std::vector<Look> flags() {
  const Category F = Category::flag;
  return {
      {2, F, 0, "Pennant", "A small pennant on a brass pole.", Style::pennant, 0xf6ead0, 0x2f9e97, 0, 0, 0, NONE, false},
      {2, F, 1, "Star flag", "A golden star on deep blue.", Style::star_flag, 0x2c4f9e, 0xf2c14e, 0, 2000, 6, {0, 0, 0, 0, 0, 0, 0, 2}, true},
      {2, F, 2, "Skull flag", "Fly it and the other side knows.", Style::skull_flag, 0x1f2330, 0xf6ead0, 0, 3400, 11, {2, 0, 0, 0, 0, 0, 0, 0}, true},
      {2, F, 3, "Finish flag", "Black and white, for pilots who finish first.", Style::checker_flag, 0xf6ead0, 0x1f2330, 0, 2600, 8, {0, 0, 0, 0, 1, 1, 0, 0}, true},
      {2, F, 4, "Sun banner", "A blazing sun that never sets.", Style::sun_banner, 0xe0662f, 0xffd34e, 0, 5600, 18, {1, 1, 0, 1, 0, 0, 0, 1}, true, Light::emblem},
      {2, F, 5, "Moon banner", "A silver crescent that glows at night.", Style::moon_banner, 0x1f2d5c, 0xd8f0ff, 0, 5600, 18, {0, 0, 1, 2, 0, 0, 0, 1}, true, Light::emblem},
      {2, F, 6, "Crown banner", "Royal purple with a golden crown.", Style::crown_banner, 0x6d3a9c, 0xf2c14e, 0, 8800, 28, {0, 0, 0, 0, 0, 0, 0, 5}, true},
      {2, F, 7, "Storm flag", "A bolt that crackles in the wind.", Style::bolt_flag, 0x343c4e, 0xffe14a, 0, 7200, 24, {3, 0, 0, 0, 0, 0, 0, 1}, true, Light::emblem},
      {2, F, 8, "Rainbow flag", "Every colour of the sky after rain.", Style::rainbow_flag, 0xe2483a, 0x2f7fd8, 0, 3000, 9, {0, 1, 0, 1, 0, 0, 0, 2}, true},
  };
}

}  // namespace

// The list is built on the first call, once even if threads race for it, and lives until the
// program ends. It is const and never resized afterwards, so references and pointers to its rows
// stay valid.
const std::vector<Look>& looks() {
  static const std::vector<Look> all = [] {
    std::vector<Look> out = male_pieces();
    // The order is male, female, flags, giving indexes 0 to 26, 27 to 53 and 54 to 62. An id is
    // not an index: the cat ears are head 9 of the female list and sit at 27 + 9 = 36. Adding a
    // male piece moves all the rows after it, so store keys and not positions.
    for (const std::vector<Look>& part : {female_pieces(), flags()}) out.insert(out.end(), part.begin(), part.end());
    return out;
  }();
  return all;
}

// The storm flag, gender 2 in category 3 with id 7, gives "2:3:7". The colons keep the parts apart
// when an id has two digits, as in "0:0:10" for the ranger hat.
std::string legacy_key(const Look& look) {
  return std::to_string(look.gender) + ":" + std::to_string(static_cast<int>(look.category)) + ":" +
         std::to_string(look.id);
}

// Built on the plain key, so the storm flag gives "kvd:2:3:7" and a change to that format changes
// this one as well.
std::string kvd_key(const Look& look) { return "kvd:" + legacy_key(look); }

// Gives names such as "head_m10" for the ranger hat, "glasses_f05" for the star shades and
// "flag_b07" for the storm flag. Both tables are indexed without a check, so the gender must be 0
// to 2 and the category one of the four listed.
std::string stem(const Look& look) {
  // Must follow the order of the Category enumerators, because the enum value is used as the
  // index.
  static constexpr const char* CATEGORY[] = {"head", "body", "glasses", "flag"};
  static constexpr const char* GENDER[] = {"m", "f", "b"};
  char out[32];
  // Ids are padded to two digits, so names within a group sort in id order up to 99. The longest
  // stem in the table, such as "glasses_m05", takes 12 bytes with its terminator, and snprintf
  // would cut a longer one off at the buffer's end.
  std::snprintf(out, sizeof out, "%s_%s%02d", CATEGORY[static_cast<int>(look.category)], GENDER[look.gender], look.id);
  return out;
}

}  // namespace forge::avatars
