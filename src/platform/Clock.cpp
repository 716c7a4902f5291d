#include "platform/Clock.h"

#include <atomic>
#include <chrono>

namespace platform {

namespace {

std::chrono::steady_clock::time_point start() {
    static const auto t = std::chrono::steady_clock::now();
    return t;
}

// Fixes the start at static initialisation, so the clock counts from the
// process start even when nothing reads it early.
const auto g_start = start();

int64_t steadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start())
        .count();
}

std::atomic<Clock::Source> g_source{nullptr};

} // namespace

int64_t Clock::getTimer() {
    Source s = g_source.load();
    return s ? s() : steadyMillis();
}

void Clock::setSource(Source s) {
    g_source.store(s);
}

int64_t Clock::realTime() {
    return steadyMillis();
}

} // namespace platform
