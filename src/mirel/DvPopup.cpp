/*
 * Builds a tooltip text in its fixed look and takes it apart again. destroy runs the removal hook
 * first, then leaves the group and the screen, and ends with the text's own teardown.
 */
#include "mirel/DvPopup.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"

namespace mirel {

DvPopup::DvPopup(int w, const std::string& text, const std::shared_ptr<MrlGroup>& popupGroup)
    : MrlText(0, 0, w, text, true, FONT), parent(popupGroup) {
    setFormat(FONT, 15, 0xC2AC30, "center", 0x000001);
    mouseBound = true;
}

void DvPopup::onRemove(MrlState* screen) {
    MrlText::onRemove(screen);
}

void DvPopup::destroy() {
    if (_destroyed) return;
    // Leaving the group may drop the last owner before the teardown ends.
    auto self = std::static_pointer_cast<MrlObject>(weak_from_this().lock());
    MrlState* screen = MrlGraphics::getState();
    onRemove(screen);
    if (auto group = parent.lock()) {
        // Without a shared owner there is no pointer to hand to remove, so only the link to the
        // group is dropped.
        if (self) {
            group->remove(self);
            if (screen) screen->remove(self);
        }
        parent.reset();
    }
    MrlText::destroy();
}

} // namespace mirel
