#include "dv/DvLevel.h"

#include "data/Configuration.h"
#include "dv/DvTile.h"
#include "dv/GameHooks.h"
#include "dv/SpriteDecorations.h"
#include "mirel/MrlGraphics.h"

#include <stdexcept>

namespace dv {

std::shared_ptr<SpriteTiles> DvLevel::tiles;

namespace {

const char* paletteOf(int floorIndex) {
    if (floorIndex <= 1) return "blue";
    if (floorIndex <= 3) return "green";
    if (floorIndex <= 5) return "brown";
    return "red";
}

} // namespace

DvLevel::DvLevel(int floorIndex)
    : Level(floorIndex, data::Configuration::zoomedTileSize(), data::Configuration::zoomedTileSize()) {
    tileClass = [this](int column, int row) {
        auto tile = std::make_shared<DvTile>(column, row);
        tile->level = this;
        return tile;
    };
    const int w = data::Configuration::getLevelWidth(floorIndex),
              h = data::Configuration::getLevelHeight(floorIndex);
    const int wall = paletteTile(floorIndex, "wall0"), ground = paletteTile(floorIndex, "floor0");
    mirel::MrlMapData rows(static_cast<size_t>(h), std::vector<int>(static_cast<size_t>(w), ground));
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (r == 0 || c == 0 || r == h - 1 || c == w - 1) rows[r][c] = wall;
    loadFloor(rows);
    startingLocation = mirel::MrlPoint(w / 2, h / 2);
}

int DvLevel::paletteTile(int floorIndex, const std::string& kind) {
    if (!tiles) tiles = std::make_shared<SpriteTiles>();
    return tiles->getSpriteIndex(std::string(paletteOf(floorIndex)) + "_" + kind);
}

void DvLevel::loadFloor(const mirel::MrlMapData& rows) {
    if (!tiles) tiles = std::make_shared<SpriteTiles>();
    std::optional<mirel::MrlRect> frame;
    if (GameHooks::mapFrame) frame = GameHooks::mapFrame();
    if (!frame) frame = mirel::MrlRect(0, 0, mirel::MrlGraphics::width, mirel::MrlGraphics::height);
    const double zoom = data::Configuration::zoom;
    const int size = data::Configuration::tileSize;
    loadMap(*frame, std::make_shared<mirel::MrlMapData>(rows), SpriteTiles::imageClass(),
            SpriteDecorations::imageClass(), size, size, zoom, zoom);
}

void DvLevel::save(data::io::SaveGameIO&) {
    throw std::logic_error("DvLevel: the level record is not written yet");
}

} // namespace dv
