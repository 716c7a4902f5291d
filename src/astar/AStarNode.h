#pragma once

namespace dv {

// One tile of a path search grid. The level owns the nodes for the life of a
// floor; a search marks the nodes it touches with its stamp instead of
// clearing the grid first.
struct AStarNode {
    int x = 0;
    int y = 0;
    bool walkable = true;
    // Cost of entering the tile.
    int cost = 1;
    // Best known cost from the start, estimate to the goal, and their sum.
    int g = 0;
    int h = 0;
    int f = 0;
    // Predecessor on the best known path.
    AStarNode* parent = nullptr;
    // Successor on a found path; set only along the path a search returns.
    AStarNode* child = nullptr;
    // Stamp of the last search that touched the node.
    int searchIdx = -1;

    AStarNode() = default;
    AStarNode(int nodeX, int nodeY, bool isWalkable = true) : x(nodeX), y(nodeY), walkable(isWalkable) {}

    // Takes over a search's stamp, resetting g and h when the node was last
    // touched by another search. parent, child and f keep their values: every
    // step that reads them sets them first.
    void checkSearch(int stamp) {
        if (searchIdx != stamp) {
            g = 0;
            h = 0;
            searchIdx = stamp;
        }
    }
};

} // namespace dv
