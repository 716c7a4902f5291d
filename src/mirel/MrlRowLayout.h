#pragma once

#include "mirel/MrlObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace mirel {

// Lays items out in one column (vertical) or one row, forward from the
// starting edge or backward from the far one, with padding at that edge and
// spacing between items; across, each item is centred. Positions are handed
// to `place` relative to the row's corner.
inline void layOutRow(const std::vector<MrlObjectPtr>& items, double rowWidth, double rowHeight,
                      bool vertical, bool backward, double padding, double spacing,
                      const std::function<void(MrlObject&, double, double)>& place) {
    const double mainSize = vertical ? rowHeight : rowWidth;
    const double crossSize = vertical ? rowWidth : rowHeight;
    double cursor = backward ? mainSize - padding : padding;
    bool first = true;
    for (const auto& item : items) {
        if (!item) continue;
        const double size = vertical ? item->height : item->width;
        const double across = vertical ? item->width : item->height;
        double at;
        if (!backward) {
            if (!first) cursor += spacing;
            at = cursor;
            cursor += size;
        } else {
            cursor -= size;
            at = cursor;
            cursor -= spacing;
        }
        first = false;
        const double cross = crossSize / 2 - across / 2;
        if (vertical)
            place(*item, cross, at);
        else
            place(*item, at, cross);
    }
}

} // namespace mirel
