/*
 * Picks one set of dialog sheets at construction and draws single frames from it. Each client
 * sheet is checked for size and pixel digest, and a single failure makes the constructor load all
 * five again from the package over what the first pass stored. After that the map no longer
 * changes, and drawing only looks up the picture and its cell size by name.
 */
#include "hud/classic_battle_options_art.hpp"

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/files.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/texture.hpp"
#include "hud/client_hud_assets.hpp"

// The digests are those of the sheets the forge packages; a test recomputes them from the package.
const std::array<ClassicBattleOptionsArt::Sheet, 5> ClassicBattleOptionsArt::FRAMES{{
    {PANEL, 276, 408, 1, "b0b136edec8fe0621a4d419fad96b1a4349348e6099544a1f57996f5381f00f3"},
    {RADIO, 12, 12, 1, "47b7ac18db10bdc0124082e4b7f193a4f84a1d15289f70bebff5d3fe42c6271e"},
    {OK, 82, 33, 4, "6ab286dc0847bf6ac1a1e2dbb0d5c215be6c7cff1b0cf367b1c82ddaa47ed0ce"},
    {QUIT, 83, 34, 4, "2185606ad6b86aee95b6096b7cc7c4dfb444fa3445d923ba62c50e8cac031c3b"},
    {CLOSE, 25, 23, 4, "013d3c0a5299f7f64f1dd9a3378910db14e405798e0cbaaf6c5582e825df4fd3"},
}};

namespace {

std::shared_ptr<const engine::Texture> packaged(std::string_view name) {
  const std::filesystem::path path =
      engine::files::package_path(std::string(ClassicBattleOptionsArt::FALLBACK_FOLDER) + std::string(name));
  std::error_code error;
  // With the error_code overload a filesystem error does not throw; it gives null just as a
  // missing file does.
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  return engine::Texture::load_png(path);
}

}  // namespace

ClassicBattleOptionsArt::ClassicBattleOptionsArt(ClientSheets client) {
  if (!client) {
    // The lambda holds the catalog by shared pointer because std::function needs a callable that
    // can be copied.
    client = [catalog = std::make_shared<ClientHudAssets>()](std::string_view name) { return catalog->texture(name); };
  }
  for (const Sheet& s : FRAMES) {
    std::shared_ptr<const engine::Texture> found = client(s.name);
    // A failed sheet is still stored for now: the second pass overwrites every entry, with null
    // where the packaged sheet fails too.
    if (!valid(found.get(), s.name)) using_fallback_ = true;
    textures_[std::string(s.name)] = std::move(found);
  }
  if (!using_fallback_) return;
  for (const Sheet& s : FRAMES) {
    std::shared_ptr<const engine::Texture> found = packaged(s.name);
    if (!valid(found.get(), s.name)) found = nullptr;
    textures_[std::string(s.name)] = std::move(found);
  }
}

const ClassicBattleOptionsArt::Sheet* ClassicBattleOptionsArt::sheet(std::string_view name) {
  for (const Sheet& s : FRAMES) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool ClassicBattleOptionsArt::valid(const engine::Texture* texture, std::string_view name) {
  const Sheet* s = sheet(name);
  if (texture == nullptr || s == nullptr) return false;
  // Frames lie side by side, so the OK sheet must be 82 * 4 = 328 px wide and 33 px high.
  if (texture->width() != s->cell_width * s->frames || texture->height() != s->cell_height) return false;
  return texture->image().pixel_sha256() == s->digest;
}

const engine::Texture* ClassicBattleOptionsArt::texture(std::string_view name) const {
  const auto found = textures_.find(name);
  return found == textures_.end() ? nullptr : found->second.get();
}

void ClassicBattleOptionsArt::draw(engine::Canvas& canvas, std::string_view name, engine::Vec2 position, int frame,
                                   engine::Color tint) const {
  const engine::Texture* picture = texture(name);
  const Sheet* s = sheet(name);
  if (picture == nullptr || s == nullptr) return;
  const engine::Vec2 cell{static_cast<float>(s->cell_width), static_cast<float>(s->cell_height)};
  // Frame 2 of the OK sheet is cut from x 164 and drawn 131.2 by 52.8.
  const engine::Rect2 source{{cell.x * static_cast<float>(frame), 0.0f}, cell};
  canvas.draw_texture_region(*picture, engine::Rect2(position, cell * SCALE), source, tint);
}
