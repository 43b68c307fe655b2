/*
 * Renders the shots' sound effects from oscillators and filtered noise and writes them as WAV
 * files. write() walks the mobile table, where fire() picks the synthesis routine of the row's
 * family, then renders one blast per size; both kinds pass through write_mono() to be levelled and
 * encoded. The path functions read the same table, so the names they give out match the files
 * written. Noise seeds are fixed by mobile id or blast size, so a rerun draws the same noise.
 */
#include "shot_sounds.hpp"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "audio_file.hpp"
#include "synth.hpp"

namespace shot_sounds {

namespace {

constexpr std::string_view FOLDER = "quorvelle/sounds/";
constexpr double FIRE_PEAK_DBFS = -3.0;
constexpr double BLAST_PEAK_DBFS = -1.5;

enum class Family { cannon, laser, missile, electric, ice, mortar };
// Left unscoped because the values index SIZE_NAMES and the tables in blast(), which also compares
// them with >=, so the order must run from smallest to largest.
enum Size { SMALL, MEDIUM, LARGE, HUGE_BLAST };

struct Mobile {
  int64_t id;
  const char* kind;
  Family family;
  double pitch;    // scales every frequency of the family's sound
  double color;    // brightness of its noise and its length
  std::array<Size, 3> blasts;  // by weapon
};

// The kind becomes part of the file name, so two rows sharing one would overwrite each other's
// fire sound. Rows are found by id, not by position, and the id also seeds the noise.
constexpr std::array<Mobile, 16> MOBILES{{
    {1, "roza", Family::laser, 1.0, 1.0, {LARGE, MEDIUM, LARGE}},
    {2, "vevavuv", Family::mortar, 1.0, 1.0, {MEDIUM, SMALL, MEDIUM}},
    {3, "zar", Family::cannon, 1.0, 1.0, {LARGE, HUGE_BLAST, HUGE_BLAST}},
    {4, "vadir", Family::cannon, 0.85, 0.8, {LARGE, MEDIUM, HUGE_BLAST}},
    {5, "dodav", Family::mortar, 0.8, 0.9, {HUGE_BLAST, MEDIUM, HUGE_BLAST}},
    {6, "rurada", Family::missile, 1.2, 1.2, {MEDIUM, SMALL, LARGE}},
    {7, "vovo", Family::mortar, 1.25, 1.1, {MEDIUM, SMALL, LARGE}},
    {8, "rorurizuz", Family::electric, 1.0, 1.0, {MEDIUM, SMALL, LARGE}},
    {9, "kuzo", Family::ice, 1.0, 1.0, {LARGE, MEDIUM, LARGE}},
    {10, "zoraz", Family::laser, 1.35, 0.8, {MEDIUM, MEDIUM, LARGE}},
    {11, "gelo", Family::ice, 0.8, 1.2, {LARGE, MEDIUM, LARGE}},
    {12, "rorero", Family::laser, 0.75, 1.2, {MEDIUM, MEDIUM, LARGE}},
    {13, "zuva", Family::cannon, 1.3, 1.3, {MEDIUM, SMALL, LARGE}},
    {14, "serpo", Family::electric, 1.4, 1.2, {LARGE, MEDIUM, LARGE}},
    {15, "davara", Family::missile, 0.9, 0.8, {MEDIUM, SMALL, LARGE}},
    {16, "razaz", Family::missile, 0.7, 0.6, {LARGE, HUGE_BLAST, HUGE_BLAST}},
}};

constexpr std::array<const char*, 4> SIZE_NAMES{"small", "medium", "large", "huge"};

const Mobile* mobile(int64_t vehicle) {
  for (const Mobile& m : MOBILES) {
    if (m.id == vehicle) return &m;
  }
  return nullptr;
}

// A buffer of `seconds` whose sample i is f(t) times the gate that opens and closes it.
template <class F>
std::vector<double> render(double seconds, double attack, double release, F f) {
  std::vector<double> out(synth::frames(seconds));
  // f is called exactly once per sample in rising time, which the sounds rely on: their lambdas
  // advance phases, filters and noise by one sample per call.
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = synth::seconds(i);
    out[i] = f(t) * synth::gate(t, seconds, attack, release);
  }
  return out;
}

// A deep thump, a burst of darkening noise and a sharp crack.
std::vector<double> cannon(const Mobile& m, synth::Noise& noise) {
  synth::OnePole body(3500.0 * m.color);
  synth::OnePole crack(2500.0);
  double phase = 0.0;
  return render(0.55 * m.color, 0.001, 0.06, [&](double t) {
    // The phase is summed step by step because the pitch moves; multiplying the current frequency
    // by t would bend the sweep. At pitch 1 it falls from 185 Hz to about 103 Hz after 0.04 s and
    // settles towards 55 Hz.
    phase += (55.0 + 130.0 * std::exp(-t / 0.04)) * m.pitch / synth::RATE;
    body.set_cutoff(400.0 + 3100.0 * m.color * std::exp(-t / 0.05));
    const double n = noise.next();
    return synth::sine(phase) * std::exp(-t / 0.12) + 0.8 * body.low(n) * std::exp(-t / 0.07) +
           0.5 * crack.high(n) * std::exp(-t / 0.008);
  });
}

// A falling beam tone with a shimmer and a sub-octave.
std::vector<double> laser(const Mobile& m, synth::Noise&) {
  double phase = 0.0;
  double low_phase = 0.0;
  return render(0.35 * m.color, 0.002, 0.05, [&](double t) {
    const double hz = (280.0 + 1520.0 * std::exp(-t / 0.08)) * m.pitch * (1.0 + 0.03 * synth::sine(28.0 * t));
    phase += hz / synth::RATE;
    low_phase += 0.5 * hz / synth::RATE;
    const double tone = synth::sine(phase) + 0.4 * synth::sine(2.0 * phase) + 0.2 * synth::sine(3.0 * phase);
    return (tone + 0.3 * synth::sine(low_phase)) * std::exp(-t / 0.14);
  });
}

// An ignition thump, then a rising whoosh of band-limited noise and a faint whistle.
std::vector<double> missile(const Mobile& m, synth::Noise& noise) {
  synth::OnePole band_top(600.0);
  synth::OnePole band_top2(600.0);
  synth::OnePole band_bottom(300.0);
  double whistle = 0.0;
  return render(0.75 * m.color, 0.003, 0.12, [&](double t) {
    const double top = (600.0 + 2400.0 * std::min(1.0, t / 0.4)) * m.color;
    // Two low-passes in series fall off twice as steeply as one, so both cutoffs must move
    // together.
    band_top.set_cutoff(top);
    band_top2.set_cutoff(top);
    whistle += (700.0 + 400.0 * std::min(1.0, t / 0.5)) * m.pitch / synth::RATE;
    // Both branches give 1 at 0.04 s, so the swell turns from rise to decay without a jump.
    const double swell = t < 0.04 ? t / 0.04 : std::exp(-(t - 0.04) / 0.3);
    const double rush = 1.5 * band_bottom.high(band_top2.low(band_top.low(noise.next())));
    return 0.6 * synth::sine(90.0 * m.pitch * t) * std::exp(-t / 0.05) + 1.6 * rush * swell +
           0.15 * synth::sine(whistle) * swell;
  });
}

// A flickering buzz with sparks of bright noise.
std::vector<double> electric(const Mobile& m, synth::Noise& noise) {
  synth::OnePole flicker(60.0);
  synth::OnePole spark(3000.0);
  synth::OnePole spark_envelope(250.0);  // each spark swells in over a millisecond
  double level = 0.0;
  // A segment number that no time here reaches, so the first sample rolls a level instead of
  // keeping 0.
  size_t segment = SIZE_MAX;
  double spark_at = 0.0;
  return render(0.5 * m.color, 0.002, 0.06, [&](double t) {
    const auto now = static_cast<size_t>(t / 0.01);
    if (now != segment) {
      segment = now;
      // Maps noise of -1..1 onto levels of 0.3..1.0, rolled anew every 10 ms. The next draw passes
      // 0.4 about three times in ten and restarts the spark; as spark_at begins at 0, the sound
      // also opens with one.
      level = 0.3 + 0.35 * (noise.next() + 1.0);
      if (noise.next() > 0.4) spark_at = t;
    }
    const double hz = 110.0 * m.pitch;
    // Odd harmonics at 1/n of the level are the first terms of a square wave, which gives the
    // buzz.
    const double buzz = synth::sine(hz * t) + synth::sine(3.0 * hz * t) / 3.0 + synth::sine(5.0 * hz * t) / 5.0 +
                        synth::sine(7.0 * hz * t) / 7.0;
    const double zap = spark.high(noise.next()) * spark_envelope.low(std::exp(-(t - spark_at) / 0.01));
    // The 60 Hz filter rounds off the steps of the level, which would click if applied directly.
    return (0.7 * buzz * flicker.low(level) + 0.8 * zap) * std::exp(-t / 0.2);
  });
}

// Glassy inharmonic partials struck twice and a chip of ice.
std::vector<double> ice(const Mobile& m, synth::Noise& noise) {
  static constexpr double RATIOS[] = {1.0, 2.76, 5.40, 8.93};
  static constexpr double LEVELS[] = {1.0, 0.6, 0.4, 0.25};
  static constexpr double DECAYS[] = {0.25, 0.15, 0.09, 0.05};
  synth::OnePole chip(5000.0);
  const auto strike = [&](double t, double base) {
    // The second strike is passed t - 0.04, so its time is negative at first and it has to stay
    // silent until then.
    if (t <= 0.0) return 0.0;
    double v = 0.0;
    for (size_t k = 0; k < 4; ++k) v += LEVELS[k] * synth::sine(base * RATIOS[k] * t) * std::exp(-t / DECAYS[k]);
    return v * synth::rise(t, 0.002);
  };
  const double base = 1200.0 * m.pitch;
  return render(0.6 * m.color, 0.001, 0.08, [&](double t) {
    return 0.5 * strike(t, base) + 0.3 * strike(t - 0.04, 1.5 * base) +
           0.6 * chip.high(noise.next()) * std::exp(-t / 0.012);
  });
}

// A hollow pop out of a tube, with a puff of air.
std::vector<double> mortar(const Mobile& m, synth::Noise& noise) {
  synth::OnePole puff(1200.0 * m.color);
  synth::OnePole puff2(1200.0 * m.color);
  double phase = 0.0;
  return render(0.5 * m.color, 0.001, 0.06, [&](double t) {
    phase += (80.0 + 180.0 * std::exp(-t / 0.02)) * m.pitch / synth::RATE;
    return synth::sine(phase) * std::exp(-t / 0.09) + 0.4 * synth::sine(170.0 * m.pitch * t) * std::exp(-t / 0.15) +
           0.7 * puff2.low(puff.low(noise.next())) * std::exp(-t / 0.05);
  });
}

std::vector<double> fire(const Mobile& m) {
  // A fresh generator per call keeps a sound independent of the order of rendering, and the id in
  // the seed gives mobiles of one family different noise.
  synth::Noise noise(static_cast<uint64_t>(1000 + m.id));
  switch (m.family) {
    case Family::cannon: return cannon(m, noise);
    case Family::laser: return laser(m, noise);
    case Family::missile: return missile(m, noise);
    case Family::electric: return electric(m, noise);
    case Family::ice: return ice(m, noise);
    case Family::mortar: return mortar(m, noise);
  }
  return {};
}

// A crack, a roar of noise that darkens as it fades, a sub rumble; bigger blasts last longer,
// sit lower and throw a second boom of debris.
std::vector<double> blast(Size size) {
  static constexpr double LENGTH[] = {0.6, 0.9, 1.3, 1.8};
  static constexpr double RUMBLE_HZ[] = {70.0, 55.0, 45.0, 38.0};
  static constexpr double BRIGHT_HZ[] = {5000.0, 4200.0, 3500.0, 3000.0};
  static constexpr double DARK_HZ[] = {600.0, 450.0, 350.0, 300.0};
  static constexpr double DECAY[] = {0.12, 0.2, 0.32, 0.48};
  const auto s = static_cast<size_t>(size);
  synth::Noise noise(static_cast<uint64_t>(2000 + s));
  // Two poles, so the roar darkens audibly instead of leaving a hiss above its cutoff.
  synth::OnePole roar(BRIGHT_HZ[s]);
  synth::OnePole roar2(BRIGHT_HZ[s]);
  synth::OnePole crack(3000.0);
  synth::OnePole rumble(150.0);
  double phase = 0.0;
  return render(LENGTH[s], 0.001, 0.15 * LENGTH[s], [&](double t) {
    // The cutoff slides from bright to dark a little faster than the roar fades. A small blast
    // starts at 5000 Hz, is near 2219 Hz after 0.072 s and approaches 600 Hz.
    const double cutoff = DARK_HZ[s] + (BRIGHT_HZ[s] - DARK_HZ[s]) * std::exp(-t / (0.6 * DECAY[s]));
    roar.set_cutoff(cutoff);
    roar2.set_cutoff(cutoff);
    phase += (RUMBLE_HZ[s] + 60.0 * std::exp(-t / 0.05)) / synth::RATE;
    const double n = noise.next();
    double v = 1.3 * roar2.low(roar.low(n)) * std::exp(-t / DECAY[s]) + 0.6 * crack.high(n) * std::exp(-t / 0.01) +
               0.8 * synth::sine(phase) * std::exp(-t / (1.2 * DECAY[s]));
    if (size >= LARGE) v += 1.5 * rumble.low(n) * std::exp(-t / (1.5 * DECAY[s]));
    if (size == HUGE_BLAST) {
      // Time since the second boom, negative for the first 80 ms: rise() holds the boom at 0
      // there, and max() keeps the exponential from growing above 1.
      const double u = t - 0.08;
      v += 0.5 * synth::rise(u, 0.01) * synth::sine(0.8 * RUMBLE_HZ[s] * u) * std::exp(-std::max(u, 0.0) / 0.25);
    }
    return v;
  });
}

// The buffer is taken by value because master() changes it in place. The sums built above may
// exceed 1, since master() rescales them before to_pcm() clamps.
bool write_mono(const forge::Context& context, const std::string& path, std::vector<double> mono, double peak) {
  synth::master(mono, peak);
  return context.write_bytes(path, audio_file::wav({synth::to_pcm(mono), 1, synth::RATE}));
}

}  // namespace

std::string fire_path(int64_t vehicle) {
  const Mobile* m = mobile(vehicle);
  return m ? std::string(FOLDER) + "fire_" + m->kind + ".wav" : "";
}

std::string blast_path(int64_t vehicle, int64_t weapon) {
  const Mobile* m = mobile(vehicle);
  // The range is checked before the cast below, which would turn a negative weapon into a huge
  // index. Vehicle 3 with weapon 1 selects HUGE_BLAST and so blast_huge.wav.
  if (!m || weapon < 0 || weapon > 2) return "";
  return std::string(FOLDER) + "blast_" + SIZE_NAMES[m->blasts[static_cast<size_t>(weapon)]] + ".wav";
}

bool write(const forge::Context& context) {
  bool ok = true;
  // The write stands before "&& ok" so that one failure does not skip the remaining files, yet
  // still makes the result false.
  for (const Mobile& m : MOBILES) ok = write_mono(context, fire_path(m.id), fire(m), FIRE_PEAK_DBFS) && ok;
  for (const Size size : {SMALL, MEDIUM, LARGE, HUGE_BLAST}) {
    const std::string path = std::string(FOLDER) + "blast_" + SIZE_NAMES[size] + ".wav";
    ok = write_mono(context, path, blast(size), BLAST_PEAK_DBFS) && ok;
  }
  return ok;
}

}  // namespace shot_sounds
