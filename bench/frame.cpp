#include "Brief.h"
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
#include <ctime>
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

static double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The same scene through the window host on the video driver in use (run
// with SDL_VIDEODRIVER=dummy), in a window of the stage's size and of twice
// it as the program opens it (the argument): the whole loop, with the frame
// handed to the renderer, which scales it to the window. After two
// seconds at the game's rate (the start-up's sound tray has gone by then) the
// rate is raised so that frames follow each other without waiting; the
// figures are per frame of that part.
static void BM_BootSceneSdlLoop(benchmark::State& state) {
    MrlGraphics::resetStatics();
    platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
    const int warmUp = benchBrief() ? 5 : 60, measured = benchBrief() ? 5 : 300;
    double cpuMs = 0, allocs = 0;
    for (auto _ : state) {
        platform::SdlHost host(480, 320, "bench", static_cast<int>(state.range(0)));
        auto game = std::make_shared<MrlGame>(480, 320, [] { return std::make_shared<MrlBootScene>(); });
        host.stage().addChild(game);
        int frames = 0;
        double startCpu = 0;
        long startAllocs = 0;
        host.stage().addEventListener(platform::events::ENTER_FRAME, [&](platform::Event&) {
            if (!game->started()) return;
            ++frames;
            if (frames == warmUp) {
                host.stage().frameRate = 1000;
                startCpu = processCpuMs();
                startAllocs = g_allocations.load();
            } else if (frames == warmUp + measured) {
                cpuMs = (processCpuMs() - startCpu) / measured;
                allocs = double(g_allocations.load() - startAllocs) / measured;
                host.quit();
            }
        });
        host.run();
        host.stage().removeChild(game);
        game->destroy();
    }
    state.counters["cpu_ms/frame"] = cpuMs;
    state.counters["allocs/frame"] = allocs;
    platform::LocalStore::install(nullptr);
    MrlState::resetStatics();
    MrlGraphics::resetStatics();
}
BENCHMARK(BM_BootSceneSdlLoop)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

// A bare loop of the same host: no engine, an empty stage drawn each frame.
static void BM_BareSdlLoop(benchmark::State& state) {
    const int warmUp = benchBrief() ? 5 : 60, measured = benchBrief() ? 5 : 300;
    double cpuMs = 0;
    for (auto _ : state) {
        platform::SdlHost host(480, 320, "bench", static_cast<int>(state.range(0)));
        int frames = 0;
        double startCpu = 0;
        host.stage().addEventListener(platform::events::ENTER_FRAME, [&](platform::Event&) {
            if (++frames == warmUp) {
                host.stage().frameRate = 1000;
                startCpu = processCpuMs();
            } else if (frames == warmUp + measured) {
                cpuMs = (processCpuMs() - startCpu) / measured;
                host.quit();
            }
        });
        host.run();
    }
    state.counters["cpu_ms/frame"] = cpuMs;
}
BENCHMARK(BM_BareSdlLoop)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
