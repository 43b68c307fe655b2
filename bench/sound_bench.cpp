// The sound node synthesizes its four fallback effects when it starts; a battle loads and
// verifies its track on the first lookup (later lookups come from the cache). Run by hand from
// the build folder, beside the forged package.
#include <benchmark/benchmark.h>

#include "app/client_audio.hpp"
#include "app/sound.hpp"

namespace {

void BM_SoundStart(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string_view kind : Sound::SYNTHESIZED) {
      auto stream = engine::AudioStream::from_samples(Sound::synthesize(kind), 1, Sound::SYNTH_RATE);
      benchmark::DoNotOptimize(stream);
    }
  }
}
BENCHMARK(BM_SoundStart)->Unit(benchmark::kMillisecond);

// The catalog read, the track's WAV loaded and its samples' digest checked.
void BM_FirstTrackLookup(benchmark::State& state) {
  for (auto _ : state) {
    client_audio::forget();
    auto track = client_audio::native_stream("stage1.mp3");
    if (!track) state.SkipWithError("no verified stage1 in the package");
    benchmark::DoNotOptimize(track);
  }
}
BENCHMARK(BM_FirstTrackLookup)->Unit(benchmark::kMillisecond);

}  // namespace
