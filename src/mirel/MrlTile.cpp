/*
 * Changes a tile's number, tint or alpha, and marks the tile dirty only when the value really
 * differs, so setting an equal value causes no redraw.
 */
#include "mirel/MrlTile.h"

#include "mirel/MrlUtil.h"

namespace mirel {

int MrlTile::setDataNum(int number) {
    if (number == _dataNum) return number;
    _dataNum = number;
    dirty = true;
    return number;
}

int MrlTile::setColor(int color) {
    color &= 0xFFFFFF;
    if (color == _color) return color;
    _color = color;
    _ct = MrlUtil::tintTransform(_color, _alpha);
    dirty = true;
    return color;
}

double MrlTile::setAlpha(double alpha) {
    // Clamped before the comparison: 1.5 on an opaque tile becomes 1 and changes nothing.
    if (alpha > 1) alpha = 1;
    if (alpha < 0) alpha = 0;
    if (alpha == _alpha) return alpha;
    _alpha = alpha;
    _ct = MrlUtil::tintTransform(_color, _alpha);
    dirty = true;
    return alpha;
}

void MrlTile::destroy() {
    _ct.reset();
}

} // namespace mirel
