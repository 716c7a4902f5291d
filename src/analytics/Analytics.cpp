/*
 * Owns the one report client and decides whether a play report goes out. create stores the
 * settings, swaps the client, hooks poll to the stage's frame event and sends the view report;
 * play, pause and unpause then pass straight to that client. Being enabled and having a client are
 * separate: without a sendable service the flag is still on, and those calls quietly do nothing.
 */
#include "analytics/Analytics.h"

#include "data/Registery.h"
#include "platform/Event.h"
#include "platform/Host.h"
#include "platform/ReportClientWeb.h"

namespace analytics {

bool Analytics::enabled = false;
bool Analytics::localhost = false;
int Analytics::gameId = 0;
std::string Analytics::guid;

namespace {

std::shared_ptr<platform::ReportClient>& theClient() {
    static std::shared_ptr<platform::ReportClient> client;
    return client;
}

struct FrameHook {
    std::weak_ptr<platform::Stage> stage;
    platform::ListenerId id = 0;
};

FrameHook& frameHook() {
    static FrameHook hook;
    return hook;
}

// The stage is held weakly, so one already destroyed is skipped. Clearing the hook makes a second
// call do nothing.
void detachFrameHook() {
    FrameHook& hook = frameHook();
    if (auto stage = hook.stage.lock()) stage->removeEventListener(hook.id);
    hook = FrameHook{};
}

} // namespace

std::string Analytics::reportedAddress(const std::string& programAddress) {
    if (programAddress.starts_with("https://") || programAddress.starts_with("http://"))
        return programAddress;
    auto scheme = programAddress.find("://");
    return scheme == std::string::npos ? std::string() : programAddress.substr(0, scheme + 3);
}

void Analytics::create(const std::string& programAddress, const AnalyticsSettings& settings) {
    std::shared_ptr<platform::ReportClient> client;
    if (settings.sendable()) client = std::make_shared<platform::ReportClientWeb>(settings.serviceAddress);
    create(programAddress, settings, std::move(client));
}

void Analytics::create(const std::string& programAddress, const AnalyticsSettings& settings,
                       std::shared_ptr<platform::ReportClient> client) {
    enabled = true;
    localhost = programAddress.starts_with("file://");
    gameId = settings.gameId;
    guid = settings.guid;
    theClient() = std::move(client);
    // Must come before the new hook is stored: the old listener's id would be lost, and a second
    // create on the same stage would poll twice a frame.
    detachFrameHook();
    if (theClient()) {
        if (platform::Host* host = platform::Host::current()) {
            frameHook().stage = host->stagePtr();
            frameHook().id = host->stage().addEventListener(platform::events::ENTER_FRAME,
                                                            [](platform::Event&) { poll(); });
        }
        theClient()->view(gameId, guid, reportedAddress(programAddress));
    }
}

void Analytics::play() {
    if (enabled && theClient()) theClient()->play();
}

void Analytics::pause() {
    if (enabled && theClient()) theClient()->pause();
}

void Analytics::unpause() {
    if (enabled && theClient()) theClient()->unpause();
}

void Analytics::poll() {
    if (theClient()) theClient()->poll();
}

platform::ReportClient* Analytics::client() {
    return enabled ? theClient().get() : nullptr;
}

std::optional<int> Analytics::currentIndex() {
    auto level = data::Registery::getLevel<data::GameLevel>();
    if (!level) return std::nullopt;
    return level->getIndex();
}

void Analytics::reset() {
    detachFrameHook();
    theClient().reset();
    enabled = false;
    localhost = false;
    gameId = 0;
    guid.clear();
}

} // namespace analytics
