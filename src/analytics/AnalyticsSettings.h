#pragma once

#include <string>

namespace analytics {

// Where and as whom play reports are sent. Built into the program; with no
// service address nothing is ever sent.
struct AnalyticsSettings {
    // An https:// URL; empty switches sending off.
    std::string serviceAddress;
    int gameId = 0;
    // The service key: 16 lower-case hexadecimal digits.
    std::string guid;

    // The program's own settings, from Configuration.
    static AnalyticsSettings builtIn();
    // True when reports may be sent: an acceptable https:// address and a well-formed key.
    bool sendable() const;
};

} // namespace analytics
