#pragma once

#include <cstdint>

namespace mirel {

class MrlGroup;

// An object's layer within its groups: reads and assigns as a 32-bit int. A
// change of the value while the object belongs to a group is counted, so
// that a group knows its order may be off and sorts fully at its next add,
// remove or replace instead of placing the one member.
class MrlZIndex {
public:
    MrlZIndex(int32_t value = 0) : _value(value) {}
    // A copy carries the value only: it belongs to no group.
    MrlZIndex(const MrlZIndex& other) : _value(other._value) {}
    MrlZIndex& operator=(const MrlZIndex& other) { return *this = other._value; }
    MrlZIndex& operator=(int32_t value) {
        if (value != _value && _groups > 0) ++_changes;
        _value = value;
        return *this;
    }
    MrlZIndex& operator+=(int32_t step) { return *this = _value + step; }
    MrlZIndex& operator-=(int32_t step) { return *this = _value - step; }
    operator int32_t() const { return _value; }

    // How many times a grouped object's value has changed in this run.
    static uint64_t changes() { return _changes; }

private:
    friend class MrlGroup;
    int32_t _value;
    // Memberships, as counted by the groups' add, remove, replace and destroy.
    int32_t _groups = 0;
    static inline uint64_t _changes = 0;
};

} // namespace mirel
