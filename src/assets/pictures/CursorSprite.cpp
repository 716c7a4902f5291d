/*
 * Loads the cursor sheet and picks one frame by name.
 */
#include "assets/pictures/CursorSprite.h"

#include "assets/sheets/SpriteCursor.h"

namespace dv {

CursorSprite::CursorSprite(const std::string& frame, double px, double py) : mirel::MrlSprite(px, py) {
    loadGraphic(SpriteCursor::imageClass(), true, false, 32, 32);
    // Static, so the name table is built once for all cursors.
    static const auto index = mirel::MrlSpriteSheet::initSpriteIndexes(0, SpriteCursor::names());
    auto it = index.find(frame);
    // An unknown name shows frame 0.
    setFrame(it == index.end() ? 0 : it->second);
}

} // namespace dv
