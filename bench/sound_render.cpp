// Rendering the scores: an effect is rendered whole once per run; a track has
// one pass over it when first asked for (the stream's making, on the
// catalogue's background thread or at its first play), then its blocks are
// made ahead as it plays (a block is some 0.74 s of sound).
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

std::string_view menuScore() {
    for (const auto& e : dv::SoundCatalogue::all())
        if (e.type->name() == "dv.MenuTheme") return e.score;
    return {};
}

void BM_StreamMenuTheme(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(dv::SoundCatalogue::stream("dv.MenuTheme", menuScore()));
}

// Every block of the menu's track once, as a whole pass of it plays.
void BM_StreamMenuThemeBlocks(benchmark::State& state) {
    const auto data = dv::SoundCatalogue::stream("dv.MenuTheme", menuScore());
    const auto& blocks = *data->blocks;
    std::vector<int16_t> out(blocks.blockSize());
    for (auto _ : state)
        for (size_t k = 0; k * blocks.blockSize() < blocks.length(); ++k) {
            blocks.render(k, out.data());
            benchmark::DoNotOptimize(out.data());
        }
}

} // namespace

BENCHMARK(BM_RenderAllTracks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMenuTheme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamMenuTheme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamMenuThemeBlocks)->Unit(benchmark::kMillisecond);
