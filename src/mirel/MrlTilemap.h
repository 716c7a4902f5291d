#pragma once

#include "mirel/MrlImageClass.h"
#include "mirel/MrlObject.h"
#include "mirel/MrlTile.h"
#include "mirel/MrlUtil.h"
#include "platform/Bitmap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace mirel {

using MrlTilemapBMPData = platform::Bitmap;

// A grid of tiles drawn through a window buffer: each shown tile is composed
// once (slice, decorations, tint) and kept until it changes or the camera
// carries the window across a tile boundary; every frame copies the window
// to the screen bitmap in one piece.
class MrlTilemap : public MrlObject {
public:
    using TileFactory = std::function<MrlTilePtr(int column, int row)>;

    // Shared with the caller; read only while the tiles are built.
    std::shared_ptr<MrlMapData> mapData;
    MrlRect mapFrame;
    int widthInTiles = 0;
    int heightInTiles = 0;
    // Screen pixels per tile; the constructor's values hold until loadMap scales them.
    int _tileWidth = 0;
    int _tileHeight = 0;
    int startingIndex = 0;
    // Called with (column, row) for every cell; a derived map sets its own before loadMap.
    TileFactory tileClass = [](int column, int row) { return std::make_shared<MrlTile>(column, row); };
    std::vector<std::vector<MrlTilePtr>> _tiles;
    platform::BitmapPtr _pixels;
    // The cache's scaled copy; not released by the map.
    platform::BitmapPtr decorations;
    std::vector<std::shared_ptr<MrlTilemapBMPData>> tileBMPs;
    std::shared_ptr<MrlTilemapBMPData> cachedTilemapBuffer;
    int _screenCols = 0;
    int _screenRows = 0;
    // Unclamped first column and row at the last render; -100 composes the whole first window.
    int _lastTxMin = -100;
    int _lastTyMin = -100;
    // The shared zero point of tile maps; nothing moves it.
    static inline const MrlPoint originPoint{0, 0};
    // Kept for derived maps; drawing ignores both.
    int _color = 0xFFFFFF;
    double _alpha = 1;

    explicit MrlTilemap(int tileWidth = 0, int tileHeight = 0);

    // data has at least one row, and no row is shorter than the first.
    virtual MrlTilemap& loadMap(const MrlRect& frame, std::shared_ptr<MrlMapData> data,
                                const MrlImageClass& tileSheet, const MrlImageClass& decorationSheet,
                                int tileWidth = 0, int tileHeight = 0, double scaleX = 1, double scaleY = 1);
    // Nearest column and row, halves upward; null outside the map.
    MrlTilePtr getTile(double x, double y) const;
    std::vector<std::vector<MrlTilePtr>>& getTiles() { return _tiles; }
    MrlPoint getTilePos(double x, double y, bool centre = false) const;
    void updateTileGraphic(int x, int y, int number);
    void resetBuffer();
    void render() override;
    void follow(int border = 0);
    void destroy() override;

    // What the field-of-view scan and the walkable-cell picker ask: true
    // outside the map or when the tile's flag is set. The game's level answers
    // its own way.
    virtual bool isBlockingView(int x, int y);
    virtual bool isBlockingMovement(int x, int y);

    static std::string arrayToCSV(const std::vector<double>& values, int width);
    static std::string arrayToCSV(const std::vector<int>& values, int width);

protected:
    // Null outside the map or before it is built.
    MrlTile* tileAt(int x, int y) const;

private:
    void composeTile(MrlTile& tile, int px, int py);
    void tintSquare(const platform::IntRect& square, int color, const platform::ColorTransform& ct);

    // Per-channel tables of the tints met so far, keyed by tint.
    std::unordered_map<int, std::array<uint8_t, 768>> _tintTables;
};

using MrlTilemapPtr = std::shared_ptr<MrlTilemap>;

} // namespace mirel
