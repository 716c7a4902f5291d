/*
 * Runs a list of choices from key events, pointer releases and the per-frame update. Items are
 * added to the dialog and also kept in items, whose order the keys follow. The first item becomes
 * current in addItem; later changes go through moveTo, which takes the hover look off the old
 * choice before giving it to the new one. Input arrives through two listeners that toggleInput
 * adds and removes.
 */
#include "mirel/MrlMenu.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlMouse.h"
#include "mirel/SoundEffectsManager.h"
#include "platform/Key.h"

namespace mirel {

MrlMenu::MrlMenu(double px, double py, double w, double h) : MrlDialog(px, py, w, h) {
    // The handlers live in the menu's listener records and die with it.
    _keyHandler = makeHandler([this](platform::Event& e) { onKeyDown(e); });
    _mouseHandler = makeHandler([this](platform::Event& e) { onMouseUp(e); });
    // Needs both handlers made first. Within a constructor the virtual call runs this class's
    // version, not an override.
    toggleInput(true);
}

void MrlMenu::addItem(const MrlMenuItemPtr& item) {
    if (!item) return;
    item->zIndex = 2;
    add(item);
    items.push_back(item);
    if (items.size() == 1) {
        currentItem = 0;
        item->setHover(true);
    }
}

void MrlMenu::toggleInput(bool on) {
    inputEnabled = on;
    // Removing first keeps a second toggleInput(true) from registering the handlers twice.
    removeEventListener(platform::events::KEY_DOWN, _keyHandler);
    removeEventListener(platform::events::MOUSE_UP, _mouseHandler);
    if (on) {
        addEventListener(platform::events::KEY_DOWN, _keyHandler);
        addEventListener(platform::events::MOUSE_UP, _mouseHandler);
    }
}

void MrlMenu::playScrollSound() {
    if (_scrollSound) SoundEffectsManager::play(*_scrollSound);
}

void MrlMenu::playSelectSound() {
    if (_selectSound) SoundEffectsManager::play(*_selectSound);
}

// The caller must pass an index within items; only the old choice is range-checked here.
void MrlMenu::moveTo(int index) {
    if (currentItem >= 0 && currentItem < static_cast<int>(items.size()))
        items[static_cast<size_t>(currentItem)]->setHover(false);
    currentItem = index;
    items[static_cast<size_t>(currentItem)]->setHover(true);
}

void MrlMenu::onKeyDown(platform::Event& e) {
    const int n = static_cast<int>(items.size());
    switch (e.keyCode) {
    case platform::key::ENTER.code:
        playSelectSound();
        // Comes after the sound, so nothing of the menu is read once a callback that may destroy
        // it has run.
        if (currentItem >= 0 && currentItem < n) items[static_cast<size_t>(currentItem)]->doCallback();
        break;
    case platform::key::UP.code:
    case platform::key::W.code:
        playScrollSound();
        // Wraps around: with 3 items, Up from 0 goes to 2, and Down from 2 goes to 0.
        if (n > 0) moveTo(currentItem - 1 < 0 ? n - 1 : currentItem - 1);
        break;
    case platform::key::DOWN.code:
    case platform::key::S.code:
        playScrollSound();
        if (n > 0) moveTo(currentItem + 1 >= n ? 0 : currentItem + 1);
        break;
    default:
        break;
    }
}

void MrlMenu::onMouseUp(platform::Event&) {
    if (!inputEnabled || !exists || !visible || !active) return;
    const auto& mouse = MrlGraphics::mouse;
    if (!mouse || !mouse->justReleased()) return;
    if (currentItem < 0 || currentItem >= static_cast<int>(items.size())) return;
    // Held here: the callback may destroy the menu and free it, and the
    // select sound is the menu's own.
    auto keep = weak_from_this().lock();
    MrlMenuItemPtr item = items[static_cast<size_t>(currentItem)];
    if (item->overlapsPoint(mouse->x, mouse->y)) {
        item->doCallback();
        playSelectSound();
    }
}

void MrlMenu::update() {
    if (inputEnabled && !visible) toggleInput(false);
    const auto& mouse = MrlGraphics::mouse;
    if (inputEnabled && mouse) {
        for (size_t i = 0; i < items.size(); ++i) {
            // Skipping the current item keeps the scroll sound from playing at each update while
            // the pointer rests on it.
            if (static_cast<int>(i) == currentItem) continue;
            if (items[i]->overlapsPoint(mouse->x, mouse->y)) {
                moveTo(static_cast<int>(i));
                playScrollSound();
                break;
            }
        }
    }
    MrlDialog::update();
}

void MrlMenu::destroy() {
    if (_destroyed) return;
    toggleInput(false);
    MrlDialog::destroy();
}

} // namespace mirel
