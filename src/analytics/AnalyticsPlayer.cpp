/*
 * Counts the hero's fights on a floor and hands the totals to the client when it ends.
 * AnalyticsLevel calls startLevel to zero the counters and finishLevel to report them; in between,
 * the counting methods add to the statics, but only while analytics is enabled. The name stored by
 * ClassSelected labels those reports, so the class has to be chosen before a floor finishes.
 */
#include "analytics/AnalyticsPlayer.h"

#include "analytics/Analytics.h"
#include "data/Resources.h"
#include "platform/ReportClient.h"

namespace analytics {

int AnalyticsPlayer::attacksSuccessful = 0;
int AnalyticsPlayer::attacksMissed = 0;
int AnalyticsPlayer::attacksDodged = 0;
int AnalyticsPlayer::beenHit = 0;
int AnalyticsPlayer::enemiesKilled = 0;
std::string AnalyticsPlayer::classSelectedID;
std::string AnalyticsPlayer::classSelectedStr;

void AnalyticsPlayer::startLevel() {
    if (!Analytics::isEnabled()) return;
    attacksSuccessful = attacksMissed = attacksDodged = beenHit = enemiesKilled = 0;
}

void AnalyticsPlayer::kills() {
    if (Analytics::isEnabled()) ++enemiesKilled;
}
void AnalyticsPlayer::hits() {
    if (Analytics::isEnabled()) ++attacksSuccessful;
}
void AnalyticsPlayer::misses() {
    if (Analytics::isEnabled()) ++attacksMissed;
}
void AnalyticsPlayer::dodges() {
    if (Analytics::isEnabled()) ++attacksDodged;
}
void AnalyticsPlayer::isHit() {
    if (Analytics::isEnabled()) ++beenHit;
}

void AnalyticsPlayer::finishLevel() {
    if (!Analytics::isEnabled()) return;
    platform::ReportClient* client = Analytics::client();
    auto index = Analytics::currentIndex();
    // The counters keep their values on this return and after reporting; the next startLevel
    // zeroes them.
    if (!client || !index) return;
    // A class named "Mage" gives "M Kills". With no class chosen, substr(0, 1) of the empty string
    // is empty and the names start with the space.
    std::string prefix = classSelectedStr.substr(0, 1) + " ";
    client->levelRangedMetric(prefix + "Attacks Dodged", *index, attacksDodged);
    client->levelRangedMetric(prefix + "Attacks Missed", *index, attacksMissed);
    client->levelRangedMetric(prefix + "Attacks Successful", *index, attacksSuccessful);
    client->levelRangedMetric(prefix + "Player Hit", *index, beenHit);
    client->levelRangedMetric(prefix + "Kills", *index, enemiesKilled);
}

void AnalyticsPlayer::ClassSelected(const std::string& classId) {
    if (!Analytics::isEnabled()) return;
    classSelectedID = classId;
    classSelectedStr = data::Resources::getString(classId);
    if (platform::ReportClient* client = Analytics::client())
        client->customMetric(classSelectedStr, "Class Selected");
}

// Unlike startLevel, this also works while analytics is off, so it may run before or after
// Analytics::reset.
void AnalyticsPlayer::reset() {
    attacksSuccessful = attacksMissed = attacksDodged = beenHit = enemiesKilled = 0;
    classSelectedID.clear();
    classSelectedStr.clear();
}

} // namespace analytics
