#pragma once

#include "mirel/MrlRowContainer.h"

#include <memory>
#include <vector>

namespace mirel {

// A screen-fixed row or column of engine objects laid out from either end;
// dialogs among them are placed through their target position and move
// there at their own next update.
class MrlObjectContainer : public MrlRowContainer {
public:
    std::vector<MrlObjectPtr> objects;

    explicit MrlObjectContainer(double x = 0, double y = 0, double width = 100, double height = 100,
                                int alignment = VERTICAL, int order = 0, int padding = 20, int spacing = 20);

    virtual void addObject(const MrlObjectPtr& object);
    virtual void removeObj(const MrlObjectPtr& object);
    void updateLayout() override;
    const std::vector<MrlObjectPtr>& getObjects() const { return objects; }
};

using MrlObjectContainerPtr = std::shared_ptr<MrlObjectContainer>;

} // namespace mirel
