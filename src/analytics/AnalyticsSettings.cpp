/*
 * Builds the settings from Configuration's values and judges whether they can be used for sending.
 */
#include "analytics/AnalyticsSettings.h"

#include "data/Configuration.h"
#include "platform/WebClient.h"

#include <algorithm>

namespace analytics {

AnalyticsSettings AnalyticsSettings::builtIn() {
    return AnalyticsSettings{data::Configuration::analyticsServiceAddress,
                             data::Configuration::analyticsGameId, data::Configuration::analyticsGuid};
}

bool AnalyticsSettings::sendable() const {
    bool keyOk = guid.size() == 16 && std::all_of(guid.begin(), guid.end(), [](char c) {
                     return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                 });
    return keyOk && serviceAddress.starts_with("https://") &&
           platform::WebClient::acceptableUrl(serviceAddress, platform::WebClient::Options{}.maxUrlLength);
}

} // namespace analytics
