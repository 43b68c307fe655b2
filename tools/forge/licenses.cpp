// The licence texts of what the program links and of the fonts its glyph sheets come from,
// copied from the system's package copyright files (the build machine installs the same
// packages). A missing file is reported and left out; the rest of the package is still written.
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "family.hpp"

namespace forge {

namespace {

struct LicenseSource {
  const char* file;                      // under licenses/
  std::array<const char*, 4> packages;   // tried in order; the first with a copyright file wins
};

constexpr std::array<LicenseSource, 9> SOURCES{{
    {"SDL2.txt", {"libsdl2-2.0-0", "libsdl2-dev", nullptr, nullptr}},
    {"SDL2_image.txt", {"libsdl2-image-2.0-0", "libsdl2-image-dev", nullptr, nullptr}},
    {"SDL2_mixer.txt", {"libsdl2-mixer-2.0-0", "libsdl2-mixer-dev", nullptr, nullptr}},
    {"SDL2_ttf.txt", {"libsdl2-ttf-2.0-0", "libsdl2-ttf-dev", nullptr, nullptr}},
    {"fontconfig.txt", {"libfontconfig1", "fontconfig-config", "libfontconfig-dev", nullptr}},
    {"libpng.txt", {"libpng16-16", "libpng16-16t64", "libpng-dev", nullptr}},
    {"nlohmann-json.txt", {"nlohmann-json3-dev", nullptr, nullptr, nullptr}},
    {"Noto-fonts.txt", {"fonts-noto-core", "fonts-noto", nullptr, nullptr}},
    {"OpenSSL.txt", {"libssl3", "libssl3t64", "libssl-dev", "openssl"}},
}};

constexpr const char* DOC_ROOT = "/usr/share/doc/";

std::optional<std::string> read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::string> copyright_of(const LicenseSource& source) {
  for (const char* package : source.packages) {
    if (package == nullptr) break;
    if (auto text = read_text(std::filesystem::path(DOC_ROOT) / package / "copyright")) return text;
  }
  return std::nullopt;
}

bool write_licenses(const Context& context) {
  for (const LicenseSource& source : SOURCES) {
    const auto text = copyright_of(source);
    if (!text) {
      std::cerr << "forge: no copyright file for licenses/" << source.file << " (looked in " << DOC_ROOT
                << source.packages[0] << "/copyright and its alternatives); the text is left out\n";
      continue;
    }
    if (!context.write_bytes(std::string("licenses/") + source.file, *text)) return false;
  }
  return true;
}

}  // namespace

FORGE_FAMILY("licenses", write_licenses);

}  // namespace forge
