#pragma once

#include "mirel/MrlGame.h"
#include "mirel/MrlGroup.h"
#include "mirel/MrlPoint.h"
#include "mirel/MrlState.h"
#include "platform/Bitmap.h"
#include "platform/Tweener.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dv {

class DvActor;
class DvBag;
class DvInventoryCell;
class DvItem;

// The heads-up display of a running game, as far as the play screen needs
// it until the display itself is built: it draws nothing, has no panels and
// never targets. It binds the bag's slots to plain cells, uses the belt
// items by hotkey, flies aimed casts as a timed projectile, opens the help
// overlay and the in-game menu, and keeps the notifications it was asked
// to show. Every other entry point does nothing.
class GameUI : public mirel::MrlGroup {
public:
    // The display of the running game; none when there is none.
    static std::shared_ptr<GameUI> getInstance() { return instance.lock(); }
    static inline std::weak_ptr<GameUI> instance;
    // Set by the help action when the inventory panel was the open panel.
    static inline bool showInvHelp = false;
    // The in-game menu pushed over the play screen; none: the menu action
    // does nothing.
    static inline mirel::MrlStateClass menuScreen;
    // The texts shown as notifications, newest last, while a game runs.
    static inline std::vector<std::string> notifications;

    // Holds the tooltips (the hero's among them).
    mirel::MrlGroupPtr popups;
    // The inventory's cells in binding order; the trash cell last.
    std::vector<std::shared_ptr<DvInventoryCell>> cells;

    GameUI();
    // Back to the start-up values of the statics (test fixtures).
    static void resetStatics() {
        instance.reset();
        showInvHelp = false;
        menuScreen = nullptr;
        notifications.clear();
    }
    // Makes the display and enters it as the running one.
    static std::shared_ptr<GameUI> create();

    // Listeners and bars of the floor's monsters and chests.
    void initChests() {}
    void initHealthBars() {}
    void initPopups() {}
    // The hero's listeners.
    void doPlayerInjureEffect(int) {}
    void doPlayerGainXP(int) {}
    void checkTileItems(DvActor&) {}
    void updateCharges() {}
    void updateCentralBarsPosition() {}
    void updatePlayerClass() {}
    void hidePopups();

    // Dropped unless the current screen is a play screen whose game runs.
    static void showTextNotification(const std::string& text, uint32_t colour);
    static void clearEffectText();
    static bool isTargeting() { return false; }
    static void setTargeting(const std::shared_ptr<DvItem>&) {}

    // The panels: none is ever current.
    bool hasCurrentPanel() const { return false; }
    bool currentPanelBlocksInput() const { return false; }
    bool currentPanelDropping() const { return false; }
    bool mapPanelCurrent() const { return false; }
    void showMapDlg() {}
    void showInvDlg() {}
    void showCharDlg() {}
    void hideCurrentPanel() {}
    void updateMapPanel() {}
    void setActive(bool) {}

    // The 5 potion-belt, 5 spell-belt, 6 clothing and 9 backpack cells
    // bound to new slots of the bag, then the trash cell.
    void addSlotsToBag(DvBag& bag);
    // The first belt key just pressed (the "spells" keys the spell belt,
    // then the "potions" keys the potion belt) whose cell holds an item that
    // takes the use; true when one did.
    bool hotkeys();
    // Pushes the help overlay over the play screen; nothing while it is
    // already on the stack.
    void pressHelp();
    // Pushes the in-game menu, when there is one.
    void pressMenu();

    // The projectile of an aimed cast: it arrives after its flight (pixels
    // / 160 seconds, at most 0.5 s) and the cast lands then.
    void shootXBall(const std::shared_ptr<DvActor>& user, const std::shared_ptr<DvActor>& target,
                    const platform::BitmapPtr& picture, const std::shared_ptr<DvItem>& item);
    // Ends every cast still in flight without its landing: the item is
    // ready again and the target is no ghost.
    void settleProjectiles();
    size_t projectilesInFlight() const { return _flights.size(); }

    void kill() override;
    void destroy() override;

private:
    struct Flight {
        platform::TweenId id = 0;
        std::weak_ptr<DvItem> item;
        std::weak_ptr<DvActor> target;
    };
    std::vector<Flight> _flights;
};

using GameUIPtr = std::shared_ptr<GameUI>;

} // namespace dv
