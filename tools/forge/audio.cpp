// The audio package: the music loops and the converted client sounds under kvd/audio with
// their verified catalog, the battle loops again as MP3 in the sibling music folder (the
// fallback when the catalog is refused), and the mobiles' shot sounds.
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/client_audio_source.hpp"
#include "audio_file.hpp"
#include "engine/core/sha256.hpp"
#include "family.hpp"
#include "music.hpp"
#include "shot_sounds.hpp"
#include "synth.hpp"
#include "workers.hpp"

namespace forge::audio_family {

namespace {

constexpr std::string_view AUDIO_FOLDER = "kvd/audio/";
constexpr std::string_view PACKAGE_ROOT = "assets/";
constexpr double EFFECT_PEAK_DBFS = -1.5;
// The catalog's loops peak at -1.5 dBFS; their MP3 copies are encoded 1 dB lower, leaving
// room for the encoder's overshoot under -1 dBFS.
constexpr double MP3_HEADROOM_DB = -1.0;
constexpr int MP3_KILOBITS = 96;

struct Legacy {
  const char* stage;
  const char* file;
};
// The sibling folder's names of the six battle loops.
constexpr std::array<Legacy, 6> LEGACY_MUSIC{{{"stage1", "ThemeBeta-1"},
                                              {"stage2", "ThemeBeta-2"},
                                              {"stage3", "ThemeS1-1"},
                                              {"stage4", "ThemeS1-2"},
                                              {"stage5", "ThemeS1-3"},
                                              {"stage6", "ThemeS1-4"}}};

// A struck bell: a fundamental with quickly fading upper partials.
double bell(double t, double hz, double decay) {
  if (t <= 0.0) return 0.0;
  return synth::rise(t, 0.003) * (synth::sine(hz * t) + 0.35 * synth::sine(2.0 * hz * t) * std::exp(-t / 0.1) +
          0.12 * synth::sine(3.01 * hz * t) * std::exp(-t / 0.06)) *
         std::exp(-t / decay);
}

struct Strike {
  double at;
  double hz;
  double pan;
  double level;
};

synth::Stereo bells(double seconds, const std::vector<Strike>& strikes, double decay) {
  synth::Stereo out(synth::frames(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = synth::seconds(i);
    const double g = synth::gate(t, seconds, 0.002, 0.1);
    for (const Strike& s : strikes) out.add(i, s.level * bell(t - s.at, s.hz, decay) * g, s.pan);
  }
  return out;
}

// The computer's turn: a calm falling fifth.
synth::Stereo computer_turn() {
  return bells(0.75, {{0.0, 783.99, -0.2, 0.8}, {0.14, 587.33, 0.2, 0.8}}, 0.28);
}

// The player's turn: a bright rising major arpeggio that sparkles an octave up.
synth::Stereo player_turn() {
  return bells(0.85,
               {{0.0, 1046.5, -0.4, 0.6}, {0.07, 1318.5, 0.0, 0.6}, {0.14, 1568.0, 0.4, 0.7},
                {0.21, 2093.0, 0.0, 0.3}},
               0.22);
}

// A jewel shattering: a sharp crack, a pop, and a spray of glassy shards across the field.
synth::Stereo jewel_shatter() {
  constexpr double seconds = 0.9;
  synth::Noise noise(31);
  std::vector<Strike> shards;
  constexpr int SHARDS = 14;
  for (int i = 0; i < SHARDS; ++i) {
    const double spread = static_cast<double>(i) / (SHARDS - 1);
    const double at = 0.012 + 0.28 * std::pow(spread, 1.6) + 0.01 * noise.next();
    const double hz = 2500.0 + 2000.0 * (noise.next() + 1.0);
    shards.push_back({at, hz, noise.next(), 0.32 * (1.0 - 0.5 * spread)});
  }
  synth::OnePole crack(4000.0);
  synth::Stereo out(synth::frames(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = synth::seconds(i);
    const double g = synth::gate(t, seconds, 0.001, 0.15);
    const double burst = crack.high(noise.next()) * std::exp(-t / 0.02) + 0.6 * synth::sine(300.0 * t) * std::exp(-t / 0.03);
    out.add(i, burst * g, 0.0);
    for (const Strike& s : shards) {
      const double u = t - s.at;
      if (u < 0.0) continue;
      const double shard = synth::sine(s.hz * u) + 0.5 * synth::sine(2.3 * s.hz * u) * std::exp(-u / 0.03) +
                           0.3 * synth::sine(3.9 * s.hz * u) * std::exp(-u / 0.02);
      out.add(i, s.level * shard * synth::rise(u, 0.002) * std::exp(-u / 0.09) * g, s.pan);
    }
  }
  return out;
}

class CatalogWriter {
 public:
  explicit CatalogWriter(const forge::Context& context) : context_(context) {}

  // Writes the samples as a WAV under the audio folder and records them for `entry`.
  bool add(const std::string& entry, const std::string& file, const audio_file::Pcm& pcm) {
    const std::string relative = std::string(AUDIO_FOLDER) + file;
    if (!context_.write_bytes(relative, audio_file::wav(pcm))) return false;
    records_.push_back({{"entry", entry},
                        {"resource", std::string(PACKAGE_ROOT) + relative},
                        {"encoding", "pcm_s16le"},
                        {"pcm_sha256", engine::sha256::of_bytes(audio_file::sample_bytes(pcm))}});
    return true;
  }

  bool finish() const {
    return context_.write_json(std::string(AUDIO_FOLDER) + "catalog.json",
                               {{"schema", 1},
                                {"source_sha256", std::string(client_audio::SOURCE_SHA256)},
                                {"records", records_}});
  }

 private:
  const forge::Context& context_;
  nlohmann::json records_ = nlohmann::json::array();
};

audio_file::Pcm stereo_pcm(const synth::Stereo& stereo, double gain = 1.0) {
  return {synth::to_pcm(stereo, gain), 2, synth::RATE};
}

const char* legacy_file(const std::string& track) {
  for (const Legacy& legacy : LEGACY_MUSIC) {
    if (track == legacy.stage) return legacy.file;
  }
  return nullptr;
}

bool write_music(const forge::Context& context, CatalogWriter& catalog) {
  bool ok = true;
  const auto& tracks = music::tracks();
  std::vector<std::optional<synth::Stereo>> mixes(tracks.size());
  forge::on_workers(tracks.size(), [&](size_t i) { mixes[i] = music::render(tracks[i]); });
  for (size_t i = 0; i < tracks.size(); ++i) {
    const music::Track& track = tracks[i];
    const synth::Stereo& mix = *mixes[i];
    ok = catalog.add(track.name + ".mp3", track.name + ".wav", stereo_pcm(mix)) && ok;
    const char* legacy = legacy_file(track.name);
    if (legacy == nullptr) continue;
    const auto mp3 = audio_file::mp3(stereo_pcm(mix, std::pow(10.0, MP3_HEADROOM_DB / 20.0)), MP3_KILOBITS);
    ok = mp3 && context.write_bytes(std::string("quorvelle/music/") + legacy + ".mp3", *mp3) && ok;
  }
  return ok;
}

bool write_effect(CatalogWriter& catalog, const std::string& entry, const std::string& file, synth::Stereo sound) {
  synth::master(sound, EFFECT_PEAK_DBFS);
  return catalog.add(entry, file, stereo_pcm(sound));
}

bool write_audio(const forge::Context& context) {
  CatalogWriter catalog(context);
  bool ok = write_music(context, catalog);
  ok = write_effect(catalog, "turn.xes", "turn.wav", computer_turn()) && ok;
  ok = write_effect(catalog, "turn2.xes", "turn2.wav", player_turn()) && ok;
  ok = write_effect(catalog, "jblast.xes", "jblast.wav", jewel_shatter()) && ok;
  ok = catalog.finish() && ok;
  return shot_sounds::write(context) && ok;
}

}  // namespace

FORGE_FAMILY("audio", write_audio);

}  // namespace forge::audio_family
