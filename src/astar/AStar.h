#pragma once

#include "astar/AStarHeap.h"
#include "astar/AStarNode.h"
#include "astar/IAStarSearchable.h"

#include <cstddef>
#include <vector>

namespace dv {

// A* over a searchable grid's nodes: four neighbours, each step costing the
// entered node's cost, the Manhattan distance as estimate. Nodes are marked
// with a search stamp instead of being cleared, and the neighbours of each
// expanded node are visited west, north, east, south or the other way round,
// drawn anew each time, so equally short routes vary from search to search.
// A goal out of the start's reach is told by a flood of the start's region
// first, which passes over the draws such a search would make.
class AStar {
public:
    // The stamp counter shared by every search; each search takes the next
    // value for its flood, and one more when the flood meets the goal.
    static int c_searchIndex;

    // Reads the grid's size and takes its node array itself, not a copy.
    explicit AStar(IAStarSearchable& searchable);

    // The start node, whose child links lead to the goal node (child none), or
    // none when the goal cannot be reached or either tile lies off the grid.
    // Start and goal on one tile give that node with no child. The links live
    // in the grid's nodes and hold until the next search.
    AStarNode* solve(int startX, int startY, int goalX, int goalY);

    int width = 0;
    int height = 0;
    AStarNode* nodes = nullptr;
    AStarNode* start = nullptr;
    AStarNode* goal = nullptr;

private:
    AStarHeap open;
    // The flood's stack of nodes still to spread from; room for every node.
    std::vector<AStarNode*> spread;

    std::size_t unreachedRegion(int stamp);

    void visit(AStarNode& from, AStarNode& next, int stamp, int goalX, int goalY);
};

} // namespace dv
