/*
 * Renders each track's step patterns and chords into one stereo buffer by adding up synthesised
 * voices, and holds the table of tracks. Renderer walks the bars in order, turns pattern
 * characters into notes and hits, and adds their samples to a shared mix, while the arpeggio goes
 * to a bus of its own so it can be echoed afterwards. Folding that bus into the mix and then
 * mastering must come last, in that order. Times are worked out from the absolute step number, and
 * lengths are cut to what is left of the loop.
 */
#include "music.hpp"

#include <algorithm>
#include <cmath>

namespace music {

namespace {

using synth::Stereo;

// A bar is four beats of four steps; step_frames_ divides a beat by 4, so the two must change
// together.
constexpr int STEPS_PER_BAR = 16;
constexpr double PEAK_DBFS = -1.5;

// Linear gains, one per voice, multiplied into each sample. The two tables below fill the fields
// by position, so their order matters.
struct Levels {
  double kick, snare, hat, open_hat, shaker, bass, pad, arp;
};
constexpr Levels BATTLE_LEVELS{0.85, 0.40, 0.22, 0.16, 0.10, 0.32, 0.045, 0.16};
constexpr Levels CALM_LEVELS{0.30, 0.20, 0.08, 0.06, 0.07, 0.30, 0.06, 0.17};

// Calm loops echo their arpeggio: a dotted eighth, ping-pong, fading.
constexpr int ECHO_STEPS = 3;
// With the feedback below, the repeats sound at 0.32, about 0.10 and about 0.03 of the dry level.
constexpr int ECHO_REPEATS = 3;
constexpr double ECHO_FEEDBACK = 0.32;

// Rests, holds and unknown characters give 0.0, which play_bar's conditions treat as no hit.
double velocity(char c) { return c == 'x' ? 1.0 : c == 'o' ? 0.55 : 0.0; }

// Reading past the end gives a rest, so an empty string silences a part and a short one is padded.
// The step must not be negative.
char step_of(const std::string& pattern, int step) {
  return step < static_cast<int>(pattern.size()) ? pattern[static_cast<size_t>(step)] : '.';
}

// Steps a note lasts: itself and the holds after it, within the bar.
int held_steps(const std::string& pattern, int step) {
  // For "r-------f-------" at step 0, end climbs to 8 and stops at the 'f', giving 8 steps. A hold
  // never reaches into the next bar, whose pattern is read afresh.
  int end = step + 1;
  while (end < STEPS_PER_BAR && step_of(pattern, end) == '-') ++end;
  return end - step;
}

// Moves a note by whole octaves into low..low+11. The second remainder is needed because % keeps a
// negative sign: note 53 with low 57 gives -4, then 8, so 65.
int in_register(int note, int low) { return low + (((note - low) % 12) + 12) % 12; }

// Sorting after the fold is what makes arpeggio digits climb, since folding can reorder the tones:
// {0, 4, 7, 11} on tonic 53 with low 57 becomes 57, 60, 64, 65. Tones that land on the same note
// are kept once.
std::vector<int> voiced(const std::vector<int>& tones, int tonic, int low) {
  std::vector<int> notes;
  for (const int tone : tones) notes.push_back(in_register(tonic + tone, low));
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

// Renders one track once: the buffers and the noise generator carry state from bar to bar, and
// run() gives the mix away.
class Renderer {
 public:
  // Members are initialised in the order they are declared, so calm_ must stay before levels_, and
  // total_ before the two buffers sized from it.
  explicit Renderer(const Track& track)
      : track_(track),
        calm_(track.mood == Mood::calm),
        levels_(calm_ ? CALM_LEVELS : BATTLE_LEVELS),
        step_frames_(synth::RATE * 60.0 / track.bpm / 4.0),
        total_(frame_count(track)),
        mix_(total_),
        arp_bus_(total_),
        noise_(track.seed) {}

  Stereo run() {
    // Counts bars across sections, so the chord cycle carries on through a section change instead
    // of restarting.
    int bar = 0;
    for (const Section& section : track_.sections) {
      for (int i = 0; i < section.bars; ++i, ++bar) {
        // In "channel" the last section starts at bar 7, and 7 % 4 picks the fourth chord. The
        // progression must not be empty.
        const Chord& chord = track_.progression[static_cast<size_t>(bar) % track_.progression.size()];
        const bool last_of_section = i == section.bars - 1;
        play_bar(section, chord, bar, last_of_section);
      }
    }
    // Must come before mastering, since until now the arpeggio is absent from mix_.
    finish_arp();
    synth::master(mix_, PEAK_DBFS);
    return std::move(mix_);
  }

 private:
  // Rounds from the start of the loop rather than adding up rounded steps, so the rounding error
  // stays within about half a frame and does not build up over the bars.
  size_t step_frame(int bar, int step) const {
    return static_cast<size_t>(std::llround((bar * STEPS_PER_BAR + step) * step_frames_));
  }
  double step_seconds() const { return step_frames_ / synth::RATE; }
  // A note's length cut so it ends with the loop.
  double fit(size_t start, double length) const {
    // The first test also keeps the unsigned subtraction from wrapping. At 120 bpm an open hat on
    // the loop's last step is cut from 0.35 to about 0.125 seconds.
    return start >= total_ ? 0.0 : std::min(length, synth::seconds(total_ - start));
  }

  void play_bar(const Section& section, const Chord& chord, int bar, bool last_of_section) {
    pad(chord, bar);
    // In a section of one bar that bar is also the last, so a fill would replace its snare pattern
    // entirely.
    const std::string& snare_pattern =
        last_of_section && !section.fill_snare.empty() ? section.fill_snare : section.snare;
    // The drums draw from one noise generator in the order they are called here, so reordering
    // these lines changes the rendered samples.
    for (int step = 0; step < STEPS_PER_BAR; ++step) {
      const size_t at = step_frame(bar, step);
      if (const double v = velocity(step_of(section.kick, step))) kick(at, v);
      if (const double v = velocity(step_of(snare_pattern, step))) snare(at, v);
      // Closed and open hats share one voice; the arguments are decay time, total length and
      // level.
      if (const double v = velocity(step_of(section.hat, step))) hat(at, v, 0.022, 0.09, levels_.hat);
      if (const double v = velocity(step_of(section.open_hat, step))) hat(at, v, 0.12, 0.35, levels_.open_hat);
      if (const double v = velocity(step_of(section.shaker, step))) shaker(at, v);
      bass_step(section.bass, chord, bar, step);
      arp_step(section.arp, chord, bar, step);
    }
  }

  // --- pitched parts ---

  void pad(const Chord& chord, int bar) {
    const size_t start = step_frame(bar, 0);
    const double attack = calm_ ? 0.8 : 0.12;
    const double release = calm_ ? 1.0 : 0.3;
    // Needs the whole track's bar count; play_bar's last_of_section is also true at the end of
    // earlier sections.
    const bool last_bar = bar == bar_count(track_) - 1;
    // Each chord's release overlaps the next chord's attack; the loop's last chord ends with it.
    const double length = fit(start, STEPS_PER_BAR * step_seconds() + (last_bar ? 0.0 : release));
    // Weights of the first four harmonics, which add up to 1.61 before the pad level is applied.
    static constexpr double HARMONICS[] = {1.0, 0.35, 0.18, 0.08};
    for (const int note : voiced(chord.tones, track_.tonic, track_.pad_low)) {
      // Each note sounds twice, 0.16 semitones apart and panned to opposite sides. Near 220 Hz the
      // two differ by about 2 Hz, which gives a slow shimmer.
      for (const double detune : {-0.08, 0.08}) {
        const double hz = synth::midi_hz(note + detune);
        const double pan = detune < 0 ? -0.55 : 0.55;
        const size_t n = synth::frames(length);
        for (size_t i = 0; i < n; ++i) {
          const double t = synth::seconds(i);
          double v = 0.0;
          // synth::sine is given its phase in cycles, not radians, so frequency times seconds is
          // enough.
          for (size_t k = 0; k < 4; ++k) v += HARMONICS[k] * synth::sine(hz * static_cast<double>(k + 1) * t);
          mix_.add(start + i, v * levels_.pad * synth::gate(t, length, attack, release), pan);
        }
      }
    }
  }

  void bass_step(const std::string& pattern, const Chord& chord, int bar, int step) {
    const char c = step_of(pattern, step);
    int offset = 0;
    // Rests and holds return without a sound; a hold has already been counted in the length of the
    // note before it.
    switch (c) {
      case 'r': offset = 0; break;
      case 'o': offset = 12; break;
      case 'f': offset = 7; break;
      case 'l': offset = -5; break;
      default: return;
    }
    // The offset is added after the fold, so 'o' and 'f' can rise above the register and 'l' can
    // drop below it. With tonic 53, root 9 and low 29 the root is 38, and 'f' plays 45.
    const int note = in_register(track_.tonic + chord.root, track_.bass_low) + offset;
    const size_t start = step_frame(bar, step);
    // The 0.92 leaves a small gap before the next note, so repeated notes stay apart: one step at
    // 120 bpm sounds for 0.115 of its 0.125 seconds.
    const double length = fit(start, held_steps(pattern, step) * step_seconds() * 0.92);
    bass(start, length, synth::midi_hz(note));
  }

  void bass(size_t start, double length, double hz) {
    const size_t n = synth::frames(length);
    for (size_t i = 0; i < n; ++i) {
      const double t = synth::seconds(i);
      double v = 0.0;
      if (calm_) {
        v = synth::sine(hz * t) + 0.15 * synth::sine(2.0 * hz * t);
        v *= (0.8 + 0.2 * std::exp(-t / 0.4)) * synth::gate(t, length, 0.02, 0.08);
      } else {
        // A plucked saw: bright at the attack, darker as it sounds.
        const double darkening = 0.25 + 0.9 * (1.0 - std::exp(-t / 0.12));
        // The fundamental keeps weight 1 while the upper harmonics shrink as darkening grows from
        // 0.25 towards 1.15: the second falls from about 0.39 to about 0.16.
        for (int k = 1; k <= 7; ++k) v += std::exp(-(k - 1) * darkening) / k * synth::sine(hz * k * t);
        v *= (0.7 + 0.3 * std::exp(-t / 0.15)) * synth::gate(t, length, 0.004, 0.025);
      }
      mix_.add(start + i, v * levels_.bass, 0.0);
    }
  }

  void arp_step(const std::string& pattern, const Chord& chord, int bar, int step) {
    const char c = step_of(pattern, step);
    // Only digits start a note, which also keeps the index below in 0..9.
    if (c < '0' || c > '9') return;
    const std::vector<int> notes = voiced(chord.tones, track_.tonic, track_.arp_low);
    const auto index = static_cast<size_t>(c - '0');
    // Digits past the chord's notes start over an octave higher: with three notes, '4' is the
    // second note plus 12 and '6' the first plus 24. The chord needs at least one tone.
    const int note = notes[index % notes.size()] + 12 * static_cast<int>(index / notes.size());
    const size_t start = step_frame(bar, step);
    const double ring = calm_ ? 1.6 : 0.45;
    // A note rings for at least this long even when its steps are shorter, so quick arpeggio notes
    // overlap.
    const double length = fit(start, std::max(held_steps(pattern, step) * step_seconds(), ring));
    // The first two steps of a beat go to one side and the last two to the other, so a line in
    // eighths alternates.
    const double pan = step % 4 < 2 ? -0.3 : 0.3;
    arp(start, length, synth::midi_hz(note), pan);
  }

  void arp(size_t start, double length, double hz, double pan) {
    const size_t n = synth::frames(length);
    for (size_t i = 0; i < n; ++i) {
      const double t = synth::seconds(i);
      double v = 0.0;
      if (calm_) {
        // A soft electric piano: a phase-modulated sine whose brightness fades, and a tine.
        const double index = 0.25 * std::exp(-t / 0.25);
        // The modulator runs at the note's own frequency, so it adds harmonics that fade with
        // index; the short partial two octaves up forms the attack.
        v = synth::sine(hz * t + index * synth::sine(hz * t)) + 0.1 * std::exp(-t / 0.05) * synth::sine(4.0 * hz * t);
        v *= std::exp(-t / 0.9) * synth::gate(t, length, 0.003, 0.08);
      } else {
        // The second and third harmonics die within a few hundredths of a second, leaving a nearly
        // pure sine under the slower decay.
        v = synth::sine(hz * t) + 0.45 * std::exp(-t / 0.06) * synth::sine(2.0 * hz * t) +
            0.25 * std::exp(-t / 0.04) * synth::sine(3.0 * hz * t);
        v *= std::exp(-t / 0.16) * synth::gate(t, length, 0.002, 0.03);
      }
      // Goes to the bus, not the mix, so that finish_arp can echo the arpeggio alone.
      arp_bus_.add(start + i, v * levels_.arp, pan);
    }
  }

  void finish_arp() {
    // At 75 bpm a step is 0.2 seconds, so the echo comes 0.6 seconds later.
    const auto delay = static_cast<size_t>(std::llround(ECHO_STEPS * step_frames_));
    for (size_t i = 0; i < total_; ++i) {
      mix_.left[i] += arp_bus_.left[i];
      mix_.right[i] += arp_bus_.right[i];
    }
    // Battle tracks keep the dry arpeggio only.
    if (!calm_) return;
    double gain = 1.0;
    for (int k = 1; k <= ECHO_REPEATS; ++k) {
      gain *= ECHO_FEEDBACK;
      // Odd repeats swap the channels and even ones restore them. Each repeat reads the untouched
      // bus, so echoes do not feed on one another.
      const bool swap = k % 2 == 1;
      // Echoes that would fall past the end are dropped, not wrapped round to the loop's start.
      for (size_t i = 0; i + k * delay < total_; ++i) {
        const size_t j = i + k * delay;
        mix_.left[j] += gain * (swap ? arp_bus_.right[i] : arp_bus_.left[i]);
        mix_.right[j] += gain * (swap ? arp_bus_.left[i] : arp_bus_.right[i]);
      }
    }
  }

  // --- drums ---

  void kick(size_t start, double v) {
    const double length = fit(start, 0.4);
    const double low = calm_ ? 45.0 : 48.0;
    const double sweep = calm_ ? 70.0 : 110.0;
    const double decay = calm_ ? 0.18 : 0.14;
    double phase = 0.0;
    const size_t n = synth::frames(length);
    for (size_t i = 0; i < n; ++i) {
      const double t = synth::seconds(i);
      // The pitch falls during the hit, so the phase is summed frame by frame; frequency times
      // time would give the wrong pitch. In battle it slides from 158 Hz towards 48, passing about
      // 88 after 0.03 seconds.
      phase += (low + sweep * std::exp(-t / 0.03)) / synth::RATE;
      double s = synth::sine(phase) * std::exp(-t / decay);
      // A click of a few milliseconds. Calm kicks skip it and so draw nothing from the noise
      // generator.
      if (!calm_) s += 0.3 * noise_.next() * std::exp(-t / 0.002);
      mix_.add(start + i, s * v * levels_.kick * synth::gate(t, length, 0.001, 0.04), 0.0);
    }
  }

  void snare(size_t start, double v) {
    const double length = fit(start, 0.3);
    // The filters are named for what they remove: taking the high output of one and the low output
    // of the other leaves a band of roughly 1500 to 9000 Hz. They are created per hit, so no
    // filter state carries over from the previous one.
    synth::OnePole low_cut(1500.0);
    synth::OnePole high_cut(9000.0);
    const size_t n = synth::frames(length);
    for (size_t i = 0; i < n; ++i) {
      const double t = synth::seconds(i);
      const double tone = (0.6 * synth::sine(185.0 * t) + 0.4 * synth::sine(330.0 * t)) * std::exp(-t / 0.05);
      const double rattle = high_cut.low(low_cut.high(noise_.next())) * std::exp(-t / 0.11);
      mix_.add(start + i, (0.45 * tone + 0.75 * rattle) * v * levels_.snare * synth::gate(t, length, 0.001, 0.05), 0.1);
    }
  }

  // decay is the time constant and seconds the full length; both callers allow about three or four
  // time constants or less, and the gate closes what remains.
  void hat(size_t start, double v, double decay, double seconds, double level) {
    const double length = fit(start, seconds);
    synth::OnePole filter(7000.0);
    const size_t n = synth::frames(length);
    for (size_t i = 0; i < n; ++i) {
      const double t = synth::seconds(i);
      const double s = filter.high(noise_.next()) * std::exp(-t / decay);
      mix_.add(start + i, s * v * level * synth::gate(t, length, 0.001, 0.02), 0.35);
    }
  }

  void shaker(size_t start, double v) {
    const double length = fit(start, 0.12);
    synth::OnePole low_cut(3500.0);
    synth::OnePole high_cut(8000.0);
    const size_t n = synth::frames(length);
    for (size_t i = 0; i < n; ++i) {
      const double t = synth::seconds(i);
      const double s = high_cut.low(low_cut.high(noise_.next())) * std::exp(-t / 0.05);
      // The 0.012 second attack is much slower than the other drums' 0.001, which softens the
      // onset.
      mix_.add(start + i, s * v * levels_.shaker * synth::gate(t, length, 0.012, 0.03), -0.35);
    }
  }

  // Held by reference, so the track must outlive the renderer.
  const Track& track_;
  bool calm_;
  Levels levels_;
  // Frames per step, kept fractional; rounding happens only when a position is needed.
  double step_frames_;
  size_t total_;
  Stereo mix_;
  Stereo arp_bus_;
  // Seeded from the track, so rendering the same track again repeats the same noise.
  synth::Noise noise_;
};

Chord chord(int root, std::vector<int> tones) { return {root, std::move(tones)}; }

// The strings follow the order of Section's fields. They share one type, so swapping two still
// compiles and merely plays the wrong part.
Section part(int bars, std::string kick, std::string snare, std::string hat, std::string open_hat, std::string shaker,
             std::string bass, std::string arp, std::string fill_snare = "") {
  return {bars, std::move(kick), std::move(snare), std::move(hat), std::move(open_hat), std::move(shaker),
          std::move(bass), std::move(arp), std::move(fill_snare)};
}

// Each track's last four numbers are pad_low, bass_low, arp_low and seed; the empty braces are the
// sections, filled in just after. The section bars of each track add up to a multiple of its four
// chords, so a loop ends on the last chord and restarts on the first.
std::vector<Track> all_tracks() {
  std::vector<Track> all;

  // The lobby: F major, slow seventh chords, an electric piano that echoes, no drums to speak of.
  Track channel{"channel", Mood::calm, 75.0, 53,
                {chord(0, {0, 4, 7, 11}), chord(9, {9, 0, 4, 7}), chord(5, {5, 9, 0, 4}), chord(7, {2, 5, 9, 0})},
                {}, 57, 29, 64, 101};
  // Adds up to 8 bars, two passes through the chords, or 25.6 seconds at 75 bpm.
  channel.sections = {
      part(4, "", "", "", "", "", "r-------f-------", "0-------2---1---"),
      part(3, "x...............", "", "", "", "..o...o...o...o.", "r-------r---f---", "0---1---2---3-1-"),
      part(1, "x...............", "", "", "", "..o...o.........", "r-------f-------", "0---1---2-------"),
  };
  all.push_back(channel);

  // The training room: D major, a little more motion, a soft heartbeat kick.
  Track ready{"ready", Mood::calm, 84.0, 50,
              {chord(0, {0, 4, 7, 11}), chord(4, {4, 7, 11, 2}), chord(5, {5, 9, 0, 4}), chord(7, {7, 0, 2, 5})},
              {}, 57, 31, 66, 102};
  // Chords here have four tones, so the '4' in the third section is the lowest one an octave up.
  ready.sections = {
      part(4, "", "", "", "", "", "r-------r---f---", "0---2---1---3---"),
      part(4, "x.......x.......", "", "", "", "..o...o...o...o.", "r-----r-f-------", "0-2-1-3-2-1-0-2-"),
      part(3, "x.......x.......", "", "", "", "..o...o...o...o.", "r-------r---o---", "4---3---2---1---"),
      part(1, "x.......x.......", "", "", "", "..o...o.........", "r-------f-------", "0---2---1-------"),
  };
  all.push_back(ready);

  // Battle 1: A minor, 120, i-VI-III-VII with a straight eighth-note drive.
  Track stage1{"stage1", Mood::battle, 120.0, 57,
               {chord(0, {0, 3, 7}), chord(8, {8, 0, 3}), chord(3, {3, 7, 10}), chord(10, {10, 2, 5})},
               {}, 57, 33, 67, 201};
  // The first section leaves the arpeggio out. The fill in the last one plays only in bar 16,
  // leading back to the start.
  stage1.sections = {
      part(4, "x.......x.x.....", "....x.......x...", "x.o.x.o.x.o.x.o.", "", "", "r.r.r.r.r.r.r.o.", ""),
      part(8, "x.......x.x.....", "....x.......x...", "x.o.x.o.x.o.x.o.", "", "", "r.r.o.r.r.r.o.r.",
       "0.2.1.3.2.4.3.2."),
      part(4, "x.......x.x...x.", "....x.......x...", "xoxoxoxoxoxoxoxo", "", "", "r.r.o.r.r.r.o.r.",
       "4.3.2.3.4.5.4.2.", "....x.......xoxx"),
  };
  all.push_back(stage1);

  // Battle 2: E minor, 126, four on the floor with off-beat open hats.
  Track stage2{"stage2", Mood::battle, 126.0, 52,
               {chord(0, {0, 3, 7}), chord(8, {8, 0, 3}), chord(10, {10, 2, 5}), chord(7, {7, 10, 2})},
               {}, 55, 28, 64, 202};
  stage2.sections = {
      part(4, "x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "", "", "..r...r...r...r.", ""),
      part(8, "x...x...x...x...", "....x.......x...", "x...x...x...x...", "..x...x...x...x.", "",
       "r.or.ro.r.or.ro.", "0.1.2.0.1.2.0.1."),
      part(4, "x...x...x...x...", "....x.......x...", "xoxoxoxoxoxoxoxo", "..x...x...x...x.", "",
       "r.or.ro.r.or.ro.", "2.3.4.2.3.4.2.3.", "....x.......x.xx"),
  };
  all.push_back(stage2);

  // Battle 3: D minor with its major dominant, 105, a heavy half-time groove.
  Track stage3{"stage3", Mood::battle, 105.0, 50,
               {chord(0, {0, 3, 7}), chord(8, {8, 0, 3}), chord(5, {5, 8, 0}), chord(7, {7, 11, 2})},
               {}, 57, 26, 62, 203};
  stage3.sections = {
      part(4, "x.....x...x.....", "........x.......", "x.x.x.x.x.x.x.x.", "", "", "r-----r-r-----o-", ""),
      part(8, "x.....x...x.....", "........x.......", "xoxoxoxoxoxoxoxo", "", "", "r-----r-r-----o-",
       "0---2---1---3---"),
      part(4, "x.....x...x..x..", "........x.......", "xoxoxoxoxoxoxoxo", "..............x.", "",
       "r-----r-r---o-f-", "4-3-2-3-4-5-4-2-", "........x.....xo"),
  };
  all.push_back(stage3);

  // Battle 4: C minor, 140, a galloping bass under i-VI-VII-V.
  Track stage4{"stage4", Mood::battle, 140.0, 48,
               {chord(0, {0, 3, 7}), chord(8, {8, 0, 3}), chord(10, {10, 2, 5}), chord(7, {7, 11, 2})},
               {}, 55, 36, 67, 204};
  // The '6' in the last section is two octaves above the chord's lowest note, since these chords
  // have three tones.
  stage4.sections = {
      part(4, "x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "", "", "r.rrr.rrr.rrr.rr", ""),
      part(8, "x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "......x.......x.", "",
       "r.rrr.rrr.rrr.rr", "0.1.2.3.2.1.2.3."),
      part(4, "x.....x.x.....x.", "....x.......x...", "xoxoxoxoxoxoxoxo", "......x.......x.", "",
       "r.rro.rrr.rro.rr", "4.3.2.3.4.5.6.5.", "....x.......xxxx"),
  };
  all.push_back(stage4);

  // Battle 5: B minor, 135, syncopated kicks and a shaker over i-VI-iv-V.
  Track stage5{"stage5", Mood::battle, 135.0, 47,
               {chord(0, {0, 3, 7}), chord(8, {8, 0, 3}), chord(5, {5, 8, 0}), chord(7, {7, 11, 2})},
               {}, 54, 35, 66, 205};
  stage5.sections = {
      part(4, "x..x..x...x..x..", "....x.......x...", "x.x.x.x.x.x.x.x.", "", "", "r..r..o...r..f..", ""),
      part(8, "x..x..x...x..x..", "....x.......x...", "x.x.x.x.x.x.x.x.", "", "..o...o...o...o.",
       "r..r..o...r..f..", "0.2.4.2.1.3.5.3."),
      part(4, "x..x..x...x..x..", "....x.......x...", "xoxoxoxoxoxoxoxo", "", "..o...o...o...o.",
       "r..r..o...r..f.o", "3.4.5.4.3.2.1.2.", "....x.......x.oo"),
  };
  all.push_back(stage5);

  // Battle 6: F major, 98, a marching I-vi-IV-V.
  Track stage6{"stage6", Mood::battle, 98.0, 53,
               {chord(0, {0, 4, 7}), chord(9, {9, 0, 4}), chord(5, {5, 9, 0}), chord(7, {7, 11, 2})},
               {}, 55, 29, 65, 206};
  stage6.sections = {
      part(4, "x.......x.......", "....x..o....x.oo", "x.x.x.x.x.x.x.x.", "", "", "r...f...r...o...", ""),
      part(4, "x.......x.......", "....x..o....x.oo", "x.x.x.x.x.x.x.x.", "", "", "r.r.f...r.r.o...",
       "0.1.2.1.0.1.2.3."),
      part(4, "x.......x...x...", "....x..o....x.oo", "xoxoxoxoxoxoxoxo", "", "", "r.r.f.f.r.r.o.o.",
       "2.3.4.3.2.3.4.5.", "....x..o....xxxx"),
  };
  all.push_back(stage6);

  return all;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to it stay valid.
const std::vector<Track>& tracks() {
  static const std::vector<Track> all = all_tracks();
  return all;
}

int bar_count(const Track& track) {
  int bars = 0;
  for (const Section& section : track.sections) bars += section.bars;
  return bars;
}

// The same formula as step_frame, taken at the bar after the last, so the bar grid and the buffer
// length agree. The tempo must not be zero.
size_t frame_count(const Track& track) {
  return static_cast<size_t>(std::llround(bar_count(track) * STEPS_PER_BAR * synth::RATE * 60.0 / track.bpm / 4.0));
}

// A fresh renderer per call, so no mix or noise state passes between renders.
synth::Stereo render(const Track& track) { return Renderer(track).run(); }

}  // namespace music
