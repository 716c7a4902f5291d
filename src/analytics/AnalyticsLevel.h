#pragma once

#include <cstdint>
#include <optional>

namespace data {
class GameLevel;
}

namespace analytics {

// The reports of one floor. The level makes it in its constructor, starts
// it whenever it becomes the floor in play, finishes it whenever it counts
// itself complete and destroys it with itself.
class AnalyticsLevel {
public:
    // The level is kept only while analytics is enabled, and only until destroy.
    explicit AnalyticsLevel(const data::GameLevel* level);

    // Zeroes the fight counters, notes the time, reports the floor reached.
    void start();
    // Reports the time spent (whole seconds and whole minutes since start)
    // and the fight counters, then has the client send. Does nothing before
    // a start.
    void finish();
    void destroy();

private:
    const data::GameLevel* _level = nullptr;
    // Platform clock, in milliseconds.
    std::optional<int64_t> _startTime;
};

} // namespace analytics
