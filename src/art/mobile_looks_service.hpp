#pragma once

#include <cstdint>
#include <vector>

#include "art/mobile_look.hpp"

// The look table of the mobiles, as the main node reads it to build the sprites.
class MobileLooksService {
 public:
  virtual ~MobileLooksService() = default;

  // Every vehicle id with a look row, in id order.
  virtual std::vector<int64_t> ids() const = 0;
  // That id's row, or an empty row.
  virtual MobileLook look(int64_t vehicle_id) const = 0;
};
