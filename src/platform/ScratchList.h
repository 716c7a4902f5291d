#pragma once

#include <memory>
#include <vector>

namespace platform {

// Lists for walks that must not see changes made while they run (a copy of
// the children, the listeners, the tweens): reused from walk to walk, so
// that a steady frame allocates none. A walk started inside another (a
// listener that dispatches, a child that draws the tree) takes the next list,
// never the one still in use. A list is emptied when its walk ends, so it
// holds nothing alive between walks.
//
// Kept as a function's thread_local, one per kind of walk, so that it
// outlives any object that is destroyed during its own walk.
template <class T> class ScratchList {
public:
    class Lease {
    public:
        explicit Lease(ScratchList& owner) : _owner(owner), _items(owner.acquire()) {}
        ~Lease() {
            _items.clear();
            --_owner._depth;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& items() { return _items; }

    private:
        ScratchList& _owner;
        std::vector<T>& _items;
    };

    ScratchList() = default;
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    // The list to fill for one walk; given back when the lease ends.
    Lease take() { return Lease(*this); }

private:
    std::vector<T>& acquire() {
        if (_depth == _lists.size()) _lists.push_back(std::make_unique<std::vector<T>>());
        return *_lists[_depth++];
    }

    std::vector<std::unique_ptr<std::vector<T>>> _lists;
    size_t _depth = 0;
};

} // namespace platform
