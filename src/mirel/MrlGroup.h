#pragma once

#include "mirel/MrlObject.h"
#include "mirel/MrlSprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace mirel {

// Holds members in zIndex order; a slot may be empty. Members are relative
// to the group until its first update or reset, absolute after.
class MrlGroup : public MrlObject {
public:
    std::vector<MrlObjectPtr> members;
    MrlPoint _last;
    bool _first = true;
    MrlSpritePtr bakedSprite;
    platform::BitmapPtr _bakedPixels;
    std::optional<MrlRect> _bounds;
    bool _dirtyBaked = false;
    // While set, only the members it accepts are drawn (their own flags
    // still apply): an owner leaves a part of the group out of the picture
    // for a while without touching the flags that the members' owners keep.
    std::function<bool(const MrlObject&)> drawFilter;

    MrlGroup();
    ~MrlGroup() override;
    MrlGroup(const MrlGroup&) = delete;
    MrlGroup& operator=(const MrlGroup&) = delete;

    virtual MrlObjectPtr add(const MrlObjectPtr& member, bool shareScrollFactor = false);
    MrlObjectPtr remove(const MrlObjectPtr& member, bool splice = true);
    virtual MrlObjectPtr replace(const MrlObjectPtr& oldMember, const MrlObjectPtr& newMember);
    void sortMembersByZIndex();
    static int zIndexSort(const MrlObject* a, const MrlObject* b);

    void update() override;
    virtual void updateMembers();
    void reset(double x, double y) override;
    void saveOldPosition();
    void render() override;
    void renderMembers();
    void bakedRender();
    void updateAll();
    void setChildrenVisibility(bool visible);

    void kill() override;
    void destroy() override;
    void clearEventListeners() override;
    void pauseEventListeners() override;
    void resumeEventListeners() override;

    const MrlRect& setBounds(const MrlRect& rect, bool transparent = true);
    void bakeInBounds(double x, double y, double width, double height, bool transparent = true);
    void makeDirty() { _dirtyBaked = true; }

    bool has(const MrlObjectPtr& object) const;
    MrlObjectPtr getFirstAvail() const;
    bool resetFirstAvail(int x = 0, int y = 0);
    MrlObjectPtr getFirstExtant() const;
    MrlObjectPtr getFirstAlive() const;
    MrlObjectPtr getFirstDead() const;
    int getFirstNull() const;
    MrlObjectPtr getRandom() const;
    int countVisible() const;
    int countOnScreen() const;
    int countLiving() const;
    int countDead() const;

protected:
    // Calls fn with the member of each non-empty slot, held while fn runs.
    // The walk goes by index up to the count at the start and reads each slot
    // afresh: members may leave the list during a step.
    template <class F> void forEachMember(F&& fn) {
        const size_t n = members.size();
        for (size_t i = 0; i < n && i < members.size(); ++i)
            if (MrlObjectPtr m = members[i]) fn(*m);
    }

private:
    void resort();
    // True while the list is in order: sorted (or placed into) since the
    // last change of a member's zIndex, and not grown or shrunk from outside.
    bool knownSorted() const;
    void markSorted();
    static void join(const MrlObjectPtr& member);
    static void leave(const MrlObjectPtr& member);
    uint64_t _sortedAt = 0;
    size_t _sortedSize = SIZE_MAX;
    void carry(MrlObject& member, double dx, double dy);
};

using MrlGroupPtr = std::shared_ptr<MrlGroup>;

} // namespace mirel
