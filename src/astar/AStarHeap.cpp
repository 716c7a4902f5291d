#include "astar/AStarHeap.h"

#include <utility>

namespace dv {

void AStarHeap::push(AStarNode* node) {
    items.push_back(node);
    std::size_t i = items.size() - 1;
    while (i > 0) {
        const std::size_t parent = ((i + 1) >> 1) - 1;
        if (!(items[i]->f < items[parent]->f)) break;
        std::swap(items[i], items[parent]);
        i = parent;
    }
}

AStarNode* AStarHeap::pop() {
    AStarNode* root = items.front();
    AStarNode* last = items.back();
    items.pop_back();
    if (items.empty()) return root;
    items[0] = last;
    const std::size_t n = items.size();
    std::size_t i = 0;
    for (;;) {
        const std::size_t left = 2 * i + 1, right = left + 1;
        if (left >= n) break;
        if (right >= n) {
            if (items[i]->f > items[left]->f) std::swap(items[i], items[left]);
            break;
        }
        const std::size_t child = items[left]->f < items[right]->f ? left : right;
        if (!(items[i]->f > items[child]->f)) break;
        std::swap(items[i], items[child]);
        i = child;
    }
    return root;
}

} // namespace dv
