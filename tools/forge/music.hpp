#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "synth.hpp"

// The music loops: chord progressions played by a pad, a bass, an arpeggio and drums on a steady
// grid of sixteen steps per bar. A loop lasts whole bars and every note, echo and drum releases
// before the loop's last frame, so a loop starts and ends in silence and repeats without a click.
namespace music {

enum class Mood { calm, battle };

struct Chord {
  int root;                // semitones above the key's tonic: the bass note
  std::vector<int> tones;  // semitones above the tonic, voiced into each part's register
};

// A stretch of bars sharing its patterns, one character per sixteenth:
// drums 'x' (hit), 'o' (soft hit), '.' (rest); bass 'r' root, 'o' octave, 'f' fifth above,
// 'l' fifth below; arpeggio '0'-'9' (chord tones upward); '-' holds the note before.
struct Section {
  int bars = 4;
  std::string kick, snare, hat, open_hat, shaker, bass, arp;
  std::string fill_snare;  // the snare of the section's last bar, when given
};

struct Track {
  std::string name;
  Mood mood = Mood::battle;
  double bpm = 120.0;
  int tonic = 57;  // MIDI note of the key's tonic
  std::vector<Chord> progression;  // one chord per bar, cycling
  std::vector<Section> sections;
  int pad_low = 55;  // lowest MIDI note of each part's one-octave register
  int bass_low = 33;
  int arp_low = 64;
  uint64_t seed = 1;
};

// "channel" and "ready" (calm), then "stage1" to "stage6" (battle).
const std::vector<Track>& tracks();

int bar_count(const Track& track);
size_t frame_count(const Track& track);
synth::Stereo render(const Track& track);

}  // namespace music
