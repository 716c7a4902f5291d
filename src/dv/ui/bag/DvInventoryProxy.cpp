/*
 * Composes the icon of an item and carries out the move, exchange or sale of the selected one.
 * setIcon builds the picture in a fresh bitmap from background, item picture and stack count,
 * while a spell's charge wedge goes to a separate sprite that update keeps at the icon's position.
 * The icon holds its item weakly, so the methods lock it first and do nothing with the item once
 * it is gone. The selection is one static weak pointer shared by all icons. destroy must run
 * before the icon is dropped, because the display's group also holds the wedge sprite.
 */
#include "dv/ui/bag/DvInventoryProxy.h"

#include "assets/sheets/SpriteItems.h"
#include "assets/sheets/SpriteSpells.h"
#include "assets/sound/Pickup.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "dv/DvBag.h"
#include "dv/DvItem.h"
#include "dv/DvItemSlot.h"
#include "dv/DvPlayer.h"
#include "dv/DvSpell.h"
#include "dv/ui/GameUI.h"
#include "dv/ui/bag/BagDialog.h"
#include "dv/ui/bag/DvInventoryCell.h"
#include "dv/ui/panels/DvItemInfoDialog.h"
#include "mirel/GraphicCache.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlMouse.h"
#include "mirel/MrlSpriteSheet.h"
#include "mirel/MrlText.h"
#include "mirel/SoundEffectsManager.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace dv {

namespace {

constexpr double PI = std::numbers::pi;

} // namespace

platform::BitmapPtr DvInventoryProxy::pictureOf(const DvItem& item) {
    const bool spell = dynamic_cast<const DvSpell*>(&item) != nullptr;
    const mirel::MrlSpriteSheet* sheet =
        spell ? static_cast<const mirel::MrlSpriteSheet*>(SpriteSpells::instance.get())
              : SpriteItems::instance.get();
    // Without a loaded sheet the picture falls back to frame 0.
    const int frame = sheet ? sheet->getSpriteIndex(item.spriteIndex) : 0;
    auto sprite = mirel::MrlSpriteSheet::getSprite(
        spell ? SpriteSpells::imageClass() : SpriteItems::imageClass(), frame, 16, 3);
    return sprite->getFramePixels();
}

namespace {

// Null while there is no display, so callers test the result before adding or removing.
std::shared_ptr<mirel::MrlGroup> displayGroup(bool tooltips) {
    auto display = GameUI::getInstance();
    if (!display) return nullptr;
    return tooltips ? std::static_pointer_cast<mirel::MrlGroup>(display->popups)
                    : std::static_pointer_cast<mirel::MrlGroup>(display->doodads);
}

} // namespace

// An item whose icon is of another class gives null, as does one without an icon.
std::shared_ptr<DvInventoryProxy> DvInventoryProxy::of(const DvItem& item) {
    return std::dynamic_pointer_cast<DvInventoryProxy>(item.inventoryProxy);
}

const platform::ColorTransform& DvInventoryProxy::ctrans() {
    static const platform::ColorTransform halfAlpha{1, 1, 1, 0.5, 0, 0, 0, 0};
    return halfAlpha;
}

DvInventoryProxy::DvInventoryProxy(const std::shared_ptr<DvItem>& forItem) {
    if (!forItem || forItem->inventoryProxy)
        throw std::logic_error("Cannot make two proxies for one inventory item");
    loadCachedGraphic(*backgroundKey);
    background = mirel::GraphicCache::getBitmap(*backgroundKey);
    toggleDrag(false);
    zIndex = 5;
    // Set before setIcon, which reads the stack count through it.
    item = forItem;
    lastArcEnd = 4;
    setIcon(pictureOf(*forItem));

    auto tooltips = displayGroup(true);
    namePopup = std::make_shared<mirel::DvPopup>(180, forItem->computeFullName(), tooltips);
    namePopup->zIndex = 15;
    setPopup(namePopup);
    if (tooltips) tooltips->add(namePopup, true);

    if (forItem->isSpell()) {
        chargeArcSprite = std::make_shared<mirel::MrlSprite>();
        chargeArcSprite->zIndex = 16;
        chargeArcBitmap = platform::Bitmap::create(94, 94, true, 0);
        if (auto loose = displayGroup(false)) loose->add(chargeArcSprite, true);
        // Drawn once the icon is stored in its item.
        lastArcEnd = 4;
    }
}

DvInventoryProxy::~DvInventoryProxy() = default;

void DvInventoryProxy::setIcon(const platform::BitmapPtr& picture) {
    mirel::MrlGraphics::rebakeAll = true;
    // Without a picture the current icon serves as the source, which is how a changed stack count
    // is redrawn. After destroy both are null and the call ends at the next line.
    const platform::BitmapPtr source = picture ? picture : icon;
    if (!source || !background) return;
    // A new bitmap is filled before the old one is released, so the source may be the current icon
    // itself and the caller's picture is not shared.
    icon = platform::Bitmap::create(source->width(), source->height(), true, 0);
    icon->copyPixels(*source, source->rect(), 0, 0);

    auto composed = platform::Bitmap::create(background->width(), background->height(), true, 0);
    composed->copyPixels(*background, background->rect(), 0, 0);
    // Centres the icon: a background 54 wide and an icon 48 wide give 27 - 24 = 3.
    const int ix = static_cast<int>(std::trunc(background->width() / 2.0 - icon->width() / 2.0));
    const int iy = static_cast<int>(std::trunc(background->height() / 2.0 - icon->height() / 2.0));
    composed->copyPixels(*icon, icon->rect(), ix, iy, true);

    auto held = item.lock();
    // A single item shows no number.
    if (held && held->stackSize > 1) {
        mirel::MrlText count(0, 0, icon->width(), std::to_string(held->stackSize), true, "", 18, 0xFFFFFF,
                             "right");
        count.setProperties(false, false, false);
        count.setFormat("", 18, 0xFFFFFF, "right", 0x010101);
        count.calcFrame();
        // The text box is as wide as the icon and right aligned, so drawing it at x 0 puts the
        // digits near the icon's right side, their bitmap ending 2 above the icon's height.
        if (auto text = count.getPixels())
            composed->copyPixels(*text, text->rect(), 0, icon->height() - 2 - text->height(), true);
        count.destroy();
    }
    loadSuppliedGraphic(composed);
}

// The dark wedge runs clockwise from the charged share round to twelve o'clock. With 1 of 4 points
// the share is 0.25 and the start angle 0, three o'clock, so three quarters stay dark. At full
// charge start and end meet and the wedge has no area.
void DvInventoryProxy::updateCharge() {
    auto held = item.lock();
    if (!held || !chargeArcSprite || !chargeArcBitmap) return;
    // An item that requires no points counts as fully charged, which also avoids a division by
    // zero.
    const double share =
        held->statPointsRequired > 0 ? static_cast<double>(held->statPoints) / held->statPointsRequired : 1;
    const double start = -PI / 2 + 2 * PI * share;
    // Exact comparison is enough here: unchanged points repeat the same calculation and give the
    // same double.
    if (start == lastArcEnd) return;
    lastArcEnd = start;
    platform::Shape wedge;
    wedge.beginFill(0x000000, 1);
    // The centre of the 54 pixel square is 27, 27 and its corners are about 38.2 away, so a radius
    // of 47 covers them and the clipped wedge fills the square to its edges.
    drawChargeArc(wedge, 27, 27, start, -PI / 2 + 2 * PI, 47, 1);
    wedge.endFill();
    updatechargeArcSprite(wedge);
}

void DvInventoryProxy::updatechargeArcSprite(const platform::Shape& shape) {
    if (!chargeArcSprite || !chargeArcBitmap) return;
    chargeArcSprite->x = x;
    chargeArcSprite->y = y;
    const mirel::MrlRect& r = clearChargeRect;
    // The old wedge must be wiped first: the new one is blended at half opacity, so leftovers
    // would show through and darken with each redraw.
    chargeArcBitmap->fillRect(
        {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)},
        0);
    // Clipped to the cell's 54 x 54 square, then laid in at half opacity.
    auto wedge = platform::Bitmap::create(94, 94, true, 0);
    const platform::IntRect square{0, 0, 54, 54};
    shape.draw(*wedge, {}, &square);
    chargeArcBitmap->draw(*wedge, {}, &ctrans());
    chargeArcSprite->loadSuppliedGraphic(chargeArcBitmap);
    mirel::MrlGraphics::rebakeAll = true;
}

// Angles are in radians, and a direction of 1 or -1 makes them grow or shrink from startAngle; the
// sweep itself is taken without sign.
void DvInventoryProxy::drawChargeArc(platform::Shape& shape, double cx, double cy, double startAngle,
                                     double endAngle, double radius, int direction) {
    const double sweep = std::fabs(endAngle - startAngle);
    // The added 1 keeps n above zero for an empty sweep. A sweep of 5 radians gives floor(6.37) +
    // 1 = 7 pieces of about 0.714 each.
    const int n = static_cast<int>(std::floor(sweep / (PI / 4))) + 1;
    const double step = direction * sweep / n;
    shape.moveTo(cx, cy);
    shape.lineTo(cx + radius * std::cos(startAngle), cy + radius * std::sin(startAngle));
    // The control point of each piece lies where the tangents at its two ends cross, at radius /
    // cos(step / 2), so neighbouring pieces join without a kink.
    const double controlRadius = radius / std::cos(step / 2);
    for (int i = 0; i < n; ++i) {
        const double mid = startAngle + (i + 0.5) * step, end = startAngle + (i + 1) * step;
        s_controlPoint =
            mirel::MrlPoint(cx + controlRadius * std::cos(mid), cy + controlRadius * std::sin(mid));
        s_anchorPoint = mirel::MrlPoint(cx + radius * std::cos(end), cy + radius * std::sin(end));
        shape.curveTo(s_controlPoint.x, s_controlPoint.y, s_anchorPoint.x, s_anchorPoint.y);
    }
    shape.lineTo(cx, cy);
}

void DvInventoryProxy::setChargeArcVisible(bool shown) {
    chargeArcVisible = shown;
    if (chargeArcSprite) chargeArcSprite->visible = shown;
    mirel::MrlGraphics::rebakeAll = true;
}

void DvInventoryProxy::updatePopupText() {
    auto held = item.lock();
    if (!held || !namePopup) return;
    std::string text = held->computeFullName();
    const auto slot = held->itemSlot.lock();
    const auto cell = slot ? std::dynamic_pointer_cast<DvInventoryCell>(slot->cell) : nullptr;
    // The comparison is with -1 because 0 is a real hotkey, with the string key POPUP_0.
    if (cell && cell->popupHint != -1) {
        text += '\n';
        text += data::Resources::getString("POPUP_" + std::to_string(cell->popupHint));
    }
    namePopup->setText(text);
}

void DvInventoryProxy::triggerUserInvokedSwap() {
    auto target = DvInventoryCell::theCellBeingHoveredOver.lock();
    auto held = item.lock();
    if (!target || !held) return;
    // Holds this icon until the end of the method: resetting the item's pointer below may drop the
    // last other reference.
    auto self = std::static_pointer_cast<DvInventoryProxy>(shared_from_this());
    auto from = held->itemSlot.lock();
    if (target->isTrashCell) {
        // The item leaves its slot before it is paid for; held keeps it alive in between.
        DvBag* bag = from ? from->bag : nullptr;
        if (from) from->swapItem(nullptr);
        if (bag) bag->giveMoney(*held);
        destroy();
        held->inventoryProxy.reset();
        mirel::SoundEffectsManager::play(Pickup::soundClass());
    } else if (from) {
        auto to = target->slot.lock();
        if (to) {
            // Copied before the swap changes the target's content. When the target is empty this
            // is null, and the source slot is emptied in turn.
            const DvItemPtr other = to->item;
            to->swapItem(held);
            from->swapItem(other);
        }
    }
    if (auto hero = data::Registery::getPlayer<DvPlayer>()) hero->updateSprite();
    clearSelection();
}

void DvInventoryProxy::update() {
    MrlSprite::update();
    if (chargeArcSprite) {
        // The wedge sprite lives in the display's group, not under this icon, so it has to be
        // moved along here.
        chargeArcSprite->x = x;
        chargeArcSprite->y = y;
    }
    const auto& mouse = mirel::MrlGraphics::mouse;
    // Hovering changes the item information while nothing is selected. setItem returns at once for
    // the item already shown, so calling it on each update is cheap.
    if (!selected() && visible && mouse && overlapsPoint(mouse->x, mouse->y, true)) {
        auto display = GameUI::getInstance();
        auto held = item.lock();
        if (display && display->bagDialog && held)
            display->bagDialog->slidingPart->itemInfoDialog->setItem(held);
    }
}

void DvInventoryProxy::destroy() {
    if (_destroyed) return;
    // Clears the selection if it is this icon, so that selected() no longer hands out an icon
    // being torn down.
    if (selected().get() == this) clearSelection();
    MrlSprite::destroy();
    icon.reset();
    background.reset();
    namePopup.reset();
    if (chargeArcSprite) {
        // The group holds its own reference, so resetting the member alone would leave the wedge
        // on screen.
        if (auto loose = displayGroup(false)) loose->remove(chargeArcSprite);
        chargeArcSprite->destroy();
        chargeArcSprite.reset();
    }
    chargeArcBitmap.reset();
}

} // namespace dv
