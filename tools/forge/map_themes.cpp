/*
 * Turns hand-set tables of colours and shape numbers into the ordered list of map sides that the
 * drawing code works through. A theme's position in its table is the key that ties everything
 * together: it selects the pair of layouts, enters the seed and becomes the plan's index. The list
 * builder goes over that table twice, side A first, and joins each theme with one layout and one
 * seed. Plans point into the shared theme table but carry their layout by value.
 */
#include "map_themes.hpp"

namespace forge::maps {

using draw::hex;

namespace {

// Arguments follow the field order of SkyPalette because the braces fill it by position. All seven
// colours have the same type, so two swapped ones still compile and only show in the picture. Rows
// that leave out the last argument are not night skies.
SkyPalette sky_palette(uint32_t top, uint32_t middle, uint32_t horizon, uint32_t sun, uint32_t far, uint32_t mid,
               uint32_t near, bool night = false) {
  return {hex(top), hex(middle), hex(horizon), hex(sun), hex(far), hex(mid), hex(near), night};
}

// Filled by position, like the sky. The thickness has no default here, so each row states its own
// and the 9 px in GroundPalette is not used.
GroundPalette ground(uint32_t top, uint32_t top_dark, uint32_t highlight, uint32_t material, uint32_t deep,
                     uint32_t strata, uint32_t accent, double thickness) {
  return {hex(top), hex(top_dark), hex(highlight), hex(material), hex(deep), hex(strata), hex(accent), thickness};
}

// Row order matters: layouts_of switches on the row number, the seeds and stage numbers derive
// from it, and row 0 side A is the default side with its fixed crop and spawns. Moving a row means
// moving its case as well. Keys become ids and folder names, so they must stay unique. The closing
// seven numbers follow the order given at Theme::weather; the first row has force 2, tornado 1,
// electricity 2, wind 1, orvath 0, protection 2, ignorance 0.
std::vector<Theme> build_themes() {
  return {
      {"davidi_town", "Davidi Town", Pattern::soil, Skyline::town,
       ground(0x8fd14f, 0x4f8a3a, 0xe4f7a0, 0x9b6b45, 0x4e3a3e, 0x7a5238, 0xc98d5a, 10),
       sky_palette(0x4f8fd8, 0x8cc2ee, 0xd8eef6, 0xfff1b8, 0xa9c6dc, 0x7f9fba, 0x5a6f8c),
       sky_palette(0x2a2f66, 0x8a5b8c, 0xf4a86a, 0xffd27a, 0xb98497, 0x7d5a7c, 0x4b3a5c), {2, 1, 2, 1, 0, 2, 0}},
      {"meta_mine", "Meta Mine", Pattern::metal_rock, Skyline::mine,
       ground(0x9fb4c4, 0x5d7386, 0xe8f2fa, 0x5c5f6e, 0x2a2b38, 0x474a5a, 0x4fe0d0, 6),
       sky_palette(0x3c5a78, 0x7d98ad, 0xc8c2a8, 0xffe6a0, 0x8f9aa6, 0x6a7381, 0x444b59),
       sky_palette(0x1c1d33, 0x4a3a55, 0xb4704e, 0xffb060, 0x76566a, 0x51405a, 0x2f2a3e), {1, 1, 3, 1, 1, 1, 1}},
      {"dazivid", "Dazivid", Pattern::jungle, Skyline::jungle,
       ground(0x5fcf5a, 0x2f8a4a, 0xd8ff9a, 0x8a4f3a, 0x3a2430, 0x6e3f34, 0x3a2a20, 11),
       sky_palette(0x3d9bc9, 0x86d0da, 0xdff3d2, 0xfff6c8, 0x8fc7b0, 0x5b9d86, 0x2f6d5c),
       sky_palette(0x1e2d4f, 0x56608a, 0xe0a07a, 0xffc58a, 0x6f7f8c, 0x465d63, 0x26403f), {1, 2, 1, 2, 1, 1, 0}},
      {"vorla_cliffs", "Vorla Cliffs", Pattern::rock, Skyline::cliffs,
       ground(0x9ad26a, 0x4f8f4f, 0xeaffb0, 0x8c8a8e, 0x3c3a48, 0x6d6b74, 0xb8b2a4, 8),
       sky_palette(0x5a8fd0, 0x9fc4e4, 0xe6eef0, 0xfff4d0, 0xaab8cc, 0x7f8fa8, 0x566680),
       sky_palette(0x262a52, 0x6b5a86, 0xe9937a, 0xffcf8f, 0x9a7d96, 0x6b5676, 0x3f3656), {2, 2, 1, 2, 0, 1, 0}},
      {"saruna_dunes", "Saruna Dunes", Pattern::sand, Skyline::dunes,
       ground(0xf4d58a, 0xd4a75a, 0xfff6d0, 0xd98f4e, 0x7a3f34, 0xb86a3e, 0xf2c27a, 12),
       sky_palette(0x4aa3e0, 0x9ad2ee, 0xfbe8c0, 0xfff8d8, 0xf0c890, 0xd9a06a, 0xb47a52),
       sky_palette(0x2b2350, 0x8a4f6a, 0xf7a45a, 0xffd070, 0xc9786a, 0x9a5860, 0x5e3a50), {1, 3, 0, 3, 1, 1, 1}},
      {"kelvo_glacier", "Kelvo Glacier", Pattern::ice, Skyline::glacier,
       ground(0xf4fbff, 0xbfd8ec, 0xffffff, 0x8fc3e6, 0x3d5f9a, 0x6fa2d0, 0xd8f4ff, 10),
       sky_palette(0x6a9fd8, 0xb0d4f0, 0xeef6fb, 0xffffff, 0xc4d8ec, 0x98b4d4, 0x6d8cb4),
       sky_palette(0x141a3a, 0x2e3f73, 0x6f8fc0, 0xe6f0ff, 0x50648f, 0x3a4b78, 0x25325a, true), {2, 2, 1, 3, 0, 1, 1}},
      {"ombra_caves", "Ombra Caves", Pattern::crystal_cave, Skyline::caves,
       ground(0x5fc9a0, 0x2d7d70, 0xc8ffe4, 0x5a4870, 0x1f1830, 0x46385c, 0xc77dff, 7),
       sky_palette(0x2b2145, 0x4a3a6e, 0x7a5a8e, 0xd0a0ff, 0x5c4a7a, 0x3e3058, 0x271d3c),
       sky_palette(0x120e22, 0x2a1e44, 0x4c2f5e, 0x7fe0ff, 0x3a2d55, 0x281e40, 0x18122a, true), {1, 1, 2, 1, 1, 2, 2}},
      {"tessa_ruins", "Tessa Ruins", Pattern::ruin_stone, Skyline::ruins,
       ground(0x9cc85a, 0x5d8a3e, 0xf0ffb8, 0xc7b08a, 0x6a5648, 0xa8906c, 0x7a9a50, 7),
       sky_palette(0x5c9ad6, 0xa8cce8, 0xf3ecd8, 0xfff0c0, 0xd0c4ae, 0xaa9c86, 0x7c705e),
       sky_palette(0x2f2748, 0x7e5570, 0xf0a070, 0xffc878, 0xb08478, 0x83606a, 0x52404e), {2, 1, 1, 1, 2, 1, 1}},
      {"pyra_caldera", "Pyra Caldera", Pattern::basalt, Skyline::volcano,
       ground(0x8a8580, 0x57524f, 0xd8d0c4, 0x3e3438, 0x1a1418, 0x2c2428, 0xff7a2a, 6),
       sky_palette(0x6a5a6a, 0xb08070, 0xf0b070, 0xffe0a0, 0x9a7a74, 0x6e5458, 0x42333a),
       sky_palette(0x1a0f18, 0x4a1e24, 0xb8482a, 0xffa040, 0x5a2a2a, 0x3e1e22, 0x241216, true), {1, 1, 3, 1, 2, 0, 2}},
      {"nimbo_isles", "Nimbo Isles", Pattern::soil, Skyline::isles,
       ground(0xa0e060, 0x58a048, 0xf0ffc0, 0xb07a50, 0x5a3e48, 0x8a5c42, 0x6a4a30, 10),
       sky_palette(0x3f8fe8, 0x8ac4f4, 0xe0f2ff, 0xfffbe0, 0xcfe4f8, 0xa8cbee, 0x84acd8),
       sky_palette(0x3a2f6e, 0xb06a8e, 0xffc08a, 0xfff0b0, 0xe0a0b0, 0xb07c9c, 0x7a5a86), {1, 2, 1, 3, 1, 2, 0}},
      {"harro_docks", "Harro Docks", Pattern::soil, Skyline::docks,
       ground(0xe8d08a, 0xb89a5a, 0xfff4c8, 0x8c7460, 0x3e3440, 0x6e5a4c, 0x4a6a7a, 8),
       sky_palette(0x4e88c8, 0x94c0e0, 0xe8f0ec, 0xfff4d0, 0x9ab4c8, 0x6e8aa4, 0x4a5e78),
       sky_palette(0x1a2242, 0x4a4a78, 0xd07a6a, 0xffc080, 0x6a5a78, 0x4a4060, 0x2c2840, true), {3, 1, 1, 2, 1, 1, 0}},
  };
}

// Sets the four values every side states; the rest keep the defaults in Layout, where a zero count
// or depth leaves a feature out. The width reaches beyond the ground: 1600 selects a backdrop size
// of 1200 instead of 1300, and the left spawn search runs from 100 up to 0.4 of it, 640 for a 1600
// px world.
Layout layout(int w, int h, double base, double amplitude) {
  Layout l;
  l.width = w;
  l.height = h;
  l.base = base;
  l.amplitude = amplitude;
  return l;
}

// Side A and side B of each theme.
std::array<Layout, 2> layouts_of(int theme) {
  // Each case assigns a whole Layout first and its extras afterwards. The other way round, the
  // assignment would reset the extras to their defaults.
  Layout a, b;
  switch (theme) {
    case 0:  // the town strip is fixed by the built-in row; side B: two hills and a bridge
      // The fixed crop ends at row 1800 and the anchors run from x 0 to 1800, so this size has to
      // match them. The base gives 0.78 * 1800 = 1404, amid the anchor heights of 1344.5 to 1452.
      a = layout(1800, 1800, 0.78, 40);
      a.caves = 3;
      b = layout(1800, 1200, 0.58, 70);
      b.valley_depth = 330, b.valley_width = 360, b.bridge = true, b.arches = 2, b.pillars = 2;
      break;
    case 1:  // tunnels and shafts; side B a plateau over galleries with platforms
      a = layout(1800, 1200, 0.50, 170);
      a.caves = 5, a.platforms = 2, a.terrace = 48;
      b = layout(2000, 1200, 0.45, 180);
      b.caves = 7, b.chasms = 1, b.platforms = 3, b.terrace = 64;
      break;
    case 2:  // overhangs over a jungle valley; side B islands over the canopy
      a = layout(1800, 1200, 0.55, 110);
      a.valley_depth = 180, a.valley_width = 520, a.arches = 4, a.islands = 1;
      b = layout(1600, 1000, 0.6, 80);
      b.islands = 3, b.arches = 2, b.chasms = 1;
      break;
    case 3:  // a deep valley between cliffs; side B an arch and ledges
      a = layout(2000, 1200, 0.45, 120);
      a.valley_depth = 420, a.valley_width = 380, a.arches = 3;
      b = layout(1800, 1400, 0.50, 140);
      // A scale under the default 420 packs the hills closer; the dunes go the other way with 520.
      b.arches = 5, b.islands = 2, b.scale = 300;
      break;
    case 4:  // broad dunes; side B mesas
      a = layout(2000, 1000, 0.58, 130);
      a.scale = 520, a.caves = 1, a.arches = 3;
      b = layout(1800, 1100, 0.55, 260);
      b.terrace = 80, b.chasms = 2, b.arches = 1;
      break;
    case 5:  // an ice bridge over a crevasse; side B shelves and floes
      a = layout(1800, 1200, 0.52, 70);
      a.valley_depth = 360, a.valley_width = 300, a.bridge = true, a.caves = 2;
      b = layout(1600, 1000, 0.55, 150);
      b.islands = 4, b.chasms = 2, b.terrace = 40;
      break;
    case 6:  // chambers in thick rock; side B pillars of rock
      a = layout(1800, 1200, 0.38, 80);
      a.caves = 8, a.arches = 3;
      b = layout(1800, 1200, 0.42, 100);
      b.caves = 6, b.chasms = 2, b.islands = 2;
      break;
    case 7:  // arches and columns; side B terraces
      a = layout(1800, 1100, 0.62, 60);
      a.pillars = 6, a.arches = 2;
      b = layout(2000, 1200, 0.55, 220);
      b.terrace = 64, b.pillars = 4, b.platforms = 2;
      break;
    case 8:  // a crater rim around a central pit; side B basalt islands
      a = layout(1800, 1200, 0.52, 80);
      a.valley_depth = 260, a.valley_width = 560, a.caves = 2, a.arches = 2;
      b = layout(1600, 1000, 0.62, 50);
      b.floating = 150, b.islands = 4, b.chasms = 2;
      break;
    case 9:  // floating islands; side B one long floating isle and stepping stones
      a = layout(1800, 1200, 0.6, 70);
      a.floating = 170, a.islands = 5, a.chasms = 2;
      b = layout(2000, 1200, 0.55, 90);
      b.floating = 220, b.islands = 4, b.arches = 2;
      break;
    // Theme 10 lands here, and so would any row added after it, until it gets a case of its own.
    default:  // piers over the harbour; side B quays and containers
      a = layout(1800, 1000, 0.62, 40);
      a.piers = true, a.platforms = 2;
      b = layout(2000, 1100, 0.58, 50);
      b.piers = true, b.platforms = 4, b.pillars = 2;
      break;
  }
  // Index 0 is side A and index 1 side B, as sides() expects.
  return {a, b};
}

}  // namespace

// Built once on first use and never changed, so pointers to its elements stay valid for the whole
// run and worker threads can read them together.
const std::vector<Theme>& themes() {
  static const std::vector<Theme> all = build_themes();
  return all;
}

std::vector<SidePlan> sides() {
  std::vector<SidePlan> out;
  // The side is the outer loop so that a plan's place equals its stage number: theme 3 side B
  // comes at 11 + 3 = 14. The contact sheets also rely on this, pairing entry i with the one half
  // a list later.
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < static_cast<int>(themes().size()); ++i) {
      const auto pair = layouts_of(i);
      // The seed steps by 131 per theme and 17 per side, so no two sides share one; theme 3 side B
      // adds 393 + 17 = 410. Changing either step redraws the maps.
      out.push_back({&themes()[static_cast<size_t>(i)], i, side == 1, pair[static_cast<size_t>(side)],
                     0x5EED0000ULL + static_cast<uint64_t>(i) * 131 + static_cast<uint64_t>(side) * 17});
    }
  }
  return out;
}

}  // namespace forge::maps
