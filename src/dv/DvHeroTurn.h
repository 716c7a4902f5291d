#pragma once

#include "mirel/MrlPoint.h"

namespace mirel {
class MrlState;
}

namespace dv {

class DvLevel;
class Tile;

// The hero's action and the world's turn after it, on the registered hero
// and the floor in play. The play screen turns input into these calls; the
// tools, the benchmarks and the tests make the same ones.
class DvHeroTurn {
public:
    // What acting toward a neighbouring tile did.
    enum class Deed { NOTHING, STEPPED, STRUCK, OPENED_DOOR };

    // The hero's own tile, then the turn: the top item lying there is
    // picked up unless it is a chest; with nothing lying there, the hero
    // takes the stairs down when it stands on them. Acting here always
    // passes a turn, a wait when nothing else happened.
    static void actHere(mirel::MrlState* screen);
    // Toward a neighbouring tile (-1, 0 or 1 per axis): where the floor does
    // not block, the hero attacks the creature there, busts the chest there
    // or steps (STRUCK for the first two); a closed door there is opened.
    // NOTHING when the tile is off the floor or blocks otherwise. Passes no
    // turn: the caller passes one once it is done (after a door, a half).
    static Deed actToward(mirel::MrlState* screen, const mirel::MrlPoint& direction);
    // A closed door of the floor turned open: its frame, its flags and its
    // path-search node; the view follows in the next turn.
    static void openDoor(DvLevel& floor, Tile& tile);
    // Down the stairs: the floating texts cleared, the next floor, the
    // hero's tooltip emptied.
    static void takeStairs();
    // Ends the hero's action. In this order: the engine's turn flag, the
    // view, the least-health roll, the hero's action points (30 after a
    // door, so a door costs half a turn, else 0), the ticks until the hero
    // may act again; then, unless the floor changed or the game ended
    // during them, the backpack spells lose their charge, the encouraging
    // monster may come, and the view shows what the turn changed.
    static void passTurn(mirel::MrlState* screen, bool door = false);
};

} // namespace dv
