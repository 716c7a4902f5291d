#pragma once

#include "mirel/MrlDriver.h"
#include "mirel/MrlGame.h"
#include "platform/AudioBackend.h"
#include "platform/Host.h"
#include "platform/LocalStore.h"

#include <functional>
#include <memory>
#include <string>

namespace mirel {

// Makes the application root on the host's stage.
using MrlRootMaker = std::function<MrlGamePtr(platform::Host& host)>;

// The application's bootstrap: wires a host's stage to the sound output and
// the local store, runs the start-up routine (the tweening facility's
// defaults, then the program's own static defaults in their order), then
// makes the root and adds it to the stage, where it starts on the first
// frame. One per run; the program, the developer demos and the tests all
// start this way.
//
// On a headless host it also drives the program as a player would
// (MrlDriver).
class MrlApp : public MrlDriver {
public:
    struct Setup {
        // The program's static defaults, run after the engine's and before
        // the root is made.
        std::function<void()> staticDefaults;
        MrlRootMaker root;
        // Where the settings and saves go: null keeps the program's own
        // store (the database in the user's data folder).
        std::shared_ptr<platform::LocalStore> store;
        // Opens the sound device (no sound when it cannot); else `sound`
        // is the output (null: none), such as a recorder in tests.
        bool soundDevice = false;
        std::shared_ptr<platform::AudioBackend> sound;
        // Once, at the start of the frame after the first one was shown:
        // work that must not delay the first frame.
        std::function<void()> afterFirstFrame;
        // Once, at the start of the frame after the first screen's first
        // picture (the second frame's: the first frame starts the root) was
        // shown: work that must not delay that picture.
        std::function<void()> afterFirstPicture;
    };

    // The root on the host's stage size with this first screen, engine
    // zoom 1 and this default text font.
    static MrlRootMaker rootWith(MrlStateClass firstScreen, std::string fontName = "system");

    MrlApp(platform::Host& host, Setup setup);
    // Takes the root off the stage and closes the sound output.
    ~MrlApp();
    MrlApp(const MrlApp&) = delete;
    MrlApp& operator=(const MrlApp&) = delete;

    platform::Host& host() { return _host; }
    MrlGame& root() { return *_root; }
    const MrlGamePtr& rootPtr() const { return _root; }

    // Back to the start-up values of every static of the engine and the
    // platform (test fixtures; the game's own reset runs it too).
    static void resetStatics();

private:
    platform::Host& _host;
    MrlGamePtr _root;
    platform::ListenerId _firstFrames = 0;
};

} // namespace mirel
