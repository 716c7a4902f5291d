#include "mirel/MrlBootScene.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlSpriteSheet.h"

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
    auto sheet = platform::Bitmap::create(FRAME_SIZE * SHEET_COLUMNS, FRAME_SIZE * SHEET_ROWS, true, 0);
    for (int f = 0; f < SHEET_COLUMNS * SHEET_ROWS; ++f) {
        int ox = (f % SHEET_COLUMNS) * FRAME_SIZE, oy = (f / SHEET_COLUMNS) * FRAME_SIZE;
        for (int v = 0; v < FRAME_SIZE; ++v)
            for (int u = 0; u < FRAME_SIZE; ++u)
                sheet->setPixel32(ox + u, oy + v, sheetPixel(f, u, v));
    }
    return sheet;
}

const MrlImageClass& MrlBootScene::sheetClass() {
    static const MrlImageClass sheet{"mirel.MrlBootSheet", [] { return makeSheet(); }};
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
