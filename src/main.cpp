#include "assets/fonts/FontAnonymousPro.h"
#include "assets/fonts/FontAnonymousProB.h"
#include "assets/fonts/FontDungeon.h"
#include "assets/sound/SoundCatalogue.h"
#include "mirel/MrlBootScene.h"
#include "mirel/MrlGame.h"
#include "platform/Audio.h"
#include "platform/Host.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

int run() {
    platform::SdlHost host(480, 320, "Duvessa", 2);
    // Without a sound device every play simply finds no channel.
    platform::Audio::openDevice();
    dv::SoundCatalogue::prepare();
    dv::FontDungeon::instance();
    dv::FontAnonymousPro::instance();
    dv::FontAnonymousProB::instance();

    auto first = [] { return std::make_shared<mirel::MrlBootScene>(); };
    auto game = std::make_shared<mirel::MrlGame>(480, 320, first, 1, dv::FontDungeon::instance()->fontName(),
                                                 host.stagePtr());
    host.stage().addChild(game);

    // DUVESSA_FRAMES=N quits after N frames of the loop: a developer aid for
    // headless runs.
    int limit = 0;
    if (const char* env = std::getenv("DUVESSA_FRAMES")) limit = std::atoi(env);
    int frames = 0;
    if (limit > 0) {
        host.stage().addEventListener(platform::events::ENTER_FRAME, [&](platform::Event&) {
            if (game->started() && ++frames >= limit) host.quit();
        });
    }
    int code = host.run();
    platform::Audio::close();
    return code;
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
