#pragma once

#include "astar/AStarNode.h"

#include <cstddef>
#include <vector>

namespace dv {

// The path search's open set: a binary min-heap on f kept in an array that
// lives from search to search. Ties stay where they are: a pushed node rises
// only past parents of strictly larger f, and a sinking node gives way to the
// right child when both children are equal.
//
// Each slot holds the node's f beside the node, so that the sifts compare
// without reading the nodes. A search that lowers the f of a node in the heap
// tells the heap (lowered), which writes the new f into the node's slot and
// leaves the slot where it is, as if the sifts read f from the node.
class AStarHeap {
public:
    void clear() { count = 0; }
    void reserve(std::size_t n) {
        if (n > slots.size()) slots.resize(n);
    }
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    // The nodes, root first.
    std::vector<AStarNode*> data() const;

    void push(AStarNode* node) {
        if (count == slots.size()) grow();
        // The new node's slot rises while its parent is strictly larger; the
        // parents it passes move down one level each.
        const int f = node->f;
        std::size_t i = count++;
        while (i > 0) {
            const std::size_t parent = (i - 1) >> 1;
            if (!(f < slots[parent].f)) break;
            slots[i] = slots[parent];
            i = parent;
        }
        slots[i] = Slot{f, node};
    }

    // The root; the heap must not be empty.
    AStarNode* pop() {
        AStarNode* root = slots[0].node;
        const std::size_t n = --count;
        if (n == 0) return root;
        // The last slot sinks from the root, the smaller child (the right
        // one on a tie) moving up in its place.
        const Slot last = slots[n];
        std::size_t i = 0;
        for (;;) {
            const std::size_t left = 2 * i + 1, right = left + 1;
            if (left >= n) break;
            std::size_t child = left;
            if (right < n && !(slots[left].f < slots[right].f)) child = right;
            if (!(last.f > slots[child].f)) break;
            slots[i] = slots[child];
            i = child;
        }
        slots[i] = last;
        return root;
    }

    // The node's f went down while it waits in the heap: its slot takes the
    // new f. A node not in the heap (already expanded) is left alone.
    void lowered(const AStarNode* node);

private:
    struct Slot {
        int f;
        AStarNode* node;
    };
    // slots[0, count) is the heap; the rest is room kept between searches.
    std::vector<Slot> slots;
    std::size_t count = 0;

    void grow();
};

} // namespace dv
