// The native combat catalog of the integer damage rules: one body per mobile. Each body's hit
// box is the mobile catalog's box, its origin the mobile's feet (the catalog's stance below its
// position); bionic mobiles carry defence bit 2, which the moon heal reads.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "family.hpp"

namespace {

constexpr int64_t LARGE = 1;
constexpr int64_t BIONIC = 2;
constexpr int64_t ENERGY = 4;
constexpr int64_t METAL = 8;
constexpr int64_t VULNERABILITY = 100;
constexpr double HIGH_STANCE = 23.0;  // mobiles standing this high carry their box 10 px lower
constexpr double LOW_BOX_OFFSET = 10.0;

struct BodyRow {
  int64_t id;
  int64_t width;   // the mobile catalog's box
  int64_t height;
  double stance;   // the mobile catalog's stance
  int64_t flags;
};

const std::vector<BodyRow>& rows() {
  static const std::vector<BodyRow> table{
      {1, 38, 33, 30.0, ENERGY},         {2, 46, 40, 25.0, LARGE | METAL}, {3, 46, 30, 25.0, LARGE | METAL},
      {4, 30, 40, 25.0, METAL},          {5, 40, 33, 25.0, BIONIC},        {6, 40, 34, 25.0, BIONIC},
      {7, 30, 38, 20.0, METAL},          {8, 41, 30, 23.0, ENERGY},        {9, 40, 34, 25.0, ENERGY},
      {10, 40, 34, 25.0, ENERGY},        {11, 40, 33, 25.0, BIONIC},       {12, 38, 33, 23.0, BIONIC},
      {13, 28, 24, 25.0, ENERGY},        {14, 40, 34, 25.0, METAL},        {15, 40, 34, 25.0, ENERGY},
      {16, 40, 34, 25.0, METAL},
  };
  return table;
}

// The gap between the feet and the box's lower edge, where the box ends above the feet.
int64_t bottom_of(const BodyRow& row) {
  const double offset = row.stance >= HIGH_STANCE ? LOW_BOX_OFFSET : 0.0;
  const double gap = row.stance - offset - static_cast<double>(row.height) / 2.0;
  return std::max<int64_t>(0, static_cast<int64_t>(gap));
}

bool write_native_combat(const forge::Context& context) {
  nlohmann::json bodies = nlohmann::json::object();
  for (const BodyRow& row : rows()) {
    bodies[std::to_string(row.id)] = {
        {"origin_y", static_cast<int64_t>(row.stance)},
        {"flags", row.flags},
        {"width", row.width},
        {"height", row.height},
        {"bottom", bottom_of(row)},
        {"vulnerability", VULNERABILITY},
    };
  }
  return context.write_json("quorvelle/razaz/combat_native.json", {{"bodies", bodies}});
}

}  // namespace

FORGE_FAMILY("native_combat", write_native_combat);
