#pragma once

#include "dv/SpriteTiles.h"
#include "world/Level.h"

namespace dv {

// The game's floor.
class DvLevel : public Level {
public:
    // The tile sheet every floor draws from, made at start-up.
    static std::shared_ptr<SpriteTiles> tiles;

    // Until the floor builder exists a floor is a bare hall walled round in
    // the palette of its index, entered at its centre.
    explicit DvLevel(int index = 0);

    // Hands rows of tile numbers to the tile map, drawn at the game's zoom
    // in the map frame.
    void loadFloor(const mirel::MrlMapData& rows);
    // The floor's music; no floor music is played yet.
    virtual void startMusic() {}
    // The level record is not written yet: the save fails and the previous
    // one stays.
    void save(data::io::SaveGameIO& io) override;
    void destroy() override { Level::destroy(); }

    // Tile number of a kind ("floor0", "wall0", ...) in the palette of a floor index.
    static int paletteTile(int floorIndex, const std::string& kind);
};

} // namespace dv
