/*
 * Builds a grid of tiles from rows of numbers and draws the part near the camera through a window
 * buffer sized from the frame. loadMap must run first: it fixes the tile size, makes the tiles and
 * cuts the sheet into slices. render then finds the window's first cell, has composeTile redraw
 * the squares that need it, and copies the buffer out. The dirty flag, set by the tile's setters
 * and cleared by composeTile, links a change to its redraw.
 */
#include "mirel/MrlTilemap.h"

#include "mirel/GraphicCache.h"
#include "mirel/MrlGraphics.h"

#include <cmath>
#include <stdexcept>

namespace mirel {

MrlTilemap::MrlTilemap(int tileWidth, int tileHeight) : _tileWidth(tileWidth), _tileHeight(tileHeight) {}

MrlTilemap& MrlTilemap::loadMap(const MrlRect& frame, std::shared_ptr<MrlMapData> data,
                                const MrlImageClass& tileSheet, const MrlImageClass& decorationSheet,
                                int tileWidth, int tileHeight, double scaleX, double scaleY) {
    // The data checks come before any member changes, so a throw here leaves the loaded map as it
    // was; a throw further down does not.
    if (!data || data->empty() || (*data)[0].empty()) throw std::invalid_argument("loadMap: empty map data");
    for (const auto& row : *data)
        if (row.size() < (*data)[0].size())
            throw std::invalid_argument("loadMap: a row is shorter than the first");
    mapData = std::move(data);
    mapFrame = frame;
    // Without a key every class load is a fresh scaled copy.
    decorations = GraphicCache::addBitmap(decorationSheet, false, false, nullptr, scaleX, scaleY);
    _pixels = GraphicCache::addBitmap(tileSheet, false, false, nullptr, scaleX, scaleY);

    heightInTiles = static_cast<int>(mapData->size());
    widthInTiles = static_cast<int>((*mapData)[0].size());
    // The sheets were scaled above, so the tile size follows: 8 at scale 2 is 16, and 5 at scale
    // 1.5 is 7, cut down from 7.5.
    if (scaleX != 1 && scaleX > 0) tileWidth = static_cast<int>(tileWidth * scaleX);
    if (scaleY != 1 && scaleY > 0) tileHeight = static_cast<int>(tileHeight * scaleY);
    // Left at 0, both sizes come from the height of the scaled sheet: a 64 by 16 strip gives 16 by
    // 16 tiles and four slices.
    _tileWidth = tileWidth != 0 ? tileWidth : _pixels->height();
    _tileHeight = tileHeight != 0 ? tileHeight : _tileWidth;
    if (_tileWidth <= 0 || _tileHeight <= 0)
        throw std::invalid_argument("loadMap: tile size is not positive");

    // The extra row and column make up for a tile partly cut off at the near edge. A frame 100
    // wide with tiles of 16 needs 7 columns and gets 8: 128 pixels, still 113 after a shift of 15.
    _screenRows = std::min(static_cast<int>(std::ceil(frame.height / _tileHeight)) + 1, heightInTiles);
    _screenCols = std::min(static_cast<int>(std::ceil(frame.width / _tileWidth)) + 1, widthInTiles);
    cachedTilemapBuffer =
        platform::Bitmap::create(_tileWidth * _screenCols, _tileHeight * _screenRows, false, 0xFF000000);
    width = widthInTiles * _tileWidth;
    height = heightInTiles * _tileHeight;

    _tiles.clear();
    _tiles.reserve(static_cast<size_t>(heightInTiles));
    for (int row = 0; row < heightInTiles; ++row) {
        _tiles.emplace_back();
        _tiles.back().reserve(static_cast<size_t>(widthInTiles));
        for (int column = 0; column < widthInTiles; ++column) {
            MrlTilePtr tile = tileClass(column, row);
            if (!tile) throw std::runtime_error("loadMap: the tile factory made no tile");
            // Stored before its number is set, because updateTileGraphic finds the tile through
            // _tiles. Going through setDataNum lets a derived tile work out its own state.
            _tiles.back().push_back(std::move(tile));
            updateTileGraphic(column, row, (*mapData)[static_cast<size_t>(row)][static_cast<size_t>(column)]);
        }
    }

    tileBMPs.clear();
    const int sheetW = _pixels->width(), sheetH = _pixels->height();
    // Slices are numbered left to right, then down. One is cut wherever its corner lies inside the
    // sheet, so a sheet 40 wide with tiles of 16 gives three per row.
    for (int top = 0; top < sheetH; top += _tileHeight) {
        for (int left = 0; left < sheetW; left += _tileWidth) {
            // Opaque, as the window is: composing is then a plain row copy.
            auto slice = platform::Bitmap::create(_tileWidth, _tileHeight, false, 0xFF000000);
            slice->copyPixels(*_pixels, {left, top, _tileWidth, _tileHeight}, 0, 0);
            tileBMPs.push_back(std::move(slice));
        }
    }
    return *this;
}

MrlTilePtr MrlTilemap::getTile(double px, double py) const {
    // The arguments are cells, not pixels: 2.4 gives 2, 2.5 gives 3, and -0.5 gives 0, still on
    // the map.
    const double column = std::floor(px + 0.5), row = std::floor(py + 0.5);
    // Written so that NaN falls outside.
    if (!(row >= 0 && row < heightInTiles && column >= 0 && column < widthInTiles)) return nullptr;
    MrlTile* tile = tileAt(static_cast<int>(column), static_cast<int>(row));
    return tile ? tile->shared_from_this() : nullptr;
}

MrlPoint MrlTilemap::getTilePos(double tx, double ty, bool centre) const {
    // Fractions are cut off here, where getTile rounds, and cells outside the map are not refused.
    // With tiles of 16 and the map at 0, 2.7 gives 32, or 40 for the centre.
    MrlPoint p(x + std::floor(tx) * _tileWidth, y + std::floor(ty) * _tileHeight);
    if (centre) {
        p.x += _tileWidth / 2.0;
        p.y += _tileHeight / 2.0;
    }
    return p;
}

void MrlTilemap::updateTileGraphic(int tx, int ty, int number) {
    if (MrlTile* tile = tileAt(tx, ty)) tile->setDataNum(number);
}

void MrlTilemap::resetBuffer() {
    cachedTilemapBuffer =
        platform::Bitmap::create(_tileWidth * widthInTiles, _tileHeight * heightInTiles, false, 0xFF000000);
}

// px and py are pixels in the window buffer, not on the screen. The slice or the black fill comes
// first because it covers the old square; the tint comes last and so colours the decorations too.
// With startingIndex 1, number 3 draws slice 2.
void MrlTilemap::composeTile(MrlTile& tile, int px, int py) {
    auto& buf = *cachedTilemapBuffer;
    const platform::IntRect square{px, py, _tileWidth, _tileHeight};
    // A number without a slice (a damaged save can carry one) leaves the square black.
    const long slice = static_cast<long>(tile.getDataNum()) - startingIndex;
    if (slice >= 0 && slice < static_cast<long>(tileBMPs.size())) {
        const auto& bmp = *tileBMPs[static_cast<size_t>(slice)];
        buf.copyPixels(bmp, bmp.rect(), px, py);
    } else {
        buf.fillRect(square, 0xFF000000);
    }
    if (decorations && !tile.decorationIndices.empty()) {
        const int perRow = decorations->width() / _tileWidth;
        for (int d : tile.decorationIndices) {
            if (d < 0 || perRow <= 0) continue;
            const int cx = d % perRow, cy = d / perRow;
            // A cell must start inside the sheet, as the slices do.
            if (static_cast<long>(cy) * _tileHeight >= decorations->height()) continue;
            buf.copyPixels(*decorations, {cx * _tileWidth, cy * _tileHeight, _tileWidth, _tileHeight}, px, py,
                           true);
        }
    }
    if (const auto& ct = tile.colorTransform()) tintSquare(square, tile.getColor(), *ct);
    tile.dirty = false;
}

void MrlTilemap::tintSquare(const platform::IntRect& square, int color, const platform::ColorTransform& ct) {
    auto& buf = *cachedTilemapBuffer;
    const platform::IntRect r = square.intersect(buf.rect());
    if (r.empty()) return;
    // The window is opaque, so its pixels are not premultiplied in effect and
    // the alpha multiplier changes nothing: a table per channel, filled from
    // the transform itself, gives exactly what the transform gives.
    auto it = _tintTables.find(color);
    if (it == _tintTables.end()) {
        // Bounds the memory at 256 tables of 768 bytes, 196,608 in all; a dropped table is filled
        // again when its colour next turns up.
        if (_tintTables.size() >= 256) _tintTables.clear();
        std::array<uint8_t, 768> table{};
        for (unsigned v = 0; v < 256; ++v) {
            // A grey of value v takes all three channels through the transform at once. Red
            // results fill entries 0 to 255, green 256 to 511, blue 512 to 767.
            const unsigned c = ct.apply(0xFF000000u | v << 16 | v << 8 | v);
            table[v] = static_cast<uint8_t>(c >> 16);
            table[256 + v] = static_cast<uint8_t>(c >> 8);
            table[512 + v] = static_cast<uint8_t>(c);
        }
        it = _tintTables.emplace(color, table).first;
    }
    const auto& t = it->second;
    uint8_t* base = buf.data();
    const int stride = buf.stride();
    for (int ry = r.y; ry < r.bottom(); ++ry) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(ry) * stride) + r.x;
        for (int rx = 0; rx < r.width; ++rx) {
            const uint32_t p = row[rx];
            row[rx] = 0xFF000000u | uint32_t(t[(p >> 16) & 0xFF]) << 16 |
                      uint32_t(t[256 + ((p >> 8) & 0xFF)]) << 8 | t[512 + (p & 0xFF)];
        }
    }
    // The pixels were written straight into memory, so the bitmap has to be told of the change.
    buf.markDirty();
}

void MrlTilemap::render() {
    if (!cachedTilemapBuffer || _tiles.empty() || _destroyed) return;
    MrlPoint p = getScreenXY();
    p.x -= mapFrame.x;
    p.y -= mapFrame.y;

    // floor, not a plain cast, keeps the steps even on both sides of zero: with tiles of 16, p.x =
    // 8 gives -1, where a cast would give 0.
    const int firstCol = static_cast<int>(std::floor(-p.x / _tileWidth));
    const int firstRow = static_cast<int>(std::floor(-p.y / _tileHeight));
    int txMin = firstCol, txMax = firstCol + _screenCols;
    int tyMin = firstRow, tyMax = firstRow + _screenRows;
    int colsCut = 0, rowsCut = 0;
    // Cells off the map are cut from the window and counted, so the copy below shrinks to match:
    // firstCol -2 with 8 columns on a wide map leaves cells 0 to 5 and a colsCut of 2.
    if (txMin < 0) {
        colsCut -= txMin;
        txMin = 0;
    }
    if (txMax > widthInTiles) {
        colsCut += txMax - widthInTiles;
        txMax = widthInTiles;
    }
    if (tyMin < 0) {
        rowsCut -= tyMin;
        tyMin = 0;
    }
    if (tyMax > heightInTiles) {
        rowsCut += tyMax - heightInTiles;
        tyMax = heightInTiles;
    }
    // Once the first cell changes, the squares of the buffer stand for other tiles, so the whole
    // window is composed again, hidden and unchanged tiles included.
    const bool moved = firstCol != _lastTxMin || firstRow != _lastTyMin;

    for (int row = tyMin; row < tyMax; ++row) {
        const auto& tiles = _tiles[static_cast<size_t>(row)];
        for (int column = txMin; column < txMax; ++column) {
            MrlTile& tile = *tiles[static_cast<size_t>(column)];
            if (moved || (tile.visible && tile.dirty))
                composeTile(tile, (column - txMin) * _tileWidth, (row - tyMin) * _tileHeight);
        }
    }

    const int w = (_screenCols - colsCut) * _tileWidth, h = (_screenRows - rowsCut) * _tileHeight;
    if (MrlGraphics::buffer && w > 0 && h > 0) {
        // The window starts on a tile boundary, often outside the frame: with tiles of 16 and
        // mapFrame.x 0, p.x = -20 gives txMin 1 and sx -4.
        const int sx = static_cast<int>(p.x + txMin * _tileWidth + mapFrame.x);
        const int sy = static_cast<int>(p.y + tyMin * _tileHeight + mapFrame.y);
        MrlGraphics::buffer->copyPixels(*cachedTilemapBuffer, {0, 0, w, h}, sx, sy);
    }
    ++MrlGraphics::numRenders;
    _lastTxMin = firstCol;
    _lastTyMin = firstRow;
}

void MrlTilemap::follow(int border) {
    MrlGraphics::followBounds(x + border * _tileWidth, y + border * _tileHeight, width - border * _tileWidth,
                              height - border * _tileHeight);
}

void MrlTilemap::destroy() {
    MrlObject::destroy();
    cachedTilemapBuffer.reset();
    tileBMPs.clear();
    for (auto& row : _tiles)
        for (auto& tile : row)
            if (tile) tile->destroy();
    _tiles.clear();
    _pixels.reset();
}

MrlTile* MrlTilemap::tileAt(int tx, int ty) const {
    if (tx < 0 || ty < 0 || tx >= widthInTiles || ty >= heightInTiles) return nullptr;
    // The counts and the tiles can disagree: destroy clears _tiles but keeps the counts, and
    // loadMap sets the counts before the rows are filled. This check gives null in both cases.
    if (static_cast<size_t>(ty) >= _tiles.size() || static_cast<size_t>(tx) >= _tiles[ty].size())
        return nullptr;
    return _tiles[static_cast<size_t>(ty)][static_cast<size_t>(tx)].get();
}

bool MrlTilemap::isBlockingView(int tx, int ty) {
    MrlTile* tile = tileAt(tx, ty);
    return !tile || tile->blocksView;
}

bool MrlTilemap::isBlockingMovement(int tx, int ty) {
    MrlTile* tile = tileAt(tx, ty);
    return !tile || tile->blocksMovement;
}

template <class T> static std::string toCSV(const std::vector<T>& values, int width) {
    if (width <= 0) return {};
    // Whole rows only: 7 values at width 3 make two rows and the last value is left out. Fractions
    // are cut toward zero, so 2.9 is written as 2.
    const size_t rows = values.size() / static_cast<size_t>(width);
    std::string out;
    for (size_t r = 0; r < rows; ++r) {
        if (r > 0) out += '\n';
        for (int c = 0; c < width; ++c) {
            if (c > 0) out += ", ";
            const double v = static_cast<double>(values[r * static_cast<size_t>(width) + c]);
            // Written as integers; what has no integer value reads 0.
            out += std::to_string(std::isfinite(v) ? static_cast<long long>(v) : 0LL);
        }
    }
    return out;
}

std::string MrlTilemap::arrayToCSV(const std::vector<double>& values, int width) {
    return toCSV(values, width);
}

std::string MrlTilemap::arrayToCSV(const std::vector<int>& values, int width) {
    return toCSV(values, width);
}

} // namespace mirel
