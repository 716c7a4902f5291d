#pragma once

#include "astar/AStarNode.h"

#include <cstddef>
#include <vector>

namespace dv {

// The path search's open set: a binary min-heap on f kept in an array that
// lives from search to search. Ties stay where they are: a pushed node rises
// only past parents of strictly larger f, and a sinking node gives way to the
// right child when both children are equal.
class AStarHeap {
public:
    void clear() { items.clear(); }
    void reserve(std::size_t n) { items.reserve(n); }
    bool empty() const { return items.empty(); }
    std::size_t size() const { return items.size(); }
    // The array itself, root first.
    const std::vector<AStarNode*>& data() const { return items; }

    void push(AStarNode* node);
    // The root; the heap must not be empty.
    AStarNode* pop();

private:
    std::vector<AStarNode*> items;
};

} // namespace dv
