#pragma once

#include "platform/WebClient.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace dv {

// The once-per-run look for a newer version: "dv_update/dv.txt" under the
// game's web site, a text of URL-encoded variables `version` and `url`.
// Without a site address nothing is requested. The request is polled on
// the stage's frame events and never waits; its reply is bounded in size
// and time, and whatever fails leaves no newer version.
class UpdateCheck {
public:
    static constexpr const char* FILE_PATH = "dv_update/dv.txt";
    static constexpr size_t MAX_REPLY_BYTES = 4096;
    static constexpr size_t MAX_LINK_LENGTH = 512;
    // Milliseconds; settable for tests.
    static inline long connectTimeoutMs = 3000;
    static inline long totalTimeoutMs = 8000;

    // The address of the file under a site (http or https, a slash added
    // where the site has none at its end); none for an empty or unfit site.
    static std::optional<std::string> fileAddress(const std::string& site);
    // Starts the request for the site; false when none can be made. It goes
    // out at the next frame (the web client, and the library it loads, are
    // made then), so that the frame being made is shown first. `done` gets
    // the variables of a reply that arrived whole, or none, also when the
    // request was refused.
    static bool start(const std::string& site,
                      std::function<void(std::optional<std::map<std::string, std::string>>)> done);
    // Whether a request is waiting to go out or in flight.
    static bool pending();

    // URL-encoded variables ("a=1&b=x%20y"); '+' is a blank. A malformed
    // escape is kept as it stands.
    static std::map<std::string, std::string> parseVariables(const std::string& text);
    // Whether a downloaded version is newer than ours: digits and dots
    // only, read as a real number above this program's.
    static bool isNewer(const std::string& version);
    // Whether a link may be handed to the browser: https, bounded, without
    // blanks or control characters.
    static bool safeLink(const std::string& url);
    // Hands a safe link to the desktop's opener as one argument, no shell
    // between; anything else is ignored. False when nothing was started.
    static bool openLink(const std::string& url);
    // Replaces how a link is opened (tests); null restores xdg-open.
    static inline std::function<bool(const std::string&)> opener;

    // Drops any request in flight and the settings back to their defaults.
    static void resetStatics();
};

} // namespace dv
