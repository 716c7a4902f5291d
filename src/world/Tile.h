#pragma once

#include "mirel/MrlTile.h"
#include "world/Actor.h"
#include "world/Loot.h"

#include <optional>
#include <vector>

namespace dv {

class Level;

// A cell of a floor: the creatures standing on it and the things lying on
// it, in the order they came; the last loot is the top one.
class Tile : public mirel::MrlTile {
public:
    std::vector<ActorPtr> actors;
    std::vector<LootPtr> loots;
    // The owning level; it outlives its tiles' use.
    Level* level = nullptr;
    int timesUncovered = 0;
    // How fully the tile is seen in the current view, 0 to 1.
    double visAmount = 0;

    using TileList = std::optional<std::vector<int>>;
    // The tile numbers of stairs down and of closed doors; the game's tile
    // sheet fills them when it is first built, so this folder needs none of
    // the game's.
    static TileList stairsDownTiles;
    static TileList closedDoorTiles;

    Tile(int column, int row) : MrlTile(column, row) {}

    // Stores the number and derives the blocking, stairs and door flags from
    // the tile lists.
    int setDataNum(int number) override;
    // The tint becomes the grey at once when its red channel differs; the
    // duration is not used.
    void colorTo(int grey, double = 0) {
        if (((getColor() >> 16) & 0xFF) != grey) setColor(grey << 16 | grey << 8 | grey);
    }
    // The first occurrence only; nothing when absent.
    void removeActor(const Actor* actor);
    void removeLoot(const Loot* loot);
    void destroy() override;
};

using TilePtr = std::shared_ptr<Tile>;

} // namespace dv
