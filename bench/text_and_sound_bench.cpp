// Text is measured for every label layout and rendered whenever a string first appears; effects
// are resampled the first time a sound plays at a new pitch. Run by hand.
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/audio_stream.hpp"
#include "engine/render/fonts.hpp"

namespace {

const std::string LABEL = "Atraso 42 · Davidi Town A";

void BM_FontWidth(benchmark::State& state) {
  auto font = engine::Font::find("Noto Sans", 500, 18);
  for (auto _ : state) benchmark::DoNotOptimize(font->width(LABEL));
}
BENCHMARK(BM_FontWidth);

// A string never seen before: rasterized, converted and stored (evicting the oldest).
void BM_FontRenderNew(benchmark::State& state) {
  auto font = engine::Font::find("Noto Sans", 800, 18);
  const int outline = static_cast<int>(state.range(0));
  uint64_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(font->render(LABEL + std::to_string(n++), outline));
}
BENCHMARK(BM_FontRenderNew)->Arg(0)->Arg(4);

void BM_FontRenderCached(benchmark::State& state) {
  auto font = engine::Font::find("Noto Sans", 800, 18);
  font->render(LABEL, 4);
  for (auto _ : state) benchmark::DoNotOptimize(font->render(LABEL, 4));
}
BENCHMARK(BM_FontRenderCached);

// A 0.5 s effect at 22050 Hz mono to the 44100 Hz stereo device at a shot's pitch.
void BM_ResampleEffect(benchmark::State& state) {
  std::vector<int16_t> samples(11025);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(9000 * std::sin(0.05 * i));
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::AudioStream::resample(samples, 1, 22050, 2, 44100, 1.25));
  }
}
BENCHMARK(BM_ResampleEffect);

}  // namespace
