/*
 * Passes its vector of buttons to the row logic inherited from MrlRowContainer, which adds,
 * removes and lays them out; the second layOut argument stays false here.
 */
#include "mirel/MrlButtonContainer.h"

namespace mirel {

MrlButtonContainer::MrlButtonContainer(double px, double py, double w, double h, int align, int ord, int pad,
                                       int space)
    : MrlRowContainer(px, py, w, h, align, ord, pad, space) {}

void MrlButtonContainer::addButton(const MrlButtonPtr& button) {
    addToRow(buttons, button);
}

void MrlButtonContainer::removeButton(const MrlButtonPtr& button) {
    removeFromRow(buttons, button);
}

void MrlButtonContainer::updateLayout() {
    layOut(buttons, false);
}

} // namespace mirel
