#pragma once

#include <string>

// One slot of an actor's item bar; the slot number is its index in the bar.
struct ItemSlot {
  std::string id;
  bool used = false;

  bool operator==(const ItemSlot&) const = default;
};
