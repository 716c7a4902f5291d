#pragma once

#include "astar/AStarNode.h"

namespace dv {

// A grid that the path search can walk: width x height nodes in row-major
// order, the node of tile (x, y) at index y * width + x.
class IAStarSearchable {
public:
    virtual ~IAStarSearchable() = default;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    virtual AStarNode* getAStarNodes() = 0;
};

} // namespace dv
