#include "mirel/MrlTile.h"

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
    rebuildTransform();
    dirty = true;
    return color;
}

double MrlTile::setAlpha(double alpha) {
    if (alpha > 1) alpha = 1;
    if (alpha < 0) alpha = 0;
    if (alpha == _alpha) return alpha;
    _alpha = alpha;
    rebuildTransform();
    dirty = true;
    return alpha;
}

void MrlTile::rebuildTransform() {
    if (_color == 0xFFFFFF && _alpha == 1) {
        _ct.reset();
        return;
    }
    platform::ColorTransform ct;
    ct.redMultiplier = ((_color >> 16) & 0xFF) / 255.0;
    ct.greenMultiplier = ((_color >> 8) & 0xFF) / 255.0;
    ct.blueMultiplier = (_color & 0xFF) / 255.0;
    ct.alphaMultiplier = _alpha;
    _ct = ct;
}

void MrlTile::destroy() {
    _ct.reset();
}

} // namespace mirel
