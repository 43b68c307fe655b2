/*
 * Converts between vehicle ids and kinds by position in KINDS, where index i means id i + 1, so
 * reordering that array renumbers the mobiles.
 */
#include "art/plain_mobile_looks.hpp"

#include <string>

int64_t PlainMobileLooks::id_of_kind(std::string_view kind) {
  for (size_t i = 0; i < KINDS.size(); ++i) {
    if (KINDS[i] == kind) return static_cast<int64_t>(i) + 1;
  }
  return 0;
}

std::vector<int64_t> PlainMobileLooks::ids() const {
  std::vector<int64_t> out;
  for (size_t i = 0; i < KINDS.size(); ++i) out.push_back(static_cast<int64_t>(i) + 1);
  return out;
}

// Ids outside the table get a default-constructed look.
MobileLook PlainMobileLooks::look(int64_t vehicle_id) const {
  if (vehicle_id < 1 || vehicle_id > static_cast<int64_t>(KINDS.size())) return {};
  return {std::string(KINDS[static_cast<size_t>(vehicle_id - 1)]), std::string(SPRITE_CLASS), 1.0};
}
