#include "platform/Clock.h"

#include <atomic>
#include <chrono>

namespace platform {

namespace {

const auto g_start = std::chrono::steady_clock::now();

int64_t steadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_start)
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
