#include "mirel/MrlTilemap.h"
#include "ScreenFixture.h"
#include "TestImages.h"
#include "mirel/MrlGraphics.h"

#include <cmath>
#include <cstdint>

using namespace mirel;

namespace {

// Slice n of the tile sheet is filled with 0xFF0000nn; its corner pixel is white.
MrlImageClass tileSheet(int w = 64, int h = 16, int tile = 8) {
    return {"dv.TestTiles", [=] { return testimages::makeNumbered(w, h, tile, tile); }};
}

// Cells of 8 x 8, 10 per row, 2 rows; cell n is transparent but for pixel
// (3, 3), which is 0xFFFF00nn.
MrlImageClass decorationSheet() {
    return {"dv.TestDecorations", [] {
                auto b = platform::Bitmap::create(80, 16, true, 0);
                for (int n = 0; n < 20; ++n)
                    b->setPixel32((n % 10) * 8 + 3, (n / 10) * 8 + 3, 0xFFFF0000u | uint32_t(n));
                return b;
            }};
}

std::shared_ptr<MrlMapData> filled(int w, int h, int value) {
    return std::make_shared<MrlMapData>(static_cast<size_t>(h),
                                        std::vector<int>(static_cast<size_t>(w), value));
}

// A map whose cell (c, r) holds (c + r) % 16.
std::shared_ptr<MrlMapData> diagonal(int w, int h) {
    auto d = filled(w, h, 0);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            (*d)[r][c] = (c + r) % 16;
    return d;
}

struct Recorder : MrlTile {
    using MrlTile::MrlTile;
    static inline std::vector<std::pair<int, int>> order;
    int setDataNum(int n) override {
        MrlTile::setDataNum(n);
        order.emplace_back(mapX, mapY);
        blocksView = n == 3;
        return n;
    }
};

struct Counted : MrlTile {
    using MrlTile::MrlTile;
    static inline int destroyed = 0;
    void destroy() override {
        ++destroyed;
        MrlTile::destroy();
    }
};

uint32_t slice(int n) {
    return 0xFF000000u | uint32_t(n);
}

} // namespace

class MrlTilemapTest : public ScreenTest {
protected:
    // Screen pixel inside the tile at (column, row) of a map at the origin with 8-pixel tiles.
    uint32_t at(int column, int row, int dx = 1, int dy = 1) const {
        return screen->getPixel32(column * 8 + dx + static_cast<int>(MrlGraphics::scroll.x),
                                  row * 8 + dy + static_cast<int>(MrlGraphics::scroll.y));
    }
};

TEST_F(MrlTilemapTest, WindowSizeFollowsTheFrameAndTheMap) {
    struct Case {
        double frameW, frameH;
        int mapW, mapH, cols, rows;
    } cases[] = {{340, 280, 32, 32, 12, 10}, {340, 280, 5, 4, 5, 4}, {320, 256, 32, 32, 11, 9}};
    for (const auto& c : cases) {
        MrlTilemap map;
        map.loadMap({0, 0, c.frameW, c.frameH}, filled(c.mapW, c.mapH, 0), tileSheet(128, 64, 32),
                    decorationSheet(), 32, 32);
        EXPECT_EQ(map._screenCols, c.cols) << c.frameW << " " << c.mapW;
        EXPECT_EQ(map._screenRows, c.rows);
        EXPECT_EQ(map.cachedTilemapBuffer->width(), c.cols * 32);
        EXPECT_EQ(map.cachedTilemapBuffer->height(), c.rows * 32);
        EXPECT_FALSE(map.cachedTilemapBuffer->transparent());
        EXPECT_EQ(map.width, c.mapW * 32);
        EXPECT_EQ(map.height, c.mapH * 32);
    }
}

TEST_F(MrlTilemapTest, TileSizeScaleAndSlices) {
    // Without a tile size the tiles are squares of the scaled sheet's height.
    MrlTilemap a;
    a.loadMap({0, 0, 100, 100}, filled(4, 4, 0), tileSheet(64, 8, 8), decorationSheet(), 0, 0, 2, 2);
    EXPECT_EQ(a._tileWidth, 16);
    EXPECT_EQ(a._tileHeight, 16);
    EXPECT_EQ(a.tileBMPs.size(), 8u);
    EXPECT_EQ(a.decorations->width(), 160);
    // A 100 x 70 sheet cut in 32-pixel slices: 4 per row (the last one partial), 3 rows.
    MrlTilemap b(5, 5);
    EXPECT_EQ(b._tileWidth, 5);
    b.loadMap({0, 0, 100, 100}, filled(4, 4, 0), tileSheet(100, 70, 32), decorationSheet(), 32, 32);
    ASSERT_EQ(b.tileBMPs.size(), 12u);
    EXPECT_EQ(b.tileBMPs[4]->getPixel32(1, 1), slice(3)); // makeNumbered counts 3 whole frames per row
    EXPECT_EQ(b.tileBMPs[3]->getPixel32(3, 1), slice(3));
    EXPECT_EQ(b.tileBMPs[3]->getPixel32(4, 1), 0xFF000000u); // beyond the sheet's right edge: black
}

TEST_F(MrlTilemapTest, TilesGetTheirNumbersInRowOrder) {
    Recorder::order.clear();
    MrlTilemap map;
    map.startingIndex = 1;
    map.tileClass = [](int c, int r) { return std::make_shared<Recorder>(c, r); };
    map.loadMap({0, 0, 64, 64}, diagonal(3, 2), tileSheet(), decorationSheet(), 8, 8);
    std::vector<std::pair<int, int>> expected{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    EXPECT_EQ(Recorder::order, expected);
    EXPECT_EQ(map.getTiles()[1][2]->getDataNum(), 3);
    EXPECT_TRUE(map.getTiles()[1][2]->blocksView);
    EXPECT_TRUE(map.isBlockingView(2, 1));
    EXPECT_FALSE(map.isBlockingView(0, 0));
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
        EXPECT_TRUE(map.isBlockingView(x, y));
        EXPECT_TRUE(map.isBlockingMovement(x, y));
    }
    // Tile number n is drawn with slice n - startingIndex.
    map.render();
    EXPECT_EQ(at(2, 1), slice(2));
    EXPECT_EQ(at(1, 0), slice(0));
    EXPECT_EQ(MrlGraphics::numRenders, 1);
}

TEST_F(MrlTilemapTest, ChangedTilesAreComposedWhenShownOrWhenTheWindowMoves) {
    MrlTilemap map;
    map.loadMap({0, 0, 40, 40}, diagonal(16, 16), tileSheet(), decorationSheet(), 8, 8);
    map.render();
    EXPECT_EQ(at(3, 2), slice(5));
    auto shown = map.getTile(3, 2);
    auto hidden = map.getTile(1, 1);
    hidden->visible = false;
    shown->setDataNum(9);
    hidden->setDataNum(9);
    EXPECT_TRUE(shown->dirty);
    map.render();
    EXPECT_EQ(at(3, 2), slice(9));
    EXPECT_FALSE(shown->dirty);
    EXPECT_EQ(at(1, 1), slice(2)); // hidden: old look kept, still dirty
    EXPECT_TRUE(hidden->dirty);

    // Less than a tile: the window only lands elsewhere.
    MrlGraphics::scroll = {-4, 0};
    screen->fill(0xFF000000);
    map.render();
    EXPECT_EQ(screen->getPixel32(1 * 8 + 1 - 4 + 4, 1 * 8 + 1), slice(2));
    EXPECT_TRUE(hidden->dirty);

    // One whole tile: everything in the window is composed again, hidden tiles too.
    MrlGraphics::scroll = {-8, 0};
    screen->fill(0xFF000000);
    map.render();
    EXPECT_FALSE(hidden->dirty);
    EXPECT_EQ(screen->getPixel32(1 * 8 + 1 - 8, 1 * 8 + 1), slice(9));
    EXPECT_EQ(screen->getPixel32(8 + 1, 8 + 1), slice(3)); // column 2 of row 1
    EXPECT_EQ(map._lastTxMin, 1);

    // Becoming visible is no change by itself: the tile must be dirty to be composed.
    hidden->visible = true;
    hidden->setDataNum(4);
    map.render();
    EXPECT_FALSE(hidden->dirty);

    // A hidden tile changed in place shows its new look on the first frame it is visible.
    hidden->visible = false;
    hidden->setDataNum(6);
    map.render();
    EXPECT_EQ(screen->getPixel32(1 * 8 + 1 - 8, 1 * 8 + 1), slice(4));
    hidden->visible = true;
    map.render();
    EXPECT_EQ(screen->getPixel32(1 * 8 + 1 - 8, 1 * 8 + 1), slice(6));
    EXPECT_FALSE(hidden->dirty);
}

TEST_F(MrlTilemapTest, WindowIsClampedToTheMapAndNotClippedToTheFrame) {
    MrlTilemap map;
    map.x = 50;
    map.y = 30;
    map.loadMap({20, 10, 40, 40}, diagonal(8, 8), tileSheet(), decorationSheet(), 8, 8);
    map.render();
    // Window starts at column 0, row 0 and lands at the map's origin.
    EXPECT_EQ(map._lastTxMin, -4);
    EXPECT_EQ(map._lastTyMin, -3);
    EXPECT_EQ(screen->getPixel32(51, 31), slice(0));
    EXPECT_EQ(screen->getPixel32(49, 31), 0xFF000000u);
    // 6 columns less the 4 cut off are drawn.
    EXPECT_EQ(screen->getPixel32(50 + 15, 31), slice(1));
    EXPECT_EQ(screen->getPixel32(50 + 16, 31), 0xFF000000u);

    // Scrolled past the frame's top-left: p = (-70, -36) relative to the frame,
    // so the window starts at column 8, row 4 and lands at (14, 6), reaching
    // two pixels beyond the frame's right edge (60).
    MrlTilemap big;
    big.x = 50;
    big.y = 30;
    big.loadMap({20, 10, 40, 40}, diagonal(16, 16), tileSheet(), decorationSheet(), 8, 8);
    MrlGraphics::scroll = {-100, -56};
    screen->fill(0xFF000000);
    big.render();
    EXPECT_EQ(big._lastTxMin, 8);
    EXPECT_EQ(big._lastTyMin, 4);
    EXPECT_EQ(screen->getPixel32(14 + 1, 6 + 1), slice(12));
    EXPECT_EQ(screen->getPixel32(14 + 47, 6 + 1), slice(1));
    EXPECT_EQ(screen->getPixel32(14 + 48, 6 + 1), 0xFF000000u);
    EXPECT_EQ(screen->getPixel32(13, 6 + 1), 0xFF000000u);
    EXPECT_EQ(screen->getPixel32(14 + 1, 6 + 47), slice((8 + 9) % 16));
}

TEST_F(MrlTilemapTest, GetTileRoundsHalvesUpward) {
    MrlTilemap map;
    map.loadMap({0, 0, 40, 40}, filled(5, 4, 0), tileSheet(), decorationSheet(), 8, 8);
    struct Case {
        double x, y;
        int column, row; // -1: none
    } cases[] = {{-0.5, 0, 0, 0},  {-0.6, 0, -1, -1}, {2.5, 1.49, 3, 1},  {4.49, 3.49, 4, 3},
                 {4.5, 0, -1, -1}, {0, 3.5, -1, -1},  {0, -0.51, -1, -1}, {std::nan(""), 0, -1, -1}};
    for (const auto& c : cases) {
        auto t = map.getTile(c.x, c.y);
        if (c.column < 0) {
            EXPECT_EQ(t, nullptr) << c.x << "," << c.y;
            continue;
        }
        ASSERT_NE(t, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(t->mapX, c.column);
        EXPECT_EQ(t->mapY, c.row);
    }
    map.updateTileGraphic(5, 0, 7); // outside: nothing
    map.updateTileGraphic(-1, 0, 7);
    map.x = 100;
    map.y = 200;
    MrlPoint p = map.getTilePos(2.7, 1.2);
    EXPECT_EQ(p.x, 116);
    EXPECT_EQ(p.y, 208);
    p = map.getTilePos(2.7, 1.2, true);
    EXPECT_EQ(p.x, 120);
    EXPECT_EQ(p.y, 212);
    p = map.getTilePos(-0.5, 0);
    EXPECT_EQ(p.x, 92);
}

TEST_F(MrlTilemapTest, TintAndAlphaOnlyDirtyOnChange) {
    MrlTile t(0, 0);
    t.dirty = false;
    EXPECT_EQ(t.setColor(0x1FFFFFF), 0xFFFFFF);
    EXPECT_EQ(t.setDataNum(0), 0);
    EXPECT_EQ(t.setAlpha(3), 1);
    EXPECT_FALSE(t.dirty);
    EXPECT_FALSE(t.colorTransform());
    EXPECT_EQ(t.setColor(0xFF404040), 0x404040);
    EXPECT_TRUE(t.dirty);
    ASSERT_TRUE(t.colorTransform());
    EXPECT_DOUBLE_EQ(t.colorTransform()->redMultiplier, 64 / 255.0);
    EXPECT_EQ(t.setAlpha(-1), 0);
    EXPECT_EQ(t.colorTransform()->alphaMultiplier, 0);
    t.setAlpha(1);
    t.setColor(0xFFFFFF);
    EXPECT_FALSE(t.colorTransform());
    EXPECT_EQ(t.visibility, Visibility::UNSEEN);
    EXPECT_EQ(MrlUtil::enumToString(&Visibility::IN_SIGHT, false), "IN_SIGHT");
    EXPECT_EQ(Visibility::SENSED.enumIndex(), 3);
}

TEST_F(MrlTilemapTest, DecorationsAndTintAreComposedOverTheSlice) {
    MrlTilemap map;
    map.loadMap({0, 0, 40, 40}, filled(4, 4, 5), tileSheet(), decorationSheet(), 8, 8);
    auto t = map.getTile(1, 1);
    t->decorationIndices = {12};
    auto grey = map.getTile(2, 1);
    grey->decorationIndices = {1};
    grey->setColor(0x808080);
    map.getTile(3, 1)->setColor(0);
    map.render();
    EXPECT_EQ(at(1, 1, 3, 3), 0xFFFF000Cu); // cell (2, 1) of the sheet
    EXPECT_EQ(at(1, 1, 4, 4), slice(5));    // the tile shows through
    EXPECT_EQ(at(2, 1, 3, 3), 0xFF800000u); // the decoration is tinted too
    EXPECT_EQ(at(2, 1, 0, 0), 0xFF808080u); // the sheet's white corner at 128/255
    EXPECT_EQ(at(3, 1, 0, 0), 0xFF000000u);
}

TEST_F(MrlTilemapTest, NumbersAndDecorationsWithoutPicturesDrawNothing) {
    MrlTilemap map;
    map.startingIndex = 1;
    map.loadMap({0, 0, 40, 40}, filled(4, 4, 3), tileSheet(), decorationSheet(), 8, 8);
    map.getTile(0, 0)->setDataNum(0);  // below the first slice
    map.getTile(1, 0)->setDataNum(17); // past the last
    map.getTile(2, 0)->setDataNum(-2147483647 - 1);
    map.getTile(3, 0)->decorationIndices = {-1, 20, 1000000, 2};
    map.render();
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(at(c, 0, 0, 0), 0xFF000000u) << c;
        EXPECT_EQ(at(c, 0, 4, 4), 0xFF000000u) << c;
        EXPECT_FALSE(map.getTile(c, 0)->dirty);
    }
    EXPECT_EQ(at(3, 0, 3, 3), 0xFFFF0002u);
    EXPECT_EQ(at(3, 0, 4, 4), slice(2));
    // A window move composes over stale pixels: a bad number still leaves black.
    MrlGraphics::scroll = {-8, 0};
    map.render();
    EXPECT_EQ(screen->getPixel32(1, 1), 0xFF000000u);
}

TEST_F(MrlTilemapTest, ResetBufferComposesOnlyShownDirtyTiles) {
    MrlTilemap map;
    map.loadMap({0, 0, 16, 16}, diagonal(6, 6), tileSheet(), decorationSheet(), 8, 8);
    map.render();
    map.resetBuffer();
    EXPECT_EQ(map.cachedTilemapBuffer->width(), 48);
    EXPECT_EQ(map.cachedTilemapBuffer->height(), 48);
    map.getTile(1, 0)->dirty = true;
    map.render();
    EXPECT_EQ(at(1, 0), slice(1));
    EXPECT_EQ(at(0, 0), 0xFF000000u);
}

TEST_F(MrlTilemapTest, FollowLimitsTheCamera) {
    MrlTilemap map;
    map.x = 16;
    map.loadMap({0, 0, 40, 40}, filled(100, 60, 0), tileSheet(), decorationSheet(), 8, 8);
    map.follow(1);
    ASSERT_TRUE(MrlGraphics::followMin);
    EXPECT_EQ(MrlGraphics::followMin->x, -(16 + 8));
    EXPECT_EQ(MrlGraphics::followMin->y, -8);
    EXPECT_EQ(MrlGraphics::followMax->x, 480 - (800 - 8));
    EXPECT_EQ(MrlGraphics::followMax->y, 320 - (480 - 8));
}

TEST_F(MrlTilemapTest, DestroyReleasesWhatTheMapOwns) {
    Counted::destroyed = 0;
    MrlTilemap map;
    map.tileClass = [](int c, int r) { return std::make_shared<Counted>(c, r); };
    map.loadMap({0, 0, 40, 40}, filled(3, 2, 0), tileSheet(), decorationSheet(), 8, 8);
    auto deco = map.decorations;
    map.destroy();
    EXPECT_EQ(Counted::destroyed, 6);
    EXPECT_TRUE(map.getTiles().empty());
    EXPECT_TRUE(map.tileBMPs.empty());
    EXPECT_FALSE(map.cachedTilemapBuffer);
    EXPECT_FALSE(map._pixels);
    EXPECT_EQ(map.getTile(0, 0), nullptr);
    EXPECT_TRUE(map.isBlockingView(0, 0));
    map.render();
    map.destroy();
    EXPECT_EQ(MrlGraphics::numRenders, 0);
}

TEST_F(MrlTilemapTest, BadMapDataIsRefused) {
    MrlTilemap map;
    auto ragged = std::make_shared<MrlMapData>(MrlMapData{{1, 2, 3}, {1, 2}});
    EXPECT_THROW(map.loadMap({0, 0, 8, 8}, ragged, tileSheet(), decorationSheet(), 8, 8),
                 std::invalid_argument);
    EXPECT_THROW(map.loadMap({0, 0, 8, 8}, std::make_shared<MrlMapData>(), tileSheet(), decorationSheet()),
                 std::invalid_argument);
}

TEST(MrlTilemapCsv, RowsOfWholeValues) {
    EXPECT_EQ(MrlTilemap::arrayToCSV(std::vector<int>{1, 2, 3, 4, 5}, 2), "1, 2\n3, 4");
    EXPECT_EQ(MrlTilemap::arrayToCSV(std::vector<double>{1.9, -2.5, 3}, 3), "1, -2, 3");
    EXPECT_EQ(MrlTilemap::arrayToCSV(std::vector<int>{}, 2), "");
    EXPECT_EQ(MrlTilemap::arrayToCSV(std::vector<int>{1}, 2), "");
    EXPECT_EQ(MrlTilemap::arrayToCSV(std::vector<int>{1, 2}, 0), "");
}
