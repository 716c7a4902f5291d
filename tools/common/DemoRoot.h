#pragma once

// What the developer demos share: their screen run on the engine's
// application root, and their command line.

#include "assets/fonts/FontAnonymousPro.h"
#include "assets/fonts/FontDungeon.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlGraphics.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"
#include "platform/Tweener.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace demo {

constexpr int WIDTH = 480, HEIGHT = 320;

// A screen on the engine's application root, as the game runs its own: the
// program's fonts, the tweening facility on the host's clock, and the root's
// settings kept in memory so that a demo leaves the game's alone.
template <class Screen> class DemoRoot {
public:
    explicit DemoRoot(platform::Host& host) {
        dv::FontDungeon::instance();
        dv::FontAnonymousPro::instance();
        platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
        platform::Tweener::shared().reset(platform::Clock::getTimer());
        _game = std::make_shared<mirel::MrlGame>(
            WIDTH, HEIGHT, [s = screen] { return s; }, 1, "FontAnonymousPro", host.stagePtr());
        host.stage().addChild(_game);
    }
    ~DemoRoot() {
        _game->destroy();
        screen->destroy();
        platform::Tweener::shared().reset(0);
        mirel::MrlGraphics::resetStatics();
        platform::LocalStore::install(nullptr);
    }
    DemoRoot(const DemoRoot&) = delete;
    DemoRoot& operator=(const DemoRoot&) = delete;

    // Built on the start-up frame, the first step of the host.
    const std::shared_ptr<Screen> screen = std::make_shared<Screen>();

private:
    std::shared_ptr<mirel::MrlGame> _game;
};

// `name [--headless DIR]`, DIR also from the environment variable
// shotsVariable: with a DIR, runHeadless plays the demo's script; else the
// screen runs in a window.
template <class Screen>
int demoMain(int argc, char** argv, const char* name, const char* shotsVariable, const char* title,
             int (*runHeadless)(const std::string& dir)) {
    std::string shots;
    if (const char* env = std::getenv(shotsVariable)) shots = env;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless" && i + 1 < argc)
            shots = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--headless DIR]\n", name);
            return 2;
        }
    }
    if (!shots.empty()) return runHeadless(shots);

    platform::SdlHost host(WIDTH, HEIGHT, title, 2);
    platform::Audio::openDevice();
    int rc;
    {
        DemoRoot<Screen> root(host);
        rc = host.run();
    }
    platform::Audio::close();
    return rc;
}

} // namespace demo
