#pragma once

// What the developer demos share: their screen started through the
// program's bootstrap, and their command line.

#include "dv/App.h"
#include "platform/AudioBackend.h"
#include "platform/Host.h"
#include "platform/LocalStoreMemory.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace demo {

constexpr int WIDTH = 480, HEIGHT = 320;

// The demo's screen as the first screen of the program's root, in the
// text font, with the root's settings kept in memory so that a demo leaves
// the game's alone.
template <class Screen> class DemoApp {
public:
    DemoApp(platform::Host& host, bool soundDevice, std::shared_ptr<platform::AudioBackend> sound = nullptr)
        : app(host, options(screen, soundDevice, std::move(sound))) {}

    // Built on the start-up frame, the first step of the host.
    const std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    dv::App app;

private:
    static dv::App::Options options(const std::shared_ptr<Screen>& s, bool soundDevice,
                                    std::shared_ptr<platform::AudioBackend> sound) {
        dv::App::Options o;
        o.root = dv::App::rootWith([s] { return s; }, "FontAnonymousPro");
        o.store = std::make_shared<platform::LocalStoreMemory>();
        o.soundDevice = soundDevice;
        o.sound = std::move(sound);
        return o;
    }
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
    DemoApp<Screen> demo(host, true);
    return host.run();
}

} // namespace demo
