#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "avatar_fixture.hpp"
#include "engine/core/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_face.hpp"

// A throw-away package for the classic skin's tests: catalogs as JSON, sheets as blank PNGs of
// a given size. Whatever reads the package must be made after the files are written.
class ClassicFixture : public ::testing::Test {
 protected:
  using Json = nlohmann::json;

  void json(std::string_view relative, const Json& value) const { package_.write(relative, value.dump()); }
  void text(std::string_view relative, std::string_view content) const { package_.write(relative, content); }
  void png(std::string_view relative, int width, int height) const {
    package_.write(relative, *engine::Image(width, height).encode_png());
  }

  // The native record of a sheet of `frames` frames of w x h in one row.
  static Json record(std::string_view file, int w, int h, int frames) {
    return {{"file", file}, {"size", {w * frames, h}}, {"frame_size", {w, h}}, {"frames", frames}};
  }
  // The asset-form 4x entry that repeats a native record.
  static Json asset_entry(const Json& native, std::string_view source_root = "assets/classic/") {
    return {{"file", native["file"]},
            {"source", {{"record", native}, {"file", std::string(source_root) + native["file"].get<std::string>()}}},
            {"size", {native["size"][0].get<int>() * 4, native["size"][1].get<int>() * 4}},
            {"columns", native.value("frames", 1)},
            {"rows", 1}};
  }
  static Json catalog(std::string_view key, const Json& entry) {
    return {{"version", 1}, {"scale", 4}, {"assets", {{std::string(key), entry}}}};
  }

  // Frame index of a face cut from a sheet of frames `frame_width` wide at `density`.
  static int frame_of(const engine::TextureFace& face, float frame_width, float density = 1.0f) {
    if (face.empty() || !face.region) return -1;
    return static_cast<int>(face.region->position.x / (frame_width * density));
  }
  static int width_of(const engine::TextureFace& face) { return face.empty() ? 0 : face.texture->width(); }

 private:
  FixturePackage package_{"skv-classic"};
};
