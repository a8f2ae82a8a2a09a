// What the first install of the game's sound table costs while the stand-in clips are
// generated: every row's clip made from its path, as the home screen does on its first frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/placeholder.h"

namespace {

void BM_PlaceholderClip(benchmark::State& state, engine::ClipKind kind) {
    int n = 0;
    for (auto _ : state) {
        auto clip = engine::PlaceholderClip("sound/Effect/row_" + std::to_string(n++ % 97), kind);
        benchmark::DoNotOptimize(clip.samples.data());
    }
}
BENCHMARK_CAPTURE(BM_PlaceholderClip, Effect, engine::ClipKind::Effect)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlaceholderClip, Ui, engine::ClipKind::Ui)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlaceholderClip, Narration, engine::ClipKind::Narration)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlaceholderClip, Music, engine::ClipKind::Music)->Unit(benchmark::kMillisecond);

}  // namespace
