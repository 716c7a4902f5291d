#include "mirel/MrlObjectContainer.h"

#include "mirel/MrlRowLayout.h"

#include <algorithm>

namespace mirel {

MrlObjectContainer::MrlObjectContainer(double px, double py, double w, double h, int align, int ord, int pad,
                                       int space)
    : MrlDialog(px, py, w, h), alignment(align), order(ord), padding(pad), spacing(space) {}

void MrlObjectContainer::addObject(const MrlObjectPtr& object) {
    if (!object) return;
    objects.push_back(object);
    object->zIndex = 1;
    add(object);
    updateLayout();
}

void MrlObjectContainer::removeObj(const MrlObjectPtr& object) {
    auto it = std::find(objects.begin(), objects.end(), object);
    if (it == objects.end()) return;
    objects.erase(it);
    remove(object);
    updateLayout();
}

void MrlObjectContainer::updateLayout() {
    const double ox = _first ? 0 : x, oy = _first ? 0 : y;
    layOutRow(objects, width, height, alignment == VERTICAL, order == 1, padding, spacing,
              [ox, oy](MrlObject& item, double ix, double iy) {
                  if (auto* d = item._dialog ? dynamic_cast<MrlDialog*>(&item) : nullptr) {
                      d->targetX = ox + ix;
                      d->targetY = oy + iy;
                  } else {
                      item.x = ox + ix;
                      item.y = oy + iy;
                  }
              });
}

} // namespace mirel
