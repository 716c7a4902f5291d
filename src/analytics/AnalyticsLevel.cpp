/*
 * Reports how far and how long the player got on a floor. start notes the clock and finish turns
 * the difference into averages, while AnalyticsPlayer zeroes and sends the fight counters at the
 * same two moments.
 */
#include "analytics/AnalyticsLevel.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsPlayer.h"
#include "data/GameLevel.h"
#include "platform/Clock.h"
#include "platform/ReportClient.h"

namespace analytics {

AnalyticsLevel::AnalyticsLevel(const data::GameLevel* level) {
    if (Analytics::isEnabled()) _level = level;
}

void AnalyticsLevel::start() {
    if (!Analytics::isEnabled()) return;
    AnalyticsPlayer::startLevel();
    // Noted before the client check below, so finish can measure even when start reported nothing.
    _startTime = platform::Clock::getTimer();
    platform::ReportClient* client = Analytics::client();
    auto index = Analytics::currentIndex();
    if (!client || !index) return;
    client->levelCounter("Level Reached", *index, false);
    client->levelCounter("Level Reached U", *index, true);
}

void AnalyticsLevel::finish() {
    if (!Analytics::isEnabled() || !_startTime || !_level) return;
    // 95500 ms give 95.5 seconds, sent as 95 sec and 1 min, since both casts drop the fraction.
    double seconds = static_cast<double>(platform::Clock::getTimer() - *_startTime) / 1000.0;
    int sec = static_cast<int>(seconds);
    int mins = static_cast<int>(seconds / 60.0);
    int index = _level->getIndex();
    if (platform::ReportClient* client = Analytics::client()) {
        client->levelAverage("Time Spent (sec)", index, sec, false);
        client->levelAverage("Time Spent (mins)", index, mins, false);
        client->levelAverage("Time Spent (sec) U", index, sec, true);
        client->levelAverage("Time Spent (mins) U", index, mins, true);
    }
    AnalyticsPlayer::finishLevel();
    // Last, so that the fight counters handed over by finishLevel are there to be sent too.
    if (platform::ReportClient* client = Analytics::client()) client->forceSend();
}

void AnalyticsLevel::destroy() {
    _level = nullptr;
    _startTime.reset();
}

} // namespace analytics
