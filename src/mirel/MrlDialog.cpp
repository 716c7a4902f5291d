/*
 * Moves a screen-fixed group by setting its position from a target or a mount, then shifting its
 * members by the distance covered since the saved position. The background setters share one
 * lazily made sprite and differ in how they fill it: a plain bitmap, a drawn shape, or a supplied
 * picture.
 */
#include "mirel/MrlDialog.h"

#include "mirel/MrlGraphics.h"
#include "platform/Shape.h"

#include <cmath>

namespace mirel {

MrlDialog::MrlDialog(double px, double py, double w, double h) : MrlGroup() {
    x = px;
    y = py;
    width = w;
    height = h;
    // The target starts at the given position; left at 0, the first update would pull the dialog
    // to the corner.
    targetX = px;
    targetY = py;
    scrollFactor->x = 0;
    scrollFactor->y = 0;
    _dialog = true;
}

MrlObjectPtr MrlDialog::add(const MrlObjectPtr& member, bool shareScrollFactor) {
    return MrlGroup::add(member, shareScrollFactor);
}

MrlObjectPtr MrlDialog::replace(const MrlObjectPtr& oldMember, const MrlObjectPtr& newMember) {
    if (newMember && newMember->scrollFactor) {
        newMember->scrollFactor->x = 0;
        newMember->scrollFactor->y = 0;
    }
    MrlGroup::replace(oldMember, newMember);
    return newMember;
}

void MrlDialog::update() {
    // Must run before x and y change, since updateMembers measures the shift from the saved
    // position. A mount overrides the target: mounted at (50, 60) with offsets (5, -10), the
    // dialog stands at (55, 50).
    saveOldPosition();
    if (targetX != x || targetY != y) {
        x = targetX;
        y = targetY;
    }
    if (mountObject) {
        x = mountObject->x + mountOffsetX;
        y = mountObject->y + mountOffsetY;
    }
    updateMotion();
    updateMembers();
}

void MrlDialog::updateMembers() {
    const double dx = x - _last.x, dy = y - _last.y;
    const bool moved = dx != 0 || dy != 0;
    forEachMember([&](MrlObject& m) {
        // A member that does not exist is skipped before the shift, so it keeps its old position
        // while the dialog moves; an inactive one that exists is still carried.
        if (!m.exists) return;
        if (moved) {
            if (auto* d = m._dialog ? dynamic_cast<MrlDialog*>(&m) : nullptr) {
                // A nested dialog takes its position from its target on update, so a shift written
                // to its x and y would be lost. Going from x 10 to 25 adds 15 to its targetX,
                // which its own update below picks up in the same frame.
                d->targetX += dx;
                d->targetY += dy;
            } else if (m._group) {
                m.reset(m.x + dx, m.y + dy);
            } else {
                m.x += dx;
                m.y += dy;
            }
        }
        if (m.active) {
            m.update();
            ++MrlGraphics::numUpdates;
        }
    });
}

void MrlDialog::destroy() {
    if (_destroyed) return;
    if (background) {
        background->destroy();
        background.reset();
    }
    MrlGroup::destroy();
}

MrlSprite& MrlDialog::makeBackground() {
    // Later setters reuse this sprite, so a new background replaces the picture and not the
    // member.
    if (!background) {
        background = std::make_shared<MrlSprite>(0, 0);
        background->zIndex = -1;
        add(background);
    }
    return *background;
}

platform::BitmapPtr MrlDialog::drawnBackground(const platform::Shape& fill) const {
    auto bmp = platform::Bitmap::create(static_cast<int>(width), static_cast<int>(height), true, 0);
    fill.draw(*bmp);
    return bmp;
}

namespace {

void outline(platform::Shape& s, double w, double h, double radius) {
    if (radius > 0)
        s.drawRoundRect(0, 0, w, h, radius, radius);
    else
        s.drawRect(0, 0, w, h);
}

} // namespace

void MrlDialog::setBackgroundColor(uint32_t colour, double cornerRadius) {
    MrlSprite& bg = makeBackground();
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    if (cornerRadius <= 0) {
        bg.setPixels(platform::Bitmap::create(w, h, true, colour));
        return;
    }
    platform::Shape s;
    // The alpha byte is masked off here: 0x80FF0000 fills as opaque 0xFF0000.
    s.beginFill(colour & 0xFFFFFF, 1);
    outline(s, width, height, cornerRadius);
    bg.setPixels(drawnBackground(s));
    // The bitmap is cut to whole pixels, so the sprite gets the dialog's exact size back: at width
    // 100.5 the bitmap is 100 wide and the sprite 100.5.
    bg.width = width;
    bg.height = height;
}

void MrlDialog::setBackgroundGraphic(const MrlImageClass& image, bool tiled, double cornerRadius) {
    MrlSprite& bg = makeBackground();
    // Untiled, the image is loaded as it is and the corner radius has no effect.
    if (!tiled) {
        bg.loadGraphic(image);
        return;
    }
    platform::Shape s;
    s.beginBitmapFill(image.make(), {}, true, false);
    outline(s, width, height, cornerRadius);
    bg.setPixels(drawnBackground(s));
    bg.width = width;
    bg.height = height;
}

void MrlDialog::setBackgroundKey(const DvGraphicKey& key) {
    makeBackground().loadCachedGraphic(key);
}

void MrlDialog::setBackgroundSprite(const MrlSpritePtr& sprite) {
    // Checked before makeBackground, so a missing sprite or bitmap neither creates a background
    // nor changes the present one.
    if (!sprite || !sprite->getPixels()) return;
    makeBackground().loadSuppliedGraphic(sprite->getPixels());
}

void MrlDialog::setBackgroundAlpha(int alpha) {
    if (background) background->setAlpha(alpha);
}

} // namespace mirel
