#pragma once

#include "mirel/DvGraphicKey.h"
#include "mirel/MrlGroup.h"
#include "mirel/MrlImageClass.h"
#include "mirel/MrlSprite.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>

namespace platform {
class Shape;
}

namespace mirel {

// The off-screen bitmap of backgrounds a dialog draws itself (rounded or tiled).
using MrlDialogBMPData = platform::Bitmap;

// A group fixed to the screen that takes its position from a target at each
// update and carries its members along. Members made before the first update
// are given relative to the dialog; those added after it in screen pixels.
// Callers move a dialog through targetX and targetY, never through x and y.
class MrlDialog : public MrlGroup {
public:
    double targetX = 0;
    double targetY = 0;
    // Made by the first background setter; a member at zIndex -1.
    MrlSpritePtr background;

    explicit MrlDialog(double x = 0, double y = 0, double width = 100, double height = 100);

    // Sharing makes the member's scroll factor the dialog's own point.
    MrlObjectPtr add(const MrlObjectPtr& member, bool shareScrollFactor = true) override;
    // Returns the new object even when the old one is not a member.
    MrlObjectPtr replace(const MrlObjectPtr& oldMember, const MrlObjectPtr& newMember) override;
    void update() override;
    void updateMembers() override;
    void destroy() override;

    // 0xAARRGGBB without a radius; with one, the red, green and blue at full
    // opacity inside corners `cornerRadius` wide and high.
    virtual void setBackgroundColor(uint32_t colour, double cornerRadius = 0);
    virtual void setBackgroundGraphic(const MrlImageClass& image, bool tiled = false,
                                      double cornerRadius = 0);
    virtual void setBackgroundKey(const DvGraphicKey& key);
    // Shares the other sprite's source bitmap.
    virtual void setBackgroundSprite(const MrlSpritePtr& sprite);
    // Whole numbers: 0 hides the background, 1 or more shows it fully.
    // Without a background nothing happens.
    virtual void setBackgroundAlpha(int alpha);

protected:
    MrlSprite& makeBackground();
    // A transparent bitmap of the dialog's size cut to whole pixels, with the
    // shape drawn into it.
    platform::BitmapPtr drawnBackground(const platform::Shape& fill) const;
};

using MrlDialogPtr = std::shared_ptr<MrlDialog>;

} // namespace mirel
