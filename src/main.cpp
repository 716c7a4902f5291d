/*
 * Runs the game in an SDL window and returns the exit status: the host's own, 2 for a refused
 * frame limit, or 1 when a standard exception reaches main. The limit is read before the host is
 * made, so a refused value ends the run without one.
 */
#include "dv/App.h"
#include "platform/Host.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

namespace {

int run() {
    // DUVESSA_FRAMES=N ends the run after N frames from start-up: a
    // developer aid for headless runs.
    std::optional<int> limit;
    if (const char* env = std::getenv("DUVESSA_FRAMES")) {
        const dv::App::FrameLimit parsed = dv::App::frameLimit(env);
        if (!parsed.frames) {
            std::fprintf(stderr, "duvessa: %s\n", parsed.refusal.c_str());
            return 2;
        }
        limit = parsed.frames;
    }

    platform::SdlHost host(480, 320, "Duvessa", 2);
    dv::App::prepareFirstScreen();
    dv::App::Options options;
    options.soundDevice = true;
    dv::App app(host, std::move(options));

    int frames = 0;
    if (limit) {
        host.stage().addEventListener(platform::events::ENTER_FRAME, [&](platform::Event&) {
            // Frames before the root has started are not counted; the && leaves the counter alone
            // until then.
            if (app.root().started() && ++frames >= *limit) host.quit();
        });
    }
    return host.run();
}

} // namespace

int main() {
    try {
        return run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "duvessa: %s\n", e.what());
        return 1;
    }
}
