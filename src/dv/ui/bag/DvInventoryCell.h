#pragma once

#include <memory>

namespace dv {

class DvInventoryProxy;
class DvItemSlot;

// A cell of the inventory interface, bound to one bag slot. This is the
// least the bag needs of it: the inventory interface draws it and takes
// the taps.
class DvInventoryCell {
public:
    explicit DvInventoryCell(bool isTrash = false) : trash(isTrash) {}
    virtual ~DvInventoryCell() = default;

    std::weak_ptr<DvItemSlot> slot;
    std::shared_ptr<DvInventoryProxy> proxy;

    bool isTrashCell() const { return trash; }
    // Shows the icon, or none.
    virtual void setProxy(const std::shared_ptr<DvInventoryProxy>& icon) { proxy = icon; }

private:
    bool trash;
};

} // namespace dv
