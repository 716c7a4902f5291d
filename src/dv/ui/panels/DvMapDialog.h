#pragma once

#include "mirel/MrlDialog.h"
#include "mirel/MrlPoint.h"
#include "mirel/MrlRect.h"
#include "mirel/MrlSlidingDialog.h"
#include "mirel/MrlSprite.h"
#include "platform/Bitmap.h"
#include "platform/Shape.h"

#include <functional>
#include <memory>

namespace dv {

// The map picture's bitmap.
using DvMapDialogBMPData = platform::Bitmap;

// The map panel: the floor as the hero knows it, in coloured cells, with the
// stairs, loot, the monsters in sight and the hero. It blocks no input: the
// hero keeps acting while it is down, and a press on it is measured from the
// hero's cell.
class DvMapDialog : public mirel::MrlSlidingDialog {
public:
    static constexpr uint32_t STAIRS = 0xFFFFFF;
    static constexpr uint32_t HERO_INNER = 0xCFCFA2;
    static constexpr uint32_t HERO_OUTER = 0xFFFED2;
    static constexpr uint32_t MONSTER_CORE = 0xFF3333;

    mirel::MrlDialogPtr mapDialog;
    mirel::MrlSpritePtr mapSprite;
    mirel::MrlSpritePtr paper;
    mirel::MrlPoint mapSize{224, 224};
    mirel::MrlRect clearRect{0, 0, 224, 224};
    platform::Shape mapShape;
    std::shared_ptr<DvMapDialogBMPData> mapBitmap;
    mirel::MrlPoint cellSize{7, 7};
    double px = 0;
    double py = 0;

    DvMapDialog(double x, double y, double width, double height, int direction = TOP);

    void show(std::function<void()> callback = nullptr) override;
    // Redraws the map from the current level.
    void updateDialog() override;
    // The hero marker's centre and the map picture's corner on the screen.
    double getPlayerX() const { return px + mapSprite->x; }
    double getPlayerY() const { return py + mapSprite->y; }
    double getOriginX() const { return mapSprite->x; }
    double getOriginY() const { return mapSprite->y; }
    void destroy() override;
};

using DvMapDialogPtr = std::shared_ptr<DvMapDialog>;

} // namespace dv
