// The weather's own sounds: a gust that rises and passes when the wind changes, and the crack
// of the lightning that strikes an electric shell's impact. Both mono MP3 at 22050 Hz.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "audio_file.hpp"
#include "family.hpp"
#include "synth.hpp"

namespace forge {

namespace {

constexpr int KILOBITS = 64;
constexpr double GUST_PEAK_DBFS = -4.0;
constexpr double STRIKE_PEAK_DBFS = -2.0;

// Noise through two band-limiting poles whose cutoff sweeps up and back, swelling and
// fading like air rushing past, with a slow flutter.
std::vector<double> gust() {
  constexpr double LENGTH = 1.7;
  synth::Noise noise(7101);
  synth::OnePole low1(400.0), low2(400.0), floor_cut(120.0);
  std::vector<double> out(synth::frames(LENGTH));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = synth::seconds(i);
    // A breath of air at once, the rush building to its height a third of the way in.
    const double swell = 0.5 + 0.5 * std::sin(std::numbers::pi * std::pow(t / LENGTH, 0.7));
    const double cutoff = 500.0 + 1700.0 * swell * swell;
    low1.set_cutoff(cutoff);
    low2.set_cutoff(cutoff);
    const double flutter = 0.8 + 0.2 * synth::sine(5.3 * t) * synth::sine(1.7 * t + 0.2);
    const double n = noise.next();
    const double air = floor_cut.high(low2.low(low1.low(n)));
    // The first push of air, a soft puff that opens the gust.
    const double puff = 0.25 * low1.high(n) * std::exp(-t / 0.06);
    out[i] = (air * swell * flutter + puff) * synth::gate(t, LENGTH, 0.002, 0.4);
  }
  return out;
}

// A bright crack, a burst of crackles that thin out, and a low roll of thunder under them.
std::vector<double> strike() {
  constexpr double LENGTH = 1.3;
  synth::Noise noise(7202), pops(7203);
  synth::OnePole crack(2500.0), roll1(180.0), roll2(180.0), hiss(5000.0);
  std::vector<double> out(synth::frames(LENGTH));
  double thunder_phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = synth::seconds(i);
    const double n = noise.next();
    const double snap = crack.high(n) * std::exp(-t / 0.015);
    // Crackles: sparse clicks whose chance falls off with time.
    const double chance = 0.06 * std::exp(-t / 0.25);
    const double click = (pops.next() * 0.5 + 0.5) < chance ? pops.next() : 0.0;
    const double crackle = hiss.high(click) * 1.6;
    thunder_phase += (48.0 + 30.0 * std::exp(-t / 0.1)) / synth::RATE;
    const double thunder = 2.4 * roll2.low(roll1.low(n)) * std::exp(-t / 0.5) * synth::rise(t - 0.03, 0.08) +
                           0.5 * synth::sine(thunder_phase) * std::exp(-t / 0.4);
    out[i] = (1.2 * snap + crackle + thunder) * synth::gate(t, LENGTH, 0.001, 0.25);
  }
  return out;
}

bool write_mp3(const Context& context, const std::string& path, std::vector<double> mono, double peak) {
  synth::master(mono, peak);
  const auto mp3 = audio_file::mp3({synth::to_pcm(mono), 1, synth::RATE}, KILOBITS);
  return mp3 && context.write_bytes(path, *mp3);
}

bool write_weather(const Context& context) {
  return write_mp3(context, "quorvelle/weather/WindTransition.mp3", gust(), GUST_PEAK_DBFS) &&
         write_mp3(context, "quorvelle/weather/RorurizuzS1.mp3", strike(), STRIKE_PEAK_DBFS);
}

}  // namespace

FORGE_FAMILY("weather", write_weather);

}  // namespace forge
