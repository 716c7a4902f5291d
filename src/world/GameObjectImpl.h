#pragma once

#include "mirel/MrlSprite.h"
#include "world/GameObject.h"

namespace dv {

// A sprite on a floor with a tile position and health; the base of the
// creatures and the items. Made at a tile's pixel position, it starts on
// that tile; construction enters it in no list.
class GameObjectImpl : public mirel::MrlSprite, public virtual GameObject {
public:
    int hp;
    int maxHp;

    explicit GameObjectImpl(double x = 0, double y = 0, int hp = 1);

    // Needs a current level with (x, y) on its map. An Actor moves between
    // the tiles' actor lists, a Loot between their loot lists, anything else
    // only changes position. The sprite does not move.
    std::shared_ptr<mirel::MrlPoint> setTilePos(int x, int y) override;
    std::shared_ptr<mirel::MrlPoint> getTilePos() const override { return _tilePos; }
    // The same point without taking a reference to it, for loops over many objects.
    const mirel::MrlPoint* tilePosition() const { return _tilePos.get(); }
    void setVisible(bool flag) override { visible = flag; }
    mirel::MrlObject* asScreenObject() override { return this; }
    // Health 0, the sprite released, the position dropped; the lists the
    // object is in are left as they are.
    void destroy() override;
    void onAdd(mirel::MrlState* screen) override { MrlSprite::onAdd(screen); }
    void onRemove(mirel::MrlState* screen) override { MrlSprite::onRemove(screen); }

protected:
    std::shared_ptr<mirel::MrlPoint> _tilePos;
};

} // namespace dv
