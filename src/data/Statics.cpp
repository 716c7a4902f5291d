/*
 * Runs each reset in turn. Registery and Resources give up only their own references, so a table
 * or level still held elsewhere outlives the call.
 */
#include "data/Statics.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsPlayer.h"
#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/io/LocalStoreIO.h"
#include "mirel/MrlApp.h"

namespace data {

void resetStatics() {
    analytics::Analytics::reset();
    analytics::AnalyticsPlayer::reset();
    io::LocalStoreIO::setLog(nullptr);
    io::LocalStoreIO::reset();
    Registery::reset();
    Resources::reset();
    Configuration::reset();
    mirel::MrlApp::resetStatics();
}

} // namespace data
