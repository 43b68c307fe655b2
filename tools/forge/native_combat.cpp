// The native combat catalogs of the integer damage rules. The body catalog holds one body per
// mobile: its hit box is the mobile catalog's box, its origin the mobile's feet (the catalog's
// stance below its position), its bottom the gap from the feet up to the box's lower edge
// (negative where the box reaches below the feet), its type bits the crystal rules' body types.
// The weapon rows of Razaz, Roza, Zuva and Rorurizuz take their power from the weapon's damage
// and their dimension from twice its radius, so native shots hit as hard and as wide as the
// mobile catalog says.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "family.hpp"

namespace forge::native_combat_family {

namespace {

constexpr int64_t VULNERABILITY = 100;
constexpr double HIGH_STANCE = 23.0;  // mobiles standing this high carry their box 10 px lower
constexpr double LOW_BOX_OFFSET = 10.0;

struct BodyRow {
  int64_t id;
  int64_t width;  // the mobile catalog's box
  int64_t height;
  double stance;  // the mobile catalog's stance
  int64_t flags;  // bit 1 large body; bits 2, 4, 8 defence types
};

const std::vector<BodyRow>& bodies() {
  static const std::vector<BodyRow> table{
      {1, 38, 33, 30.0, 5},  {2, 46, 40, 25.0, 8},  {3, 46, 30, 25.0, 8},  {4, 30, 40, 25.0, 8},
      {5, 40, 33, 25.0, 2},  {6, 40, 34, 25.0, 2},  {7, 30, 38, 20.0, 8},  {8, 41, 30, 23.0, 4},
      {9, 40, 34, 25.0, 4},  {10, 40, 34, 25.0, 5}, {11, 40, 33, 25.0, 2}, {12, 38, 33, 23.0, 2},
      {13, 28, 24, 25.0, 2}, {14, 40, 34, 25.0, 3}, {15, 40, 34, 25.0, 8}, {16, 40, 34, 25.0, 8},
  };
  return table;
}

// The box's lower edge above the feet, truncated toward zero.
int64_t bottom_of(const BodyRow& row) {
  const double offset = row.stance >= HIGH_STANCE ? LOW_BOX_OFFSET : 0.0;
  return static_cast<int64_t>(std::trunc(row.stance - offset - static_cast<double>(row.height) / 2.0));
}

// A weapon row from the mobile catalog's damage and radius.
nlohmann::json blast(int64_t damage, int64_t radius, int64_t aspect, int64_t flags) {
  return {{"power", damage}, {"dimension", 2 * radius}, {"aspect", aspect}, {"flags", flags}};
}

nlohmann::json razaz_catalog() {
  nlohmann::json rows = nlohmann::json::object();
  for (const BodyRow& row : bodies()) {
    rows[std::to_string(row.id)] = {
        {"origin_y", static_cast<int64_t>(row.stance)},
        {"flags", row.flags},
        {"width", row.width},
        {"height", row.height},
        {"bottom", bottom_of(row)},
        {"vulnerability", VULNERABILITY},
    };
  }
  const nlohmann::json tilt = {
      {"x_large", {0, 2, 4, 6, 8, 10, 12}},
      {"x_small", {0, 1, 3, 4, 6, 7, 9}},
      {"y", {0, 1, 2, 3, 4, 5}},
  };
  return {{"bodies", rows}, {"tilt", tilt}, {"t1", blast(152, 32, 120, 1)}};
}

nlohmann::json roza_catalog() {
  nlohmann::json laser = blast(200, 33, 110, 4);
  nlohmann::json wave = blast(186, 27, 120, 4);
  nlohmann::json emp = blast(380, 30, 100, 4);
  laser["emp"] = 0;
  wave["emp"] = 0;
  emp["emp"] = 150;
  return {{"weapons", {laser, wave, emp}}};
}

// The special shot sweeps past its own body every tick: its dimension of 36 keeps the falloff
// (18 + 10 px) well inside the gap from the muzzle to Zuva's damage centre.
nlohmann::json zuva_catalog() {
  return {{"weapons", {blast(190, 25, 120, 1), blast(94, 19, 110, 1), blast(26, 18, 100, 1)}}};
}

nlohmann::json rorurizuz_catalog() {
  nlohmann::json rows = {blast(230, 27, 120, 4), blast(240, 20, 110, 4), blast(230, 20, 110, 4)};
  const int64_t shocks[3][3] = {{20, 20, 25}, {25, 15, 25}, {20, 20, 100}};
  for (size_t w = 0; w < 3; ++w) {
    rows[w]["shock"] = shocks[w][0];
    rows[w]["chain"] = shocks[w][1];
    rows[w]["shock_radius"] = shocks[w][2];
  }
  return {{"weapons", rows}};
}

bool write_native_combat(const forge::Context& context) {
  return context.write_json("quorvelle/razaz/combat_native.json", razaz_catalog()) &&
         context.write_json("quorvelle/roza/original/combat_native.json", roza_catalog()) &&
         context.write_json("quorvelle/zuva/combat_native.json", zuva_catalog()) &&
         context.write_json("quorvelle/rorurizuz/combat_native.json", rorurizuz_catalog());
}

}  // namespace

FORGE_FAMILY("native_combat", write_native_combat);

}  // namespace forge::native_combat_family
