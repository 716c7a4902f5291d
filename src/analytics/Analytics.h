#pragma once

#include "analytics/AnalyticsSettings.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class ReportClient;
}

namespace analytics {

// Starts the analytics client and reports plays. Reports are fire and
// forget: nothing comes back and no failure reaches the game.
class Analytics {
public:
    static bool enabled;
    // Set when the program's address begins with "file://"; nothing reads it.
    static bool localhost;
    static int gameId;
    static std::string guid;

    // Enables reporting and sends the view report. The client is the web
    // client when the settings name a service, else none, so that without
    // a configured service no report leaves the program. Local paths are
    // never sent: a local address is reported as its scheme alone.
    static void create(const std::string& programAddress,
                       const AnalyticsSettings& settings = AnalyticsSettings::builtIn());
    // As above with a client of the caller's (tests, tools).
    static void create(const std::string& programAddress, const AnalyticsSettings& settings,
                       std::shared_ptr<platform::ReportClient> client);

    static void play();
    static void pause();
    static void unpause();
    static bool isEnabled() { return enabled; }
    // Lets the client send; once per frame. Attached to the stage's frame
    // event by create when a host is running.
    static void poll();

    // Null while off or without a service.
    static platform::ReportClient* client();
    // The floor index of the running game's current level; none outside a game.
    static std::optional<int> currentIndex();

    // The address as reported: http(s) addresses whole, any other only up to
    // and including "://" (nothing when it has none).
    static std::string reportedAddress(const std::string& programAddress);

    // Back to the state before create (test fixtures).
    static void reset();
};

} // namespace analytics
