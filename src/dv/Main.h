#pragma once

#include "mirel/MrlGame.h"
#include "mirel/MrlListenerRecord.h"
#include "platform/Host.h"

#include <memory>

namespace dv {

// The application: the game's settings, the tables, analytics, and the
// engine's root on the title menu. It saves a running game and ends the
// program when the application is deactivated (window closed, SIGTERM,
// SIGHUP: the host turns those into the deactivate event on its main loop).
class Main : public mirel::MrlGame {
public:
    // Builds the application on the host's stage; the bootstrap adds it.
    // The first screen is the title menu unless another is given (tests
    // that start on the play screen).
    explicit Main(platform::Host& host, mirel::MrlStateClass firstScreen = nullptr);
    ~Main() override;

    // The deactivate event: a running game is saved, then the program ends.
    void deactivate();
    // Whether a play screen on the stack runs a game that may be saved now.
    static bool runningGameSaveable();

protected:
    // Focus loss: the play screen's hero stops, also under a menu.
    bool stopPlayerActing(mirel::MrlState& current) override;

private:
    platform::Host& _host;
    mirel::MrlListenerRecord _deactivate;
};

} // namespace dv
