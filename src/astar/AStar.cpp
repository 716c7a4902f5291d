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
    if (width > 0 && height > 0) {
        open.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        spread.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
}

// A search that cannot reach the goal expands the start and every walkable
// node joined to it, each exactly once, drawing one random number for each:
// the count does not depend on the order the draws give. This flood counts
// those nodes without the heap or the draws, marking each with the stamp (a
// search that fails leaves its region so marked; g and h are left as they
// are, as no later search reads them under another stamp). 0 when the flood
// meets the goal: then only the search itself can tell the route.
std::size_t AStar::unreachedRegion(int stamp) {
    if (start == goal) return 0;
    const int w = width, h = height;
    AStarNode** const stack = spread.data();
    std::size_t top = 0, count = 0;
    start->searchIdx = stamp;
    stack[top++] = start;
    // Each node enters the stack once: the stack never holds more than the grid.
    auto reach = [&](AStarNode& next) {
        if (!next.walkable || next.searchIdx == stamp) return false;
        if (&next == goal) return true;
        next.searchIdx = stamp;
        stack[top++] = &next;
        return false;
    };
    while (top > 0) {
        AStarNode* const n = stack[--top];
        ++count;
        const int x = n->x, y = n->y;
        if ((x > 0 && reach(n[-1])) || (y > 0 && reach(n[-w])) || (x < w - 1 && reach(n[1])) ||
            (y < h - 1 && reach(n[w])))
            return 0;
    }
    return count;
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
    if (const std::size_t region = unreachedRegion(++c_searchIndex); region > 0) {
        mirel::MrlUtil::discardRandom(region);
        return nullptr;
    }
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
