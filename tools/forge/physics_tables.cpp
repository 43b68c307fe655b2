// The two integer-physics tables: the sine of each whole degree as 32-bit floats, and the
// heading in whole degrees of every (x, y) with x and y in -127..128.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>

#include "family.hpp"

namespace forge::physics_tables_family {

namespace {

float degree_sine(int degree) {
  switch (degree) {
    case 0: case 180: return 0.0f;
    case 90: return 1.0f;
    case 270: return -1.0f;
    default: return static_cast<float>(std::sin(degree * std::numbers::pi / 180.0));
  }
}

std::string sine_table() {
  std::string bytes(360 * 4, '\0');
  for (int i = 0; i < 360; ++i) {
    const float v = degree_sine(i);
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
  }
  return bytes;
}

// y grows downward, so the heading counter-clockwise on screen is atan2(-y, x).
int16_t heading(int x, int y) {
  if (x == 0 && y == 0) return 0;
  const double deg = std::atan2(-static_cast<double>(y), static_cast<double>(x)) * 180.0 / std::numbers::pi;
  long rounded = std::lround(deg);
  rounded = ((rounded % 360) + 360) % 360;
  return static_cast<int16_t>(rounded);
}

std::string angle_table() {
  std::string bytes(65536 * 2, '\0');
  for (int y = -127; y <= 128; ++y) {
    for (int x = -127; x <= 128; ++x) {
      const auto v = static_cast<uint16_t>(heading(x, y));
      const size_t offset = 2 * static_cast<size_t>((x + 127) + 256 * (y + 127));
      bytes[offset] = static_cast<char>(v & 0xFF);
      bytes[offset + 1] = static_cast<char>(v >> 8);
    }
  }
  return bytes;
}

bool write_physics_tables(const forge::Context& context) {
  return context.write_bytes("quorvelle/physics/native-sine-f32.bin", sine_table()) &&
         context.write_bytes("quorvelle/physics/native-angle-i16.bin", angle_table());
}

}  // namespace

FORGE_FAMILY("physics_tables", write_physics_tables);

}  // namespace forge::physics_tables_family
