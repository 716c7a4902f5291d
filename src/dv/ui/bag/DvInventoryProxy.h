#pragma once

#include "platform/Bitmap.h"

#include <memory>

namespace dv {

class DvItem;

// The icon of an item in an inventory cell. This is the least the bag and
// the items need of it: the inventory interface gives it its picture, count,
// charge wedge and name popup.
class DvInventoryProxy {
public:
    explicit DvInventoryProxy(const std::weak_ptr<DvItem>& forItem) : item(forItem) {}
    virtual ~DvInventoryProxy() = default;

    std::weak_ptr<DvItem> item;
    bool visible = false;
    bool chargeArcVisible = true;
    bool dead = false;

    // The icon's picture; null while it has none.
    virtual platform::BitmapPtr getPixels() const { return nullptr; }
    // Redraws with the item's stack count.
    virtual void setIcon() {}
    // Redraws the charge wedge of a spell.
    virtual void updateCharge() {}
    // The item's full name and the cell's hotkey hint.
    virtual void updatePopupText() {}
    virtual void setChargeArcVisible(bool shown) { chargeArcVisible = shown; }
    virtual void destroy() { dead = true; }
};

} // namespace dv
