#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/vec2.hpp"
#include "engine/render/color.hpp"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine

// The five sheets of the battle options dialog. They come from the HUD client catalog when all
// five pass their size and pixel digest; otherwise all five come from the packaged fallback
// folder, each kept only when it passes too, so the dialog never mixes the two sets.
class ClassicBattleOptionsArt {
 public:
  struct Sheet {
    std::string_view name;
    int cell_width = 0;
    int cell_height = 0;
    int frames = 1;
    // SHA-256 of the sheet's 8-bit RGBA pixels, lower-case hexadecimal.
    std::string_view digest;
  };
  static constexpr const char* FALLBACK_FOLDER = "kvd/hud_options_fallback/";
  static constexpr float SCALE = 1.6f;
  static constexpr std::string_view PANEL = "NativeOptionsPanel.png";
  static constexpr std::string_view RADIO = "NativeOptionRadio.png";
  static constexpr std::string_view OK = "NativeOptionOK.png";
  static constexpr std::string_view QUIT = "NativeOptionQuit.png";
  static constexpr std::string_view CLOSE = "NativeOptionClose.png";
  static const std::array<Sheet, 5> FRAMES;

  // A sheet by name from the client catalog, null when it has none.
  using ClientSheets = std::function<std::shared_ptr<const engine::Texture>(std::string_view name)>;

  // No lookup: the HUD client catalog's own reader.
  explicit ClassicBattleOptionsArt(ClientSheets client = {});

  static const Sheet* sheet(std::string_view name);
  static bool valid(const engine::Texture* texture, std::string_view name);

  // Frame `frame` of the sheet at `position`, cell size times SCALE; a missing sheet draws nothing.
  void draw(engine::Canvas& canvas, std::string_view name, engine::Vec2 position, int frame = 0,
            engine::Color tint = engine::WHITE) const;
  const engine::Texture* texture(std::string_view name) const;
  bool using_fallback() const { return using_fallback_; }

 private:
  std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> textures_;
  bool using_fallback_ = false;
};
