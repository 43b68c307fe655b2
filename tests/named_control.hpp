#pragma once

#include <string_view>

#include "engine/gui/control.hpp"
#include "engine/scene/node.hpp"

// The first visible control of that name under `node`, depth first; null when there is none.
inline engine::Control* find_named(engine::Node& node, std::string_view name) {
  if (auto* c = dynamic_cast<engine::Control*>(&node); c != nullptr && c->name == name && c->is_visible_in_tree()) {
    return c;
  }
  for (const auto& child : node.children()) {
    if (engine::Control* found = find_named(*child, name)) return found;
  }
  return nullptr;
}
