/*
 * Finds overlapping pairs of solid objects by sorting them into quarters of the world, so that
 * only objects filed in the same region are compared. add passes each object to place, which fills
 * the static fields that addObject and addToList read on the way down. overlap then walks the
 * nodes, and overlapNode tests one object against the list that _oa selects. All adding must be
 * done before overlap starts, because both use the same statics.
 */
#include "mirel/MrlQuadTree.h"

#include "mirel/MrlGroup.h"
#include "mirel/MrlUtil.h"

#include <cmath>

namespace mirel {

double MrlQuadTree::_min = 0;
MrlObjectPtr MrlQuadTree::_o;
double MrlQuadTree::_ol = 0;
double MrlQuadTree::_ot = 0;
double MrlQuadTree::_or = 0;
double MrlQuadTree::_ob = 0;
int MrlQuadTree::_oa = MrlQuadTree::A_LIST;
MrlQuadTree::Callback MrlQuadTree::_oc;

MrlQuadTree::MrlQuadTree(double px, double py, double w, double h, const MrlQuadTree* parent)
    : MrlRect(std::floor(px), std::floor(py), std::floor(w), std::floor(h)) {
    if (parent) {
        _listA = parent->_listA;
        _listB = parent->_listB;
    } else {
        // Only a root sets the limit, and its quarters reuse it: 640 by 480 with 4 divisions gives
        // 1120 / 8 = 140.
        _min = std::floor((w + h) / (2.0 * MrlUtil::quadTreeDivisions));
    }
    _canSubdivide = w > _min || h > _min;
    // The edges keep the unfloored values, so the quarters of an odd-sized
    // node meet at its middle lines with no gap between them.
    _l = px;
    _r = px + w;
    _t = py;
    _b = py + h;
    _hw = w / 2;
    _hh = h / 2;
    _mx = _l + _hw;
    _my = _t + _hh;
}

void MrlQuadTree::clearOperation() {
    // The static reference owns the object, so it would otherwise stay alive until the next
    // operation.
    _o.reset();
    _oc = nullptr;
}

void MrlQuadTree::add(const MrlObjectPtr& object, int list) {
    if (!object) return;
    _oa = list;
    if (object->_group) {
        if (auto* group = dynamic_cast<MrlGroup*>(object.get())) {
            // A copy: a member's hooks cannot change the walk.
            const auto members = group->members;
            for (const auto& m : members) {
                if (!m || !m->exists) continue;
                if (m->_group)
                    add(m, list);
                else if (m->getSolid())
                    place(m);
            }
        }
    }
    if (object->getSolid()) place(object);
}

void MrlQuadTree::place(const MrlObjectPtr& object) {
    _o = object;
    _ol = object->x;
    _ot = object->y;
    _or = object->x + object->width;
    _ob = object->y + object->height;
    addObject();
}

MrlQuadTree& MrlQuadTree::quarter(std::shared_ptr<MrlQuadTree>& slot, double px, double py) {
    if (!slot) slot = std::make_shared<MrlQuadTree>(px, py, _hw, _hh, this);
    return *slot;
}

void MrlQuadTree::addObject() {
    // Goes no deeper when the node is at the smallest size or the object covers it entirely.
    if (!_canSubdivide || (_l >= _ol && _r <= _or && _t >= _ot && _b <= _ob)) {
        addToList();
        return;
    }
    if (_ol > _l && _or < _mx) {
        if (_ot > _t && _ob < _my) {
            quarter(_nw, _l, _t).addObject();
            return;
        }
        if (_ot > _my && _ob < _b) {
            quarter(_sw, _l, _my).addObject();
            return;
        }
    }
    if (_ol > _mx && _or < _r) {
        if (_ot > _t && _ob < _my) {
            quarter(_ne, _mx, _t).addObject();
            return;
        }
        if (_ot > _my && _ob < _b) {
            quarter(_se, _mx, _my).addObject();
            return;
        }
    }
    // An object on a middle line goes into each quarter it touches: in a node from 0 to 100, x 40
    // to 60 and y 10 to 20 reaches _nw and _ne. The same pair can then meet in several nodes, so a
    // callback must accept repeats. One outside the node matches nothing and is not filed.
    if (_or > _l && _ol < _mx && _ob > _t && _ot < _my) quarter(_nw, _l, _t).addObject();
    if (_or > _mx && _ol < _r && _ob > _t && _ot < _my) quarter(_ne, _mx, _t).addObject();
    if (_or > _mx && _ol < _r && _ob > _my && _ot < _b) quarter(_se, _mx, _my).addObject();
    if (_or > _l && _ol < _mx && _ob > _my && _ot < _b) quarter(_sw, _l, _my).addObject();
}

void MrlQuadTree::addToList() {
    listInUse().push_back(_o);
    if (!_canSubdivide) return;
    // Quarters created later copy these lists in their constructor; existing ones must receive the
    // object here.
    for (auto* q : {&_nw, &_ne, &_se, &_sw})
        if (*q) (*q)->addToList();
}

// Checked again at test time, since an earlier callback or kill may have changed the object after
// it was filed.
static bool takesPart(const MrlObjectPtr& o) {
    return o && o->exists && o->getSolid();
}

bool MrlQuadTree::overlap(bool both, const Callback& callback) {
    _oc = callback;
    bool result = false;
    if (both) {
        // Selects the list to search, so this loop takes objects from A and tests them against B;
        // the next one reverses the roles against the quarters directly below.
        _oa = B_LIST;
        for (size_t i = 0; i < _listA.size(); ++i) {
            auto o = _listA[i].lock();
            if (!takesPart(o)) continue;
            _o = o;
            if (overlapNode()) result = true;
        }
        _oa = A_LIST;
        for (size_t i = 0; i < _listB.size(); ++i) {
            auto o = _listB[i].lock();
            if (!takesPart(o)) continue;
            for (auto* q : {&_nw, &_ne, &_se, &_sw}) {
                if (!*q) continue;
                _o = o;
                if ((*q)->overlapNode()) result = true;
            }
        }
    } else {
        _oa = A_LIST;
        for (size_t i = 0; i < _listA.size(); ++i) {
            auto o = _listA[i].lock();
            if (!takesPart(o)) continue;
            _o = o;
            // Starting after itself meets each pair of list entries once: three entries give 0-1,
            // 0-2 and 1-2.
            if (overlapNode(i + 1)) result = true;
        }
    }
    for (auto* q : {&_nw, &_ne, &_se, &_sw})
        if (*q && (*q)->overlap(both, callback)) result = true;
    return result;
}

bool MrlQuadTree::overlapNode(std::optional<size_t> start) {
    // Local copies keep the object and callback alive and unchanged even if the statics change
    // during the walk.
    const MrlObjectPtr o = _o;
    const Callback callback = _oc;
    const List& list = listInUse();
    const double e = MrlUtil::roundingError;
    bool result = false;
    for (size_t i = start.value_or(0); i < list.size(); ++i) {
        auto p = list[i].lock();
        if (!p || p == o || !takesPart(o) || !takesPart(p)) continue;
        // The rounding margin keeps objects that merely share an edge from counting as
        // overlapping.
        if (o->x + o->width < p->x + e || o->x + e > p->x + p->width || o->y + o->height < p->y + e ||
            o->y + e > p->y + p->height)
            continue;
        if (!callback) {
            // MrlObject's kill clears exists, so takesPart then rejects this object for the rest
            // of the list.
            o->kill();
            p->kill();
            result = true;
        } else if (callback(o, p)) {
            result = true;
        }
    }
    return result;
}

} // namespace mirel
