#include "astar/AStarHeap.h"

#include <algorithm>

namespace dv {

std::vector<AStarNode*> AStarHeap::data() const {
    std::vector<AStarNode*> nodes;
    nodes.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        nodes.push_back(slots[i].node);
    return nodes;
}

void AStarHeap::lowered(const AStarNode* node) {
    // Rare (a route found shorter to a node already waiting), and the heap
    // holds only the search's frontier: a walk over it is cheap.
    for (std::size_t i = 0; i < count; ++i)
        if (slots[i].node == node) {
            slots[i].f = node->f;
            return;
        }
}

void AStarHeap::grow() {
    slots.resize(std::max<std::size_t>(16, 2 * slots.size()));
}

} // namespace dv
