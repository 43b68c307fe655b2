#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "avatar_fixture.hpp"
#include "engine/core/image.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/texture.hpp"
#include "hud/client_hud_source.hpp"

// A picture whose every pixel differs, so a digest catches any change.
inline engine::Image sheet(int w, int h) {
  engine::Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.set_pixel(x, y, {uint8_t(x * 7), uint8_t(y * 11), uint8_t(x ^ y), 255});
  }
  return image;
}

// A package with the base sheets a test names and client sheets recorded in the HUD catalog.
class HudFixture {
 public:
  HudFixture() : package_("hud_art") {}
  void base(const std::string& name, int w, int h) { package_.write("quorvelle/hud/" + name, *sheet(w, h).encode_png()); }
  void client(const std::string& name, int w, int h) {
    const engine::Image image = sheet(w, h);
    package_.write("kvd/hud/" + name, *image.encode_png());
    files_[name] = {{"file", "assets/kvd/hud/" + name}, {"size", {w, h}}, {"rgba_sha256", image.pixel_sha256()}};
    package_.write("kvd/hud/catalog.json", nlohmann::json{{"version", 1},
                                                          {"archive_sha256", std::string(client_hud::ARCHIVE_SHA)},
                                                          {"files", files_}}
                                                .dump());
  }

 private:
  FixturePackage package_;
  nlohmann::json files_ = nlohmann::json::object();
};

// The commands of a frame that draw from one texture, in order.
inline std::vector<engine::DrawCommand> drawn_from(const engine::CommandBuffer& frame, const engine::Texture* texture) {
  std::vector<engine::DrawCommand> found;
  if (texture == nullptr) return found;
  for (const engine::DrawCommand& c : frame.commands) {
    if (c.texture == texture->id()) found.push_back(c);
  }
  return found;
}
