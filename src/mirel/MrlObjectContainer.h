#pragma once

#include "mirel/MrlDialog.h"

#include <memory>
#include <vector>

namespace mirel {

// A screen-fixed row or column of engine objects laid out from either end;
// dialogs among them are placed through their target position and move
// there at their own next update. Members that are not in the list are
// drawn and updated but not laid out.
class MrlObjectContainer : public MrlDialog {
public:
    static constexpr int VERTICAL = 0;
    static constexpr int HORIZONTAL = 1;
    static constexpr int LEFT_TO_RIGHT = 0;
    static constexpr int RIGHT_TO_LEFT = 1;
    static constexpr int TOP_TO_BOTTOM = 0;
    static constexpr int BOTTOM_TO_TOP = 1;

    int alignment = VERTICAL;
    // 0: forward from the left or top; 1: backward from the right or bottom.
    int order = 0;
    double padding = 20;
    double spacing = 20;
    std::vector<MrlObjectPtr> objects;

    explicit MrlObjectContainer(double x = 0, double y = 0, double width = 100, double height = 100,
                                int alignment = VERTICAL, int order = 0, int padding = 20, int spacing = 20);

    virtual void addObject(const MrlObjectPtr& object);
    virtual void removeObj(const MrlObjectPtr& object);
    // Relative to the row before its first update, in screen pixels after it.
    virtual void updateLayout();
    const std::vector<MrlObjectPtr>& getObjects() const { return objects; }
};

using MrlObjectContainerPtr = std::shared_ptr<MrlObjectContainer>;

} // namespace mirel
