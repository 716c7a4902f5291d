#pragma once

#include "mirel/Visibility.h"
#include "platform/ColorTransform.h"

#include <memory>
#include <optional>
#include <vector>

namespace mirel {

// One cell of a tile map. The map owns it and composes it into its window
// buffer while it is dirty and shown.
class MrlTile : public std::enable_shared_from_this<MrlTile> {
public:
    int mapX;
    int mapY;
    Visibility visibility = Visibility::UNSEEN;
    // While false a dirty tile keeps its old look until the window moves.
    bool visible = true;
    bool dirty = true;
    // Cells of the decoration sheet drawn over the tile, in order. Editing
    // the list does not make the tile dirty.
    std::vector<int> decorationIndices;
    // Carried for the game; the engine never reads them.
    bool blocksMovement = false;
    bool blocksView = false;
    bool isStairs = false;
    bool isDoor = false;

    MrlTile(int column, int row) : mapX(column), mapY(row) {}
    virtual ~MrlTile() = default;

    // An override calls this first, then derives its own state from the number.
    virtual int setDataNum(int number);
    int getDataNum() const { return _dataNum; }
    // 0xRRGGBB; bits above the low 24 are dropped.
    int setColor(int color);
    int getColor() const { return _color; }
    double setAlpha(double alpha);
    double getAlpha() const { return _alpha; }
    // None while the tint is white and the alpha 1.
    const std::optional<platform::ColorTransform>& colorTransform() const { return _ct; }
    virtual void destroy();

protected:
    int _dataNum = 0;
    int _color = 0xFFFFFF;
    double _alpha = 1;
    std::optional<platform::ColorTransform> _ct;
};

using MrlTilePtr = std::shared_ptr<MrlTile>;

} // namespace mirel
