#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/rng.hpp"

// Building blocks of every forged sound: oscillators, noise, one-pole filters, envelopes and
// a stereo bus, all in doubles at 22050 Hz, deterministic (noise comes from seeded generators).
namespace synth {

inline constexpr int RATE = 22050;

// sin(2 pi cycles), from a table: the same value on every build and fast enough for music.
double sine(double cycles);
// Frequency of a MIDI note (69 = A4 = 440 Hz).
double midi_hz(double note);
// Seconds to frames and back.
size_t frames(double seconds);
double seconds(size_t frames);

// Uniform noise in -1..1 from a seeded generator.
class Noise {
 public:
  explicit Noise(uint64_t seed) : rng_(seed) {}
  double next() { return rng_.randf_range(-1.0f, 1.0f); }

 private:
  engine::Rng rng_;
};

// One-pole low-pass; high() gives the complement (input minus low-pass).
class OnePole {
 public:
  explicit OnePole(double cutoff_hz) { set_cutoff(cutoff_hz); }
  void set_cutoff(double cutoff_hz);
  double low(double x) {
    state_ += coefficient_ * (x - state_);
    return state_;
  }
  double high(double x) { return x - low(x); }

 private:
  double coefficient_ = 1.0;
  double state_ = 0.0;
};

// A gate that rises over `attack` and falls to exactly 0 over the last `release` seconds of
// `length`, both as raised cosines, so a sound never starts or stops with a step.
double gate(double t, double length, double attack, double release);
// The rising half of a gate: 0 before t = 0, 1 from `attack` on. For strikes inside a sound.
double rise(double t, double attack);

// Interleaved-free stereo mix bus of a fixed length; writes past its end are dropped.
struct Stereo {
  explicit Stereo(size_t frame_count) : left(frame_count, 0.0), right(frame_count, 0.0) {}
  size_t size() const { return left.size(); }
  // Adds a value at a frame with a constant-power pan (-1 left .. 1 right).
  void add(size_t frame, double value, double pan);
  std::vector<double> left;
  std::vector<double> right;
};

// Removes DC (a gentle high-pass), scales so the peak sits at `peak_dbfs`, and fades the very
// first and last milliseconds to 0.
void master(std::vector<double>& mono, double peak_dbfs);
void master(Stereo& stereo, double peak_dbfs);

// 16-bit samples, rounded and clamped; stereo interleaved left, right.
std::vector<int16_t> to_pcm(const std::vector<double>& mono);
std::vector<int16_t> to_pcm(const Stereo& stereo, double gain = 1.0);
// Mono placed in the middle of both channels.
Stereo centered(const std::vector<double>& mono);

}  // namespace synth
