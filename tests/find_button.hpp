#pragma once

#include <string_view>

#include "engine/gui/button.hpp"
#include "engine/scene/node.hpp"
#include "screens/classic_text_button.hpp"

// The first visible button under `node` that shows `text`: a widget-kit button, or a classic
// text button with that word.
inline engine::BaseButton* find_button(engine::Node& node, std::string_view text) {
  engine::BaseButton* found = nullptr;
  if (auto* b = dynamic_cast<engine::Button*>(&node); b != nullptr && b->text() == text) found = b;
  if (auto* b = dynamic_cast<ClassicTextButton*>(&node); b != nullptr && b->text() == text) found = b;
  if (found != nullptr && found->is_visible_in_tree()) return found;
  for (const auto& child : node.children()) {
    if (engine::BaseButton* inner = find_button(*child, text)) return inner;
  }
  return nullptr;
}
