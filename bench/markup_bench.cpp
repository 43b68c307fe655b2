// Chat lines and rich texts come from players: markup parsing must stay linear in the text's
// length, also when the text is nothing but unmatched brackets.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/gui/markup.hpp"

namespace {

void BM_UnmatchedBrackets(benchmark::State& state) {
  const std::string text = std::string(static_cast<size_t>(state.range(0)), '[') + "]";
  for (auto _ : state) benchmark::DoNotOptimize(engine::markup::parse(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnmatchedBrackets)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);

void BM_TaggedText(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<size_t>(state.range(0))) text += "[color=#ff8800]hot[/color] plain [lb]x[rb] ";
  for (auto _ : state) benchmark::DoNotOptimize(engine::markup::parse(text));
  state.SetComplexityN(static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TaggedText)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);

}  // namespace
