#pragma once

#include <cstdint>

namespace dv {

// What the player is told when a save made in play fails (the store's log
// has the reason): two lines on the notification stack, in red.
class DvSaveNotice {
public:
    // The save after the stairs, or the one of the in-game menu's save and
    // quit (which then stays in the game, so the player is told how to go on).
    enum class Moment { afterStairs, onQuit };

    static constexpr uint32_t COLOUR = 0xFF001A;

    // Shows the failure's two lines; nothing while no play screen runs.
    static void tell(Moment moment);
};

} // namespace dv
