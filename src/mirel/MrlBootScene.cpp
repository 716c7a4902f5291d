#include "mirel/MrlBootScene.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlSpriteSheet.h"

#include <vector>

namespace mirel {

uint32_t MrlBootScene::sheetPixel(int frame, int u, int v) {
    static const uint32_t colours[SHEET_COLUMNS * SHEET_ROWS] = {
        0xFFC0392B, 0xFFE67E22, 0xFFF1C40F, 0xFF27AE60, 0xFF16A085, 0xFF2980B9, 0xFF8E44AD, 0xFFBDC3C7,
    };
    // A transparent right column and bottom row show the merge, and the
    // light corner mark shows the facing mirror.
    if (u == FRAME_SIZE - 1 || v == FRAME_SIZE - 1) return 0;
    if (u < 4 && v < 4) return 0xFFFFFFF0;
    if (u == v) return 0xFF202020;
    return colours[frame % (SHEET_COLUMNS * SHEET_ROWS)];
}

platform::BitmapPtr MrlBootScene::makeSheet() {
    const int w = FRAME_SIZE * SHEET_COLUMNS, h = FRAME_SIZE * SHEET_ROWS;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * w + x] =
                sheetPixel((y / FRAME_SIZE) * SHEET_COLUMNS + x / FRAME_SIZE, x % FRAME_SIZE, y % FRAME_SIZE);
    auto sheet = platform::Bitmap::create(w, h, true, 0);
    sheet->setPixels(sheet->rect(), pixels);
    return sheet;
}

const MrlImageClass& MrlBootScene::sheetClass() {
    // Drawn once; every load gets a bitmap of its own over the same pixels.
    static const MrlImageClass sheet{"mirel.MrlBootSheet", [] {
                                         static const platform::BitmapPtr drawn = makeSheet();
                                         return drawn->clone();
                                     }};
    return sheet;
}

const std::vector<MrlBootScene::Placement>& MrlBootScene::layout() {
    static const std::vector<Placement> placements = [] {
        std::vector<Placement> p;
        for (int i = 0; i < 8; ++i)
            p.push_back({16.0 + 56 * i, 24, i, MrlSprite::RIGHT, 0});
        for (int i = 0; i < 8; ++i)
            p.push_back({16.0 + 56 * i, 88, 7 - i, MrlSprite::LEFT, 0});
        // Overlaps ordered by zIndex, added in the opposite order.
        p.push_back({200, 180, 0, MrlSprite::RIGHT, 5});
        p.push_back({216, 196, 5, MrlSprite::RIGHT, -1});
        p.push_back({232, 212, 2, MrlSprite::LEFT, 3});
        // Half off the left edge (drawn, clipped) and wholly off it (culled).
        p.push_back({-10, 240, 3, MrlSprite::RIGHT, 0});
        p.push_back({-40, 240, 4, MrlSprite::RIGHT, 0});
        return p;
    }();
    return placements;
}

void MrlBootScene::create() {
    MrlState::create();
    _group = std::make_shared<MrlGroup>();
    _group->x = GROUP_X;
    _group->y = GROUP_Y;
    for (const auto& p : layout()) {
        auto sprite = MrlSpriteSheet::getSprite(sheetClass(), p.frame, FRAME_SIZE, ZOOM);
        sprite->x = p.x;
        sprite->y = p.y;
        sprite->zIndex = p.zIndex;
        sprite->setFacing(p.facing);
        _group->add(sprite);
    }
    add(_group);
}

void MrlBootScene::render() {
    MrlState::render();
    ++_frames;
}

} // namespace mirel
