#pragma once

#include "mirel/MrlButton.h"
#include "mirel/MrlRowContainer.h"

#include <memory>
#include <vector>

namespace mirel {

// A screen-fixed row or column of buttons laid out from either end, each
// button placed by its position.
class MrlButtonContainer : public MrlRowContainer {
public:
    std::vector<MrlButtonPtr> buttons;

    explicit MrlButtonContainer(double x = 0, double y = 0, double width = 100, double height = 100,
                                int alignment = VERTICAL, int order = 0, int padding = 20, int spacing = 20);

    virtual void addButton(const MrlButtonPtr& button);
    virtual void removeButton(const MrlButtonPtr& button);
    void updateLayout() override;
};

using MrlButtonContainerPtr = std::shared_ptr<MrlButtonContainer>;

} // namespace mirel
