/*
 * Places a room's centre by adding half its width and height, rounded through roundHalfUp, to its
 * corner.
 */
#include "generators/bsp/Room.h"

#include "mirel/MrlUtil.h"

namespace dv {

Point Room::getCenter() const {
    using mirel::MrlUtil;
    return {x0 + static_cast<int>(MrlUtil::roundHalfUp(getWidth() / 2.0)),
            y0 + static_cast<int>(MrlUtil::roundHalfUp(getHeight() / 2.0))};
}

} // namespace dv
