/*
 * Keeps an ordered list of members that move, update and draw together. Empty slots are allowed in
 * the list and sort to the front. The order by zIndex is remembered through a change count and the
 * list size, which lets single changes place one member instead of sorting again. On each update
 * the group notes its old position, moves, and carries its members by the difference. Once bounds
 * are set, drawing goes through a baked picture that is redrawn only when marked dirty or when a
 * rebake is forced.
 */
#include "mirel/MrlGroup.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlUtil.h"

#include <algorithm>
#include <cmath>

namespace mirel {

namespace {

// Turns the three-way result into the strict "less" that the standard sorting and searching calls
// require.
bool zLess(const MrlObjectPtr& a, const MrlObjectPtr& b) {
    return MrlGroup::zIndexSort(a.get(), b.get()) < 0;
}

} // namespace

MrlGroup::MrlGroup() : MrlObject() {
    _group = true;
}

// Members may outlive the group, so their group counts have to be lowered here.
MrlGroup::~MrlGroup() {
    for (const auto& m : members)
        leave(m);
}

void MrlGroup::join(const MrlObjectPtr& member) {
    if (member) ++member->zIndex._groups;
}

void MrlGroup::leave(const MrlObjectPtr& member) {
    if (member && member->zIndex._groups > 0) --member->zIndex._groups;
}

// The size test catches a list that grew or shrank without markSorted. Code that reorders members
// at an unchanged size has to sort them itself.
bool MrlGroup::knownSorted() const {
    return _sortedAt == MrlZIndex::changes() && _sortedSize == members.size();
}

void MrlGroup::markSorted() {
    _sortedAt = MrlZIndex::changes();
    _sortedSize = members.size();
}

void MrlGroup::resort() {
    if (MrlGraphics::autoZSort) sortMembersByZIndex();
}

// While the list is known to be in order, the member is placed where a full
// sort would put it (after its equals); else the list is sorted fully.
MrlObjectPtr MrlGroup::add(const MrlObjectPtr& member, bool shareScrollFactor) {
    join(member);
    if (shareScrollFactor && member) member->scrollFactor = scrollFactor;
    if (MrlGraphics::autoZSort && knownSorted()) {
        // With zIndexes 1, 2, 2, 3 a new 2 goes in at index 3, behind both equals.
        members.insert(std::upper_bound(members.begin(), members.end(), member, zLess), member);
        markSorted();
    } else {
        members.push_back(member);
        resort();
    }
    return member;
}

MrlObjectPtr MrlGroup::remove(const MrlObjectPtr& member, bool splice) {
    auto it = std::find(members.begin(), members.end(), member);
    if (it == members.end() || !member) return nullptr;
    leave(member);
    // Must be read before the erase, which changes the size and would make knownSorted fail.
    const bool sorted = MrlGraphics::autoZSort && knownSorted();
    if (splice) {
        members.erase(it);
    } else if (sorted) {
        // The empty slot goes after the empty slots at the front.
        auto slots = std::partition_point(members.begin(), it, [](const MrlObjectPtr& m) { return !m; });
        it->reset();
        // Removing b from (empty, a, b, c) gives (empty, empty, a, c): the others keep their
        // order.
        std::rotate(slots, it, it + 1);
    } else {
        // With automatic sorting off the slot stays where the member was; otherwise the resort
        // below brings it to the front.
        it->reset();
    }
    if (sorted)
        markSorted();
    else
        resort();
    return member;
}

MrlObjectPtr MrlGroup::replace(const MrlObjectPtr& oldMember, const MrlObjectPtr& newMember) {
    auto it = std::find(members.begin(), members.end(), oldMember);
    if (it == members.end() || !oldMember) return nullptr;
    leave(oldMember);
    join(newMember);
    *it = newMember;
    // A swap keeps the size, so the mark still holds for the other members and only this one can
    // be out of place.
    if (MrlGraphics::autoZSort && knownSorted()) {
        // Moved as a stable sort moves it: past the members that must come
        // before or after it, and no further.
        auto before = std::upper_bound(members.begin(), it, newMember, zLess);
        auto after = std::lower_bound(it + 1, members.end(), newMember, zLess);
        // At most one direction applies. Putting a 5 in place of the 2 in 1, 2, 3, 4 finds nothing
        // to pass on the left and the list's end on the right, which gives 1, 3, 4, 5.
        if (before != it)
            std::rotate(before, it, it + 1);
        else
            std::rotate(it, it + 1, after);
        markSorted();
    } else {
        resort();
    }
    return newMember;
}

int MrlGroup::zIndexSort(const MrlObject* a, const MrlObject* b) {
    if (!a && !b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    if (a->zIndex > b->zIndex) return 1;
    if (a->zIndex < b->zIndex) return -1;
    return 0;
}

// Stable: members of equal zIndex stay in the order they were added, which
// is also where a placing add puts them.
void MrlGroup::sortMembersByZIndex() {
    if (!members.empty()) std::stable_sort(members.begin(), members.end(), zLess);
    markSorted();
}

void MrlGroup::saveOldPosition() {
    // The first time, the old position counts as (0, 0), so the group's whole position is carried
    // to its members. For a group at (50, 20), a member placed at (5, 5) ends up at (55, 25).
    if (_first) {
        _last = MrlPoint(0, 0);
        _first = false;
    } else {
        _last = MrlPoint(x, y);
    }
}

void MrlGroup::carry(MrlObject& m, double dx, double dy) {
    // A nested group must go through reset, which carries its own members along. With only x and y
    // changed, its next update would record the new position as the old one and leave its members
    // behind.
    if (m._group)
        m.reset(m.x + dx, m.y + dy);
    else {
        m.x += dx;
        m.y += dy;
    }
}

void MrlGroup::updateMembers() {
    bool moved = x != _last.x || y != _last.y;
    double dx = x - _last.x, dy = y - _last.y;
    // Members are carried before their own update, so they step from the new place. Inactive ones
    // are still carried; those that do not exist are neither moved nor updated.
    forEachMember([&](MrlObject& m) {
        if (!m.exists) return;
        if (moved) carry(m, dx, dy);
        if (m.active) {
            m.update();
            ++MrlGraphics::numUpdates;
        }
    });
}

void MrlGroup::update() {
    MrlObject::update();
    // Comes before both the motion and the mount, so the difference handed to the members covers
    // either. A mount overrides whatever the motion gave.
    saveOldPosition();
    updateMotion();
    if (mountObject) {
        x = mountObject->x + mountOffsetX;
        y = mountObject->y + mountOffsetY;
    }
    updateMembers();
}

void MrlGroup::reset(double nx, double ny) {
    // Noted first so the jump can be measured. The next update notes the position again before
    // moving, so this distance is not carried twice.
    saveOldPosition();
    MrlObject::reset(nx, ny);
    if (x == _last.x && y == _last.y) return;
    double dx = x - _last.x, dy = y - _last.y;
    forEachMember([&](MrlObject& m) {
        if (m.exists) carry(m, dx, dy);
    });
}

void MrlGroup::render() {
    if (bakedSprite)
        bakedRender();
    else
        renderMembers();
}

void MrlGroup::renderMembers() {
    const size_t n = members.size();
    // Goes by index and checks both sizes: members added during drawing wait for the next pass,
    // and a list that shrinks is not overrun.
    for (size_t i = 0; i < n && i < members.size(); ++i) {
        MrlObject* m = members[i].get();
        if (!m || !m->exists || !m->visible) continue;
        if (drawFilter && !drawFilter(*m)) continue;
        if (MrlGraphics::autoVisible && !m->alwaysVisible && !m->onScreen()) continue;
        m->render();
        ++MrlGraphics::numRenders;
    }
}

void MrlGroup::bakedRender() {
    if (_dirtyBaked || MrlGraphics::rebakeAll) {
        double keptX = x, keptY = y;
        // Shifts the group so that the corner of the bounds falls on the bitmap's origin: with
        // left at 100, members at 120 are drawn at 20. Noting the position after the shift lets
        // the second updateMembers measure the way back.
        x -= _bounds->left();
        y -= _bounds->top();
        updateMembers();
        saveOldPosition();

        // Kept and put back before the baked sprite renders, which also lets a baked group inside
        // another return to the outer one's bitmap.
        auto previous = MrlGraphics::buffer;
        MrlGraphics::buffer = _bakedPixels;
        if (_bakedPixels->transparent())
            _bakedPixels->fillRect(
                {0, 0, static_cast<int>(_bounds->width), static_cast<int>(_bounds->height)}, 0);
        renderMembers();
        MrlGraphics::buffer = previous;
        _dirtyBaked = false;

        x = keptX;
        y = keptY;
        updateMembers();
        saveOldPosition();
    }
    bakedSprite->render();
}

// Unlike updateMembers, this ignores the active flag and carries nobody.
void MrlGroup::updateAll() {
    forEachMember([](MrlObject& m) {
        if (!m.exists) return;
        m.update();
        ++MrlGraphics::numUpdates;
    });
}

void MrlGroup::setChildrenVisibility(bool v) {
    for (auto& m : members)
        if (m) m->visible = v;
}

void MrlGroup::kill() {
    forEachMember([](MrlObject& m) { m.kill(); });
    MrlObject::kill();
}

void MrlGroup::destroy() {
    if (_destroyed) return;
    clearEventListeners();
    const size_t n = members.size();
    for (size_t i = 0; i < n && i < members.size(); ++i) {
        // Holding a pointer keeps the member alive through its own destroy, even if that takes it
        // out of the list. For the same reason the index is checked again afterwards. Emptied
        // slots are passed over by the later leave loop, so no count is lowered twice.
        MrlObjectPtr m = members[i];
        if (m) m->destroy();
        if (i < members.size()) {
            leave(members[i]);
            members[i].reset();
        }
    }
    for (const auto& m : members)
        leave(m);
    members.clear();
    MrlObject::destroy();
    bakedSprite.reset();
    _bakedPixels.reset();
}

void MrlGroup::clearEventListeners() {
    MrlObject::clearEventListeners();
    forEachMember([](MrlObject& m) { m.clearEventListeners(); });
}

void MrlGroup::pauseEventListeners() {
    MrlObject::pauseEventListeners();
    forEachMember([](MrlObject& m) { m.pauseEventListeners(); });
}

void MrlGroup::resumeEventListeners() {
    MrlObject::resumeEventListeners();
    forEachMember([](MrlObject& m) { m.resumeEventListeners(); });
}

// Making the baked sprite is what switches render to the baked path, and the dirty mark makes the
// first render fill it. Fractional sizes round up, so 10.2 gives 11 pixels. The returned reference
// shows the new values after another call.
const MrlRect& MrlGroup::setBounds(const MrlRect& rect, bool transparent) {
    bakedSprite = std::make_shared<MrlSprite>(rect.left(), rect.top());
    bakedSprite->scrollFactor = std::make_shared<MrlPoint>(0, 0);
    _bakedPixels = platform::Bitmap::create(static_cast<int>(std::ceil(rect.width)),
                                            static_cast<int>(std::ceil(rect.height)), transparent, 0);
    bakedSprite->lowLevelSetFramePixels(_bakedPixels);
    _dirtyBaked = true;
    _bounds = rect;
    return *_bounds;
}

void MrlGroup::bakeInBounds(double bx, double by, double bw, double bh, bool transparent) {
    setBounds(MrlRect(bx, by, bw, bh), transparent);
}

bool MrlGroup::has(const MrlObjectPtr& object) const {
    return object && std::find(members.begin(), members.end(), object) != members.end();
}

MrlObjectPtr MrlGroup::getFirstAvail() const {
    for (auto& m : members)
        if (m && !m->exists) return m;
    return nullptr;
}

// Does not grow the group: the answer is false when no member is free.
bool MrlGroup::resetFirstAvail(int rx, int ry) {
    auto m = getFirstAvail();
    if (!m) return false;
    m->reset(rx, ry);
    return true;
}

MrlObjectPtr MrlGroup::getFirstExtant() const {
    for (auto& m : members)
        if (m && m->exists) return m;
    return nullptr;
}

MrlObjectPtr MrlGroup::getFirstAlive() const {
    for (auto& m : members)
        if (m && m->exists && !m->dead) return m;
    return nullptr;
}

// Looks at the dead flag alone, so the member found may or may not exist, unlike in getFirstAlive.
MrlObjectPtr MrlGroup::getFirstDead() const {
    for (auto& m : members)
        if (m && m->dead) return m;
    return nullptr;
}

int MrlGroup::getFirstNull() const {
    for (size_t i = 0; i < members.size(); ++i)
        if (!members[i]) return static_cast<int>(i);
    return -1;
}

MrlObjectPtr MrlGroup::getRandom() const {
    const size_t n = members.size();
    if (n == 0) return nullptr;
    auto s = static_cast<size_t>(std::floor(MrlUtil::random() * static_cast<double>(n)));
    // Starts one past the drawn slot and wraps, trying that slot last: with 5 slots and 4 drawn,
    // index 0 comes first. Empty slots pass their chance to the next member, so in (empty, empty,
    // a, b) a is picked for three of the four draws.
    for (size_t k = 1; k <= n; ++k) {
        const auto& m = members[(s + k) % n];
        if (m) return m;
    }
    return nullptr;
}

template <class Pred> static int countMembers(const std::vector<MrlObjectPtr>& members, Pred pred) {
    int found = 0, count = 0;
    for (auto& m : members) {
        if (!m) continue;
        ++found;
        if (pred(*m)) ++count;
    }
    // -1 means there was no member to ask, and 0 that none matched; a list of empty slots alone
    // gives -1.
    return found == 0 ? -1 : count;
}

int MrlGroup::countVisible() const {
    return countMembers(members, [](MrlObject& m) { return m.visible; });
}
int MrlGroup::countOnScreen() const {
    return countMembers(members, [](MrlObject& m) { return m.onScreen(); });
}
// A member that neither exists nor is dead is counted neither here nor in countDead.
int MrlGroup::countLiving() const {
    return countMembers(members, [](MrlObject& m) { return m.exists && !m.dead; });
}
int MrlGroup::countDead() const {
    return countMembers(members, [](MrlObject& m) { return m.dead; });
}

} // namespace mirel
