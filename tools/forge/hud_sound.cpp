// The turn clock's tick: a short dry click, a high wooden knock over a lower body, gone in
// 70 ms so a tick a second never blurs.
#include <cmath>
#include <numbers>

#include "audio_file.hpp"
#include "family.hpp"

namespace forge::hud {

bool write_clock_sound(const Context& context) {
  audio_file::Pcm pcm;
  const int length = pcm.rate * 70 / 1000;
  constexpr double PEAK = 0.5;  // about -6 dBFS
  for (int i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / pcm.rate;
    const double knock = std::sin(2 * std::numbers::pi * 2350 * t) * std::exp(-t * 140);
    const double body = std::sin(2 * std::numbers::pi * 820 * t) * std::exp(-t * 60) * 0.6;
    const double attack = std::min(1.0, t / 0.0015);
    pcm.samples.push_back(static_cast<int16_t>(std::lround(32767 * PEAK * attack * (knock + body) / 1.6)));
  }
  const auto mp3 = audio_file::mp3(pcm, 64);
  return mp3 && context.write_bytes("quorvelle/hud/ClockSecond.mp3", *mp3);
}

}  // namespace forge::hud
