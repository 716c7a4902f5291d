/*
 * Applies the shared row operations to one list of engine objects, so adding or removing an item
 * lays the others out again; removing an unlisted object does nothing.
 */
#include "mirel/MrlObjectContainer.h"

namespace mirel {

MrlObjectContainer::MrlObjectContainer(double px, double py, double w, double h, int align, int ord, int pad,
                                       int space)
    : MrlRowContainer(px, py, w, h, align, ord, pad, space) {}

void MrlObjectContainer::addObject(const MrlObjectPtr& object) {
    addToRow(objects, object);
}

void MrlObjectContainer::removeObj(const MrlObjectPtr& object) {
    removeFromRow(objects, object);
}

void MrlObjectContainer::updateLayout() {
    layOut(objects, true);
}

} // namespace mirel
