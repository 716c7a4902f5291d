#pragma once

namespace mirel {

class MrlState;

// What a screen can hold.
class MrlObjectI {
public:
    virtual ~MrlObjectI() = default;
    virtual void onAdd(MrlState* screen) = 0;
    virtual void onRemove(MrlState* screen) = 0;
};

} // namespace mirel
