// Rendering the scores: each track is rendered once per run, on the
// catalogue's start-up thread or at its first play.
#include "assets/sound/SoundCatalogue.h"

#include <benchmark/benchmark.h>

namespace {

void renderEntries(benchmark::State& state, bool music) {
    for (auto _ : state)
        for (const auto& e : dv::SoundCatalogue::all())
            if (e.music == music)
                benchmark::DoNotOptimize(dv::SoundCatalogue::render(e.type->name(), e.score));
}

void BM_RenderAllTracks(benchmark::State& state) {
    renderEntries(state, true);
}
void BM_RenderAllEffects(benchmark::State& state) {
    renderEntries(state, false);
}

void BM_RenderMenuTheme(benchmark::State& state) {
    const auto* type = dv::SoundCatalogue::find("dv.MenuTheme");
    std::string_view score;
    for (const auto& e : dv::SoundCatalogue::all())
        if (e.type == type) score = e.score;
    for (auto _ : state)
        benchmark::DoNotOptimize(dv::SoundCatalogue::render(type->name(), score));
}

} // namespace

BENCHMARK(BM_RenderAllTracks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMenuTheme)->Unit(benchmark::kMillisecond);
