#pragma once

#include "dv/DvItemIcon.h"
#include "mirel/DvGraphicKey.h"
#include "mirel/DvPopup.h"
#include "mirel/MrlPoint.h"
#include "mirel/MrlRect.h"
#include "mirel/MrlSprite.h"
#include "platform/Bitmap.h"
#include "platform/ColorTransform.h"
#include "platform/Shape.h"

#include <memory>

namespace dv {

class DvItem;

// The transparent pictures of an icon: its composed picture and a spell's
// charge overlay.
using DvInventoryProxyBMPData = platform::Bitmap;

// The icon of an item lying in a slot that has a cell: the item's picture
// over the icon background with its stack count, a hidden name tooltip, and
// for spells a wedge that darkens the part not yet charged, drawn by an
// overlay sprite in the display's loose-icons group. The item owns its icon;
// whoever drops the item destroys the icon first.
class DvInventoryProxy : public mirel::MrlSprite, public DvItemIcon {
public:
    // The one selection of the whole inventory.
    static inline std::weak_ptr<DvInventoryProxy> theProxyBeingDragged;
    static inline const mirel::DvGraphicKey* backgroundKey = &mirel::DvGraphicKey::ItemBG;
    static inline const mirel::DvGraphicKey* backgroundSelectedKey = &mirel::DvGraphicKey::ItemSelectedBG;
    static inline const mirel::MrlRect clearChargeRect{0, 0, 94, 94};
    static inline mirel::MrlPoint s_controlPoint;
    static inline mirel::MrlPoint s_anchorPoint;

    // The item's 48 x 48 picture from the item or the spell sheet.
    static platform::BitmapPtr pictureOf(const DvItem& item);

    static std::shared_ptr<DvInventoryProxy> selected() { return theProxyBeingDragged.lock(); }
    // The item's icon; none when it has none.
    static std::shared_ptr<DvInventoryProxy> of(const DvItem& item);
    static void clearSelection() { theProxyBeingDragged.reset(); }

    // Throws std::logic_error "Cannot make two proxies for one inventory
    // item" for a missing item or one that has an icon already; the caller
    // stores the icon in the item.
    explicit DvInventoryProxy(const std::shared_ptr<DvItem>& item);
    ~DvInventoryProxy() override;

    std::weak_ptr<DvItem> item;
    platform::BitmapPtr background;
    std::shared_ptr<DvInventoryProxyBMPData> icon;
    mirel::DvPopupPtr namePopup;
    // Start angle of the last wedge drawn; 4 draws on the first update.
    double lastArcEnd = 4;
    mirel::MrlSpritePtr chargeArcSprite;
    std::shared_ptr<DvInventoryProxyBMPData> chargeArcBitmap;
    bool chargeArcVisible = true;

    // Recomposes the picture from the given one (none: the current icon),
    // the background and the stack count.
    void setIcon(const platform::BitmapPtr& picture = nullptr) override;
    // Redraws a spell's wedge when its charge angle changed.
    void updateCharge() override;
    void setChargeArcVisible(bool shown) override;
    // The item's full name and the hotkey of its cell.
    void updatePopupText() override;
    platform::BitmapPtr getPixels() const override { return MrlSprite::getPixels(); }
    // Moves, exchanges or sells the item into DvInventoryCell's target.
    void triggerUserInvokedSwap();

    // A pie sector from start to end about the centre, in quadratic pieces
    // of at most an eighth turn.
    static void drawChargeArc(platform::Shape& shape, double centreX, double centreY, double startAngle,
                              double endAngle, double radius, int direction);
    void updatechargeArcSprite(const platform::Shape& shape);

    void update() override;
    void destroy() override;

private:
    static const platform::ColorTransform& ctrans();
};

using DvInventoryProxyPtr = std::shared_ptr<DvInventoryProxy>;

} // namespace dv
