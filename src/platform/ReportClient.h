#pragma once

#include <string>

namespace platform {

// The analytics client: takes play reports and returns nothing. Its
// sending, queuing and failures are its own. Metrics name a floor ("level")
// and, for averages and ranged metrics, carry an integer value; counters and
// averages flagged unique ask for the metric's unique form.
class ReportClient {
public:
    virtual ~ReportClient() = default;
    // The first report of a run: the game's id and key, and where the program runs from.
    virtual void view(int gameId, const std::string& key, const std::string& address) = 0;
    virtual void play() = 0;
    virtual void levelCounter(const std::string& name, int level, bool unique) = 0;
    virtual void levelAverage(const std::string& name, int level, int value, bool unique) = 0;
    virtual void levelRangedMetric(const std::string& name, int level, int value) = 0;
    virtual void customMetric(const std::string& name, const std::string& group) = 0;
    // Sends what is held now (unless paused).
    virtual void forceSend() = 0;
    // Holds back sending until unpause.
    virtual void pause() = 0;
    virtual void unpause() = 0;
    // Once per frame.
    virtual void poll() = 0;
};

} // namespace platform
