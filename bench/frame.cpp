#include "mirel/MrlBootScene.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "platform/Host.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every operator new of this program is counted, so a bench can show what a
// frame allocates. The replacements pair malloc with free themselves; GCC
// sees only the inlined halves and would call them mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace mirel;

// One frame of the boot scene through the headless host: the engine's
// update and draw, then the stage drawn into its frame bitmap.
static void BM_BootSceneFrame(benchmark::State& state) {
    MrlGraphics::resetStatics();
    platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
    {
        platform::HeadlessHost host(480, 320);
        auto game = std::make_shared<MrlGame>(480, 320, [] { return std::make_shared<MrlBootScene>(); });
        host.stage().addChild(game);
        host.step(10);
        long frames = 0;
        const long before = g_allocations.load();
        for (auto _ : state) {
            host.step(1);
            ++frames;
        }
        state.counters["allocs/frame"] = double(g_allocations.load() - before) / double(frames);
        host.stage().removeChild(game);
        game->destroy();
    }
    platform::LocalStore::install(nullptr);
    MrlState::resetStatics();
    MrlGraphics::resetStatics();
}
BENCHMARK(BM_BootSceneFrame)->Unit(benchmark::kMicrosecond);
