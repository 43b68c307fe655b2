#pragma once

#include <memory>
#include <string_view>

#include "engine/render/texture.hpp"

// The HUD client catalog until its reader exists: it holds no sheet, so every caller takes its
// own packaged pictures.
class PlainHudClientCatalog {
 public:
  std::shared_ptr<const engine::Texture> texture(std::string_view /*name*/) const { return nullptr; }
};
