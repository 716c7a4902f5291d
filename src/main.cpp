#include "mirel/MrlBootScene.h"
#include "platform/Host.h"

#include <cstdlib>
#include <string>

int main() {
    platform::SdlHost host(480, 320, "Duvessa", 2);
    auto scene = mirel::MrlBootScene::install(host.stagePtr());

    // DUVESSA_FRAMES=N quits after N frames: a developer aid for headless runs.
    if (const char* env = std::getenv("DUVESSA_FRAMES")) {
        int limit = std::atoi(env);
        if (limit > 0) {
            host.stage().addEventListener(platform::events::ENTER_FRAME,
                                          [&host, scene, limit](platform::Event&) {
                                              if (scene->framesDrawn() >= limit) host.quit();
                                          });
        }
    }
    return host.run();
}
