#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/client_audio.hpp"
#include "app/sound_voice.hpp"
#include "engine/scene/node.hpp"
#include "engine/core/rng.hpp"

namespace engine {
class Audio;
}

// Plays every sound of the program: short effects on five voices taken in turn, and one music
// track at a time, asked for by the screens. Effects without a sound of their own fall back to
// four sounds synthesized at start-up. Music plays while a track is requested, the music gain
// is above 0, and the program is neither muted nor suspended; a track that ends starts again.
// Main thread only; end-of-track notices come through the voices (Audio::poll in the program).
class Sound final : public engine::Node {
 public:
  static constexpr double BASE_DB = -19.0;     // level of full volume
  static constexpr double SILENT_DB = -119.0;  // level of gain 0
  static constexpr size_t EFFECT_VOICES = 5;
  static constexpr int SYNTH_RATE = 22050;
  static constexpr std::string_view LOBBY_MUSIC = "channel";
  static constexpr std::string_view ROOM_MUSIC = "ready";
  static constexpr std::array<std::string_view, 6> BATTLE_MUSIC{"stage1", "stage2", "stage3",
                                                                "stage4", "stage5", "stage6"};
  // The sibling folder's tracks standing in for "stage1" to "stage6", in that order.
  static constexpr std::array<std::string_view, 6> LEGACY_MUSIC{"ThemeBeta-1", "ThemeBeta-2", "ThemeS1-1",
                                                                "ThemeS1-2",   "ThemeS1-3",   "ThemeS1-4"};
  static constexpr std::string_view LEGACY_MUSIC_FOLDER = "assets/quorvelle/music/";
  // Effect kinds with a synthesized sound; "clock" has none.
  static constexpr std::array<std::string_view, 4> SYNTHESIZED{"fire", "explosion", "turn", "result"};

  using SoundRef = client_audio::SoundRef;
  using VoiceFactory = std::function<std::unique_ptr<SoundVoice>()>;
  // Where converted sounds come from: `client_audio` in the program.
  struct Library {
    std::function<SoundRef(std::string_view entry)> native;
    std::function<SoundRef(std::string_view entry, std::string_view fallback)> preferred;
  };

  static Library client_library();
  // Voices on the engine's mixer; the Audio must outlive the node's voices or they go silent.
  static VoiceFactory mixer_voices(engine::Audio& audio);

  explicit Sound(VoiceFactory voices, Library library = client_library());
  ~Sound() override;

  // Start-up: voices (made once), volumes 1 and 0.5, the music generator seeded from the
  // clock, the synthesized effects.
  void enter_tree() override;
  // Stops every voice and drops every sound, the synthesized ones too.
  void exit_tree() override;

  // Linear gains, clamped to 0..1. Gain 0 of the effects stops every effect voice.
  void set_volume(double value);
  void set_music_volume(double value);
  double volume() const { return volume_; }
  double music_volume() const { return music_volume_; }

  // Another track than the current request releases the playing one; the same track only
  // re-evaluates, so a playing track goes on.
  void request_music(std::string_view track);
  void stop_music() { request_music(""); }
  // "stage" + stage % 11 when that track has a sound, else a battle track drawn at random.
  std::string battle_music(int64_t client_stage);

  // Plays `sound`, or the synthesized sound of `kind` when none is given, on the next voice,
  // cutting what it played. Silent while suspended or muted, at effects gain 0, or without any
  // sound for the kind.
  void play(std::string_view kind, SoundRef sound = nullptr, double pitch = 1.0);
  // The converted turn signal ("turn2.xes" for the player, "turn.xes" for the computer).
  void play_turn(bool local_player);

  // While suspended every effect voice is stopped and the music released; on resume the
  // requested track starts from its beginning.
  void set_suspended(bool value);
  bool suspended() const { return suspended_; }
  void set_muted(bool value);
  bool muted() const { return muted_; }

  const std::string& music_request() const { return music_request_; }
  const std::string& music_track() const { return music_track_; }
  size_t next_player() const { return next_player_; }
  engine::Rng& music_rng() { return music_rng_; }

  // -19 + 20 log10(gain) above 0, else -119.
  static double level_db(double gain);
  // The synthesized effect of a kind as mono 16-bit samples at 22050 Hz; empty for other kinds.
  static std::vector<int16_t> synthesize(std::string_view kind);

 private:
  bool music_audible() const;
  void reevaluate_music();
  void start_track();
  void release_music();
  SoundRef track_sound(std::string_view track) const;
  void stop_effects();

  VoiceFactory make_voice_;
  Library library_;
  std::vector<std::unique_ptr<SoundVoice>> players_;
  size_t next_player_ = 0;
  std::map<std::string, SoundRef, std::less<>> streams_;
  double volume_ = 1.0;
  std::unique_ptr<SoundVoice> music_;
  SoundRef music_sound_;
  double music_volume_ = 0.5;
  std::string music_request_;
  std::string music_track_;
  engine::Rng music_rng_;
  bool muted_ = false;
  bool suspended_ = false;
};
