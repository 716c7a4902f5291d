#pragma once

#include "mirel/MrlDialog.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace mirel {

// The row layout that the button row and the object row share: a
// screen-fixed dialog that lays a list of items out in one column or one
// row, forward from the starting edge or backward from the far one, with
// padding at that edge and spacing between items; across, each item is
// centred. Members that are not in the list are drawn and updated but not
// laid out. Each row keeps its own list and names its own operations.
class MrlRowContainer : public MrlDialog {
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

    // Relative to the row before its first update, in screen pixels after it.
    virtual void updateLayout() = 0;

protected:
    MrlRowContainer(double x, double y, double width, double height, int alignment, int order, int padding,
                    int spacing);

    // Appends the item to the list, above the unlisted members, as a member,
    // and lays the list out.
    template <class T> void addToRow(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
        if (!item) return;
        list.push_back(item);
        item->zIndex = 1;
        add(item);
        updateLayout();
    }
    template <class T>
    void removeFromRow(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        remove(item);
        updateLayout();
    }
    // Places the listed items in list order; with `dialogsByTarget` a dialog
    // among them is given its target position, to move there at its own
    // next update, and every other item its position.
    template <class T> void layOut(const std::vector<std::shared_ptr<T>>& list, bool dialogsByTarget) {
        Cursor cursor = startCursor();
        for (const auto& item : list)
            if (item) place(*item, cursor, dialogsByTarget);
    }

private:
    struct Cursor {
        double at;
        bool first = true;
    };
    Cursor startCursor() const;
    void place(MrlObject& item, Cursor& cursor, bool dialogsByTarget) const;
};

} // namespace mirel
