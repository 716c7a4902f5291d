#pragma once

#include "mirel/MrlApp.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dv {

// The program's bootstrap: the engine's, running the game's start-up
// routine, the static defaults in their fixed order, before it makes the
// root. `duvessa`, the developer demos and the tests all start through it.
class App : public mirel::MrlApp {
public:
    struct Options {
        // Null: the program's root (the application on the title menu).
        mirel::MrlRootMaker root;
        // Null keeps the program's own store.
        std::shared_ptr<platform::LocalStore> store;
        // The window opens the sound device; headless runs give an output
        // (a recorder) or none.
        bool soundDevice = false;
        std::shared_ptr<platform::AudioBackend> sound;
    };

    // The program as it ships: its root, its own store, no sound output.
    explicit App(platform::Host& host);
    App(platform::Host& host, Options options);

    // The engine's root on this first screen, with the display font as the
    // default text font unless another is named.
    static mirel::MrlRootMaker rootWith(mirel::MrlStateClass firstScreen, std::string fontName = "");
    // The program's root: the application class on the title menu, or on
    // another first screen when one is given.
    static mirel::MrlRootMaker programRoot(mirel::MrlStateClass firstScreen = nullptr);
    // The play screen with a new game on the engine's root, with only the
    // game's own set-up (gameSetup): the screens it leads to stay the play
    // screen's stand-ins. For the play screen's own tests.
    static mirel::MrlRootMaker playRoot();
    // The game's part of the application's set-up: the stage size, the
    // tables, tile size and zoom, the audio switches, and the game's calls
    // between its parts.
    static void gameSetup(platform::Host& host);

    // Starts the first screen's work that can run beside the start-up, on
    // background threads: the title's opening sound and its pictures, which
    // its first frame takes. The program calls it once its window is open:
    // the first frame's picture waits for its schedule then, while work
    // beside the window's opening would slow the opening itself.
    static void prepareFirstScreen();
    // Loads the text engine and lays out a line in each font, on a thread
    // of its own: the bootstrap's afterFirstPicture calls it, as no text
    // shows before the title's menu.
    static void prepareTexts();

    // The static defaults the screens need, in their order. Runs once per
    // run, inside the constructor; public for the tests of its order.
    static void staticDefaults();

    // Every static the program holds back to its start-up value: the
    // game's, the sheets', the data layer's, the engine's and the
    // platform's (test fixtures).
    static void resetStatics();

    // The value of DUVESSA_FRAMES: a positive whole number of frames, or
    // none with the reason it is refused, a sentence about the variable
    // ("5x", "0", "-1", "", " 5" are not such numbers; "99999999999" is one
    // too large for a count of frames).
    struct FrameLimit {
        std::optional<int> frames;
        std::string refusal;
    };
    static FrameLimit frameLimit(std::string_view text);
};

} // namespace dv
