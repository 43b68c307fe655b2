/*
 * Turns formulas into finished samples: callers sum sine(), noise and filters into a buffer shaped
 * by gate() or rise(), pass it through master() and convert it with to_pcm(). Times are in seconds
 * and become frames through RATE. The only shared state is the sine table, built on first use and
 * only read after that.
 */
#include "synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr size_t TABLE_SIZE = 8192;
constexpr double DC_CUTOFF_HZ = 20.0;
constexpr double FADE_IN_SECONDS = 0.002;
constexpr double FADE_OUT_SECONDS = 0.02;

// The extra last entry closes the cycle, so sine() can read index + 1 without wrapping.
const std::array<double, TABLE_SIZE + 1>& sine_table() {
  static const auto table = [] {
    std::array<double, TABLE_SIZE + 1> t{};
    for (size_t i = 0; i <= TABLE_SIZE; ++i) {
      t[i] = std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / TABLE_SIZE);
    }
    return t;
  }();
  return table;
}

void remove_dc(std::vector<double>& x) {
  const double r = 1.0 - 2.0 * std::numbers::pi * DC_CUTOFF_HZ / RATE;
  double previous_in = 0.0;
  double previous_out = 0.0;
  for (double& v : x) {
    // A constant input leaks away because r is about 0.9943 per sample. The input is saved before
    // v is overwritten, as the next step needs it.
    const double out = v - previous_in + r * previous_out;
    previous_in = v;
    previous_out = out;
    v = out;
  }
}

double peak_of(const std::vector<double>& x) {
  double peak = 0.0;
  for (const double v : x) peak = std::max(peak, std::abs(v));
  return peak;
}

void fade_edges(std::vector<double>& x) {
  const size_t n = x.size();
  const size_t fade_in = std::min(n, frames(FADE_IN_SECONDS));
  const size_t fade_out = std::min(n, frames(FADE_OUT_SECONDS));
  for (size_t i = 0; i < n; ++i) {
    double g = 1.0;
    if (i < fade_in) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fade_in);
    const size_t from_end = n - 1 - i;
    if (from_end < fade_out) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(from_end) / fade_out);
    x[i] *= g;
  }
}

int16_t to_sample(double v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// A silent buffer gets gain 0 instead of a division by zero. A peak of 0.5 aimed at -3 dBFS gets
// about 1.416.
double gain_to(double peak, double peak_dbfs) { return peak > 0.0 ? std::pow(10.0, peak_dbfs / 20.0) / peak : 0.0; }

void scale(std::vector<double>& x, double gain) {
  for (double& v : x) v *= gain;
}

}  // namespace

double sine(double cycles) {
  // floor() wraps negative phases too: -0.25 becomes 0.75, which reads -1.
  const double wrapped = cycles - std::floor(cycles);
  const double position = wrapped * TABLE_SIZE;
  // A tiny negative phase can round to exactly 1.0 once wrapped; the cap then reads the last
  // interval at its end instead of running past the table.
  const auto index = std::min(static_cast<size_t>(position), TABLE_SIZE - 1);
  const double t = position - static_cast<double>(index);
  const auto& table = sine_table();
  return table[index] + (table[index + 1] - table[index]) * t;
}

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

size_t frames(double seconds) { return seconds <= 0.0 ? 0 : static_cast<size_t>(std::llround(seconds * RATE)); }

double seconds(size_t frame_count) { return static_cast<double>(frame_count) / RATE; }

void OnePole::set_cutoff(double cutoff_hz) {
  coefficient_ = 1.0 - std::exp(-2.0 * std::numbers::pi * std::max(cutoff_hz, 1.0) / RATE);
}

double gate(double t, double length, double attack, double release) {
  if (t < 0.0 || t >= length) return 0.0;
  double g = 1.0;
  if (attack > 0.0 && t < attack) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
  const double left = length - t;
  if (release > 0.0 && left < release) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / release);
  return g;
}

double rise(double t, double attack) {
  if (t <= 0.0) return 0.0;
  // Also covers an attack of 0, which would divide by zero below.
  if (t >= attack) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
}

void Stereo::add(size_t frame, double value, double pan) {
  if (frame >= left.size()) return;
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  left[frame] += value * std::cos(angle);
  right[frame] += value * std::sin(angle);
}

void master(std::vector<double>& mono, double peak_dbfs) {
  remove_dc(mono);
  // Fading after the DC filter leaves the end samples at exactly 0, and scaling last puts the peak
  // on target whatever the earlier steps changed.
  fade_edges(mono);
  scale(mono, gain_to(peak_of(mono), peak_dbfs));
}

void master(Stereo& stereo, double peak_dbfs) {
  remove_dc(stereo.left);
  remove_dc(stereo.right);
  fade_edges(stereo.left);
  fade_edges(stereo.right);
  // One gain from the louder channel serves both, so the stereo balance is kept.
  const double gain = gain_to(std::max(peak_of(stereo.left), peak_of(stereo.right)), peak_dbfs);
  scale(stereo.left, gain);
  scale(stereo.right, gain);
}

std::vector<int16_t> to_pcm(const std::vector<double>& mono) {
  std::vector<int16_t> out(mono.size());
  for (size_t i = 0; i < mono.size(); ++i) out[i] = to_sample(mono[i]);
  return out;
}

std::vector<int16_t> to_pcm(const Stereo& stereo, double gain) {
  std::vector<int16_t> out(stereo.size() * 2);
  for (size_t i = 0; i < stereo.size(); ++i) {
    out[2 * i] = to_sample(stereo.left[i] * gain);
    out[2 * i + 1] = to_sample(stereo.right[i] * gain);
  }
  return out;
}

Stereo centered(const std::vector<double>& mono) {
  Stereo out(mono.size());
  // Both channels get the full value, whereas add() with pan 0 gives each about 0.707 of it.
  out.left = mono;
  out.right = mono;
  return out;
}

}  // namespace synth
