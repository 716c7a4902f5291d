#pragma once

#include <memory>

namespace dv {

class DvItem;
class DvItemSlot;

// The inventory cell a bag slot is bound to (DvBag::addSlot), as the slot
// sees it: the display's cell shows the icon of the slot's item.
class DvItemCell {
public:
    virtual ~DvItemCell() = default;

    // Bound once; the trash cell gets no slot.
    std::weak_ptr<DvItemSlot> slot;
    bool isTrashCell = false;

    // Shows the item's icon, made for it when it has none; none empties the
    // cell.
    virtual void showItem(const std::shared_ptr<DvItem>& item) = 0;
};

} // namespace dv
