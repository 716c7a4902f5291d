#pragma once

#include "platform/Bitmap.h"

namespace dv {

// What the model asks of the icon that shows an item in an inventory cell.
// The cell makes the icon when the item enters its slot (DvItemCell); the
// item owns it, and whoever drops the item destroys the icon first.
class DvItemIcon {
public:
    virtual ~DvItemIcon() = default;

    // Redraws a spell's charge.
    virtual void updateCharge() = 0;
    virtual void setChargeArcVisible(bool shown) = 0;
    // Recomposes the picture from the given one (none: the current icon),
    // with the stack count.
    virtual void setIcon(const platform::BitmapPtr& picture = nullptr) = 0;
    // The item's full name and the hotkey of its cell.
    virtual void updatePopupText() = 0;
    // The composed picture; none before the first is drawn.
    virtual platform::BitmapPtr getPixels() const = 0;
    // Takes the icon off the display for good.
    virtual void destroy() = 0;
};

} // namespace dv
