#include "mirel/MrlButtonContainer.h"

#include "mirel/MrlRowLayout.h"

#include <algorithm>

namespace mirel {

MrlButtonContainer::MrlButtonContainer(double px, double py, double w, double h, int align, int ord, int pad,
                                       int space)
    : MrlDialog(px, py, w, h), alignment(align), order(ord), padding(pad), spacing(space) {}

void MrlButtonContainer::addButton(const MrlButtonPtr& button) {
    if (!button) return;
    buttons.push_back(button);
    button->zIndex = 1;
    add(button);
    updateLayout();
}

void MrlButtonContainer::removeButton(const MrlButtonPtr& button) {
    auto it = std::find(buttons.begin(), buttons.end(), button);
    if (it == buttons.end()) return;
    buttons.erase(it);
    remove(button);
    updateLayout();
}

void MrlButtonContainer::updateLayout() {
    const double ox = _first ? 0 : x, oy = _first ? 0 : y;
    std::vector<MrlObjectPtr> items(buttons.begin(), buttons.end());
    layOutRow(items, width, height, alignment == VERTICAL, order == 1, padding, spacing,
              [ox, oy](MrlObject& item, double ix, double iy) {
                  item.x = ox + ix;
                  item.y = oy + iy;
              });
}

} // namespace mirel
