/*
 * Places row items one at a time, with a cursor that carries the next free position along the row
 * from one item to the next.
 */
#include "mirel/MrlRowContainer.h"

namespace mirel {

MrlRowContainer::MrlRowContainer(double px, double py, double w, double h, int align, int ord, int pad,
                                 int space)
    : MrlDialog(px, py, w, h), alignment(align), order(ord), padding(pad), spacing(space) {}

MrlRowContainer::Cursor MrlRowContainer::startCursor() const {
    const double mainSize = alignment == VERTICAL ? height : width;
    // Backward rows start inside the far edge: a height of 100 with padding 20 starts at 80.
    return {order == 1 ? mainSize - padding : padding};
}

void MrlRowContainer::place(MrlObject& item, Cursor& cursor, bool dialogsByTarget) const {
    const bool vertical = alignment == VERTICAL;
    const double size = vertical ? item.height : item.width;
    const double across = vertical ? item.width : item.height;
    double at;
    if (order != 1) {
        if (!cursor.first) cursor.at += spacing;
        at = cursor.at;
        cursor.at += size;
    } else {
        // An item's position is its near corner, so its size comes off first: from 80, a size of
        // 30 lands at 50, and spacing 20 leaves the cursor at 30.
        cursor.at -= size;
        at = cursor.at;
        cursor.at -= spacing;
    }
    cursor.first = false;
    const double cross = (vertical ? width : height) / 2 - across / 2;
    // Relative to the row until its first update, as members are.
    const double ox = _first ? 0 : x, oy = _first ? 0 : y;
    const double ix = ox + (vertical ? cross : at), iy = oy + (vertical ? at : cross);
    if (auto* d = dialogsByTarget && item._dialog ? dynamic_cast<MrlDialog*>(&item) : nullptr) {
        d->targetX = ix;
        d->targetY = iy;
    } else {
        item.x = ix;
        item.y = iy;
    }
}

} // namespace mirel
