#include "dv/ui/GameUI.h"

#include "data/Configuration.h"
#include "dv/DvActor.h"
#include "dv/DvBag.h"
#include "dv/DvEquipSlot.h"
#include "dv/DvItem.h"
#include "dv/DvItemSlot.h"
#include "dv/states/GameState.h"
#include "dv/states/HelpState.h"
#include "dv/ui/bag/DvInventoryCell.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"

#include <algorithm>
#include <cmath>

namespace dv {

GameUI::GameUI() {
    zIndex = 50;
    popups = std::make_shared<mirel::MrlGroup>();
    add(popups);
}

std::shared_ptr<GameUI> GameUI::create() {
    auto display = std::make_shared<GameUI>();
    instance = display;
    return display;
}

void GameUI::hidePopups() {
    if (!popups) return;
    for (const auto& member : popups->members)
        if (member) member->visible = false;
}

void GameUI::showTextNotification(const std::string& text, uint32_t) {
    auto play = GameState::current();
    if (!play || !play->started || play != GameState::currentScreen()) return;
    notifications.push_back(text);
}

void GameUI::clearEffectText() {
    notifications.clear();
}

void GameUI::addSlotsToBag(DvBag& bag) {
    using S = DvEquipSlot;
    std::vector<const S*> types;
    for (int i = 0; i < 5; ++i)
        types.push_back(&S::POTION);
    for (int i = 0; i < 5; ++i)
        types.push_back(&S::SPELL);
    for (const S* type : {&S::SHOES, &S::GLOVES, &S::ARMOR, &S::JEWELRY, &S::WEAPON, &S::HAT})
        types.push_back(type);
    for (int i = 0; i < 9; ++i)
        types.push_back(nullptr);
    for (const S* type : types) {
        auto cell = std::make_shared<DvInventoryCell>();
        bag.addSlot(cell, type);
        cells.push_back(cell);
    }
    cells.push_back(std::make_shared<DvInventoryCell>(true));
}

bool GameUI::hotkeys() {
    const auto& keys = mirel::MrlGraphics::keys;
    if (!keys || cells.size() < 10) return false;
    const auto& bindings = data::Configuration::bindings;
    auto use = [&](const std::string& key, size_t cell) {
        if (cell >= cells.size() || !keys->justPressed(key)) return false;
        auto slot = cells[cell]->slot.lock();
        if (!slot || !slot->item) return false;
        // Held: the use may empty the slot.
        const std::shared_ptr<DvItem> item = slot->item;
        return item->tryToActivate(true);
    };
    for (size_t i = 0; i < bindings.spells.size() && i < 5; ++i)
        if (use(bindings.spells[i], 5 + i)) return true;
    for (size_t i = 0; i < bindings.potions.size() && i < 5; ++i)
        if (use(bindings.potions[i], i)) return true;
    return false;
}

void GameUI::pressHelp() {
    if (HelpState::onStack()) return;
    showInvHelp = false;
    mirel::MrlGraphics::pushState(HelpState::getInstance());
}

void GameUI::pressMenu() {
    if (menuScreen)
        if (auto menu = menuScreen()) mirel::MrlGraphics::pushState(menu);
}

void GameUI::shootXBall(const std::shared_ptr<DvActor>& user, const std::shared_ptr<DvActor>& target,
                        const platform::BitmapPtr&, const std::shared_ptr<DvItem>& item) {
    const double distance = std::hypot(target->x - user->x, target->y - user->y);
    const double seconds = std::min(distance / 160, 0.5);
    std::weak_ptr<DvActor> weakUser = user, weakTarget = target;
    std::weak_ptr<DvItem> weakItem = item;
    std::weak_ptr<GameUI> self = std::static_pointer_cast<GameUI>(shared_from_this());
    auto id = std::make_shared<platform::TweenId>(0);
    *id = platform::Tweener::shared().delayedCall(seconds, [self, weakUser, weakTarget, weakItem, id] {
        if (auto display = self.lock())
            std::erase_if(display->_flights, [&](const Flight& f) { return f.id == *id; });
        auto cast = weakItem.lock();
        auto from = weakUser.lock();
        auto to = weakTarget.lock();
        if (cast && from && to) cast->completeUseOn(from, to);
    });
    _flights.push_back({*id, weakItem, weakTarget});
}

void GameUI::settleProjectiles() {
    const auto flying = std::move(_flights);
    _flights.clear();
    for (const Flight& flight : flying) {
        platform::Tweener::shared().stop(flight.id);
        if (auto item = flight.item.lock()) item->cancelUse();
        if (auto target = flight.target.lock()) target->isGhost = false;
    }
}

void GameUI::kill() {
    settleProjectiles();
    MrlGroup::kill();
}

void GameUI::destroy() {
    settleProjectiles();
    if (instance.lock().get() == this) instance.reset();
    cells.clear();
    popups.reset();
    MrlGroup::destroy();
}

} // namespace dv
