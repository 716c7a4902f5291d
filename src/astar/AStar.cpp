#include "astar/AStar.h"

#include "mirel/MrlUtil.h"

#include <cstdlib>

namespace dv {

int AStar::c_searchIndex = 0;

namespace {

// The Manhattan distance from the node to the goal.
inline int estimate(const AStarNode& node, int goalX, int goalY) {
    return std::abs(node.x - goalX) + std::abs(node.y - goalY);
}

} // namespace

AStar::AStar(IAStarSearchable& searchable)
    : width(searchable.getWidth()), height(searchable.getHeight()), nodes(searchable.getAStarNodes()) {
    if (width > 0 && height > 0)
        open.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// Inline in the search loop: most neighbours are walls or already known.
[[gnu::always_inline]] inline void AStar::visit(AStarNode& from, AStarNode& next, int stamp, int goalX,
                                                int goalY) {
    if (!next.walkable) return;
    if (next.searchIdx != stamp) {
        next.checkSearch(stamp);
        next.parent = &from;
        next.h = estimate(next, goalX, goalY);
        next.g = from.g + next.cost;
        next.f = next.g + next.h;
        open.push(&next);
    } else if (from.g + next.cost < next.g) {
        // Improved in place: the node keeps its heap slot and is not pushed again.
        next.parent = &from;
        next.g = from.g + next.cost;
        next.f = next.g + next.h;
        open.lowered(&next);
    }
}

AStarNode* AStar::solve(int startX, int startY, int goalX, int goalY) {
    auto onGrid = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };
    if (!nodes || !onGrid(startX, startY) || !onGrid(goalX, goalY)) return nullptr;
    start = &nodes[startY * width + startX];
    goal = &nodes[goalY * width + goalX];
    const int stamp = ++c_searchIndex;
    open.clear();

    start->checkSearch(stamp);
    start->h = estimate(*start, goal->x, goal->y);
    start->f = start->g + start->h;
    open.push(start);

    const int gx = goal->x, gy = goal->y;
    // The grid's size in locals: the visits write ints into the nodes, which
    // the compiler would otherwise take as possibly changing the members.
    const int w = width, h = height;
    while (!open.empty()) {
        AStarNode* n = open.pop();
        if (n->x == gx && n->y == gy) {
            goal->child = nullptr;
            AStarNode* at = goal;
            while (at->parent && at != start) {
                at->parent->child = at;
                at = at->parent;
            }
            at->parent = nullptr;
            return at;
        }
        const int x = n->x, y = n->y;
        AStarNode* const here = n;
        if (mirel::MrlUtil::random() < 0.5) {
            if (x > 0) visit(*n, here[-1], stamp, gx, gy);
            if (y > 0) visit(*n, here[-w], stamp, gx, gy);
            if (x < w - 1) visit(*n, here[1], stamp, gx, gy);
            if (y < h - 1) visit(*n, here[w], stamp, gx, gy);
        } else {
            if (y < h - 1) visit(*n, here[w], stamp, gx, gy);
            if (x < w - 1) visit(*n, here[1], stamp, gx, gy);
            if (y > 0) visit(*n, here[-w], stamp, gx, gy);
            if (x > 0) visit(*n, here[-1], stamp, gx, gy);
        }
    }
    return nullptr;
}

} // namespace dv
