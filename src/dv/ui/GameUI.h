#pragma once

#include "dv/ui/DvFloatText.h"
#include "dv/ui/DvTextNotification.h"
#include "dv/ui/DvVitalBar.h"
#include "mirel/MrlButton.h"
#include "mirel/MrlButtonContainer.h"
#include "mirel/MrlDialog.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlPoint.h"
#include "mirel/MrlRect.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlSpriteSheet.h"
#include "mirel/MrlText.h"
#include "platform/Bitmap.h"
#include "platform/Tweener.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dv {

class BagDialog;
class DvActor;
class DvBag;
class DvPanelContainer;
class DvChest;
class DvInventoryCell;
class DvItem;
class DvPlayer;
class Level;

// The bitmaps the display builds itself (a cell's glow, a projectile).
using GameUIBMPData = platform::Bitmap;

// The heads-up display of a running game: a screen-fixed dialog with the
// left belt (portrait, information box, map, inventory and "Menu" buttons),
// the hero's lives, gold, level and floor texts, the small bars under the
// hero, the notification stack and the targeting prompt. It is also where
// the model reaches the screen: floating texts, notifications, health bars,
// bursts, name popups, targeting and the spell projectile.
//
// It owns the belts and the inventory panel (bagDialog) and the sliding
// panels (panels): map, inventory, character sheet and message log.
class GameUI : public mirel::MrlDialog {
public:
    // --- statics ---
    // The display of the running game; none when there is none.
    static std::shared_ptr<GameUI> getInstance() { return instance.lock(); }
    static inline std::weak_ptr<GameUI> instance;
    // The running display's notification stack; none without one.
    static inline std::weak_ptr<DvTextNotification> notifications;
    // Floating texts waiting for their spot, and those rising or fading.
    static inline std::vector<DvFloatTextPtr> effectQueue;
    static inline std::vector<DvFloatTextPtr> effectsActive;
    // The item being aimed: targeting is on exactly while it is set.
    static inline std::shared_ptr<DvItem> targetSpell;
    static inline std::string targetString;
    // Help was asked while the inventory panel was open.
    static inline bool showInvHelp = false;
    // The in-game menu pushed over the play screen; none: the menu action
    // does nothing.
    static inline mirel::MrlStateClass menuScreen;

    static constexpr uint32_t DAMAGE_COLOUR = 0xFF2222;
    static constexpr uint32_t NOTIFY_COLOUR = 0xDE913A;
    static constexpr double PROJECTILE_SPEED = 160;
    static constexpr double PROJECTILE_MAX_SECONDS = 0.5;
    static constexpr double SNAP_RADIUS = 1.7;

    // --- members ---
    std::shared_ptr<mirel::MrlDialog> doodads;
    std::shared_ptr<mirel::MrlDialog> popups;
    mirel::MrlButtonContainerPtr leftButtons;
    mirel::MrlSpritePtr menuBelt;
    mirel::MrlButtonPtr btnMainView;
    mirel::MrlButtonPtr btnInfoView;
    mirel::MrlButtonPtr btnMapView;
    mirel::MrlButtonPtr btnInventoryView;
    mirel::MrlButtonPtr btnCharacterView;
    mirel::MrlButtonPtr btnMenu;
    mirel::MrlGroupPtr infoViewHearts;
    mirel::MrlTextPtr infoViewLives;
    mirel::MrlTextPtr infoViewMoney;
    mirel::MrlTextPtr infoViewLevel;
    mirel::MrlTextPtr infoViewFloor;
    DvHealthBarPtr infoViewHpBar;
    DvXpBarPtr infoViewXpBar;
    DvHealthBarPtr centralHealthBar;
    DvXpBarPtr centralXpBar;
    DvTextNotificationPtr notificationStack;
    mirel::MrlTextPtr targetText;
    mirel::MrlPoint targetLastPos;
    std::shared_ptr<BagDialog> bagDialog;
    std::shared_ptr<DvPanelContainer> panels;

    GameUI();
    ~GameUI() override;
    // Back to the start-up values of the statics (test fixtures).
    static void resetStatics();
    // Makes the display and enters it as the running one.
    static std::shared_ptr<GameUI> create();

    // Whether the current screen is a play screen whose game has started:
    // texts and notifications are dropped otherwise.
    static bool gameRunning();
    // The screen area the level is drawn in: (70, 0, W - 140, H - 40).
    static mirel::MrlRect getMapFrame();

    // --- floating texts, notifications, model hooks ---
    static void showEffectText(DvActor& creature, const std::string& text, uint32_t colour,
                               bool immediate = false);
    static void showDamageText(DvActor& creature, int amount);
    static void clearEffectText();
    static void showTextNotification(const std::string& text, uint32_t colour = NOTIFY_COLOUR);
    static void doInjureEffect(DvActor& creature);
    static void startEffectText(const DvFloatTextPtr& text);
    static void startAvailableEffects();
    static void effectDone();
    // A spell burst at a pixel position in the picture's colours.
    static void spellBurst(double x, double y, const platform::BitmapPtr& picture);

    void addHealthBar(const std::shared_ptr<DvActor>& creature);
    void initHealthBars();
    void initPopups();
    void initChests();
    void removePopups(Level& level);
    void hidePopups();
    void doPlayerInjureEffect(int ignored = 0);
    void doPlayerGainXP(int ignored = 0);
    void checkTileItems(DvActor& hero);
    void doAttackMiss(DvActor& attacker, DvActor& defender);
    void onBustChestCallBack(DvChest& chest);

    // --- targeting and the projectile ---
    static bool isTargeting() { return targetSpell != nullptr; }
    static void setTargeting(const std::shared_ptr<DvItem>& item);
    static void setTargetingPos(const mirel::MrlPoint& tile);
    static double getMouseTileX();
    static double getMouseTileY();
    // The play screen's frame while targeting: keys or pointer move the
    // cursor, a wait key confirms.
    void targetingFrame(bool& lastMouse, int& keyPressCounter);
    void updateTargeting(bool fromPointer = true);
    // Uses the aimed item on the picked tile when the pick is good, passes
    // the turn then, and ends targeting in every case. A dying hero picks
    // nothing.
    void targetingExecute(bool fromPointer);
    mirel::MrlPoint targetEnemyClosestToMouse(double radius);
    const mirel::MrlPoint& getTargetingPos() const { return targetLastPos; }
    // The ball of an aimed cast; its arrival lands the cast (completeUseOn).
    void shootXBall(const std::shared_ptr<DvActor>& caster, const std::shared_ptr<DvActor>& target,
                    const platform::BitmapPtr& picture, const std::shared_ptr<DvItem>& item);
    // A 27 x 27 ball of dots coloured from the picture.
    static platform::BitmapPtr getXBallGraphic(const platform::Bitmap* picture);
    // Ends every cast still in flight without its landing: the item is
    // ready again and the target is no ghost.
    void settleProjectiles();
    size_t projectilesInFlight() const { return _flights.size(); }

    // --- belt, panels and upkeep ---
    void showMapDlg();
    void showInvDlg();
    void showCharDlg();
    void pressMenu(bool sound = true);
    void pressHelp(bool sound = true);
    void setActive(bool flag = false);
    void disableAllButtons();
    void flashInventoryButton();
    void updatePlayerClass();
    void updateCharges();
    void updateCentralBarsPosition();
    // Draws or leaves out the display's parts that belong to the floor
    // (the hero's small bars, the tooltips of the hero and the monsters),
    // with the floor.
    void showFloorFigures(bool shown);
    bool overlapsPoint(double x, double y, bool plain = false) override;
    // The panel that is shown or sliding, and what the play screen asks of it.
    bool hasCurrentPanel() const;
    bool currentPanelBlocksInput() const;
    bool currentPanelDropping() const;
    bool mapPanelCurrent() const;
    void hideCurrentPanel();
    // Redraws the map panel.
    void updateMapPanel();
    // While the map panel is current: the pointer's offset in cells from the
    // centre of the hero's cell on it.
    std::optional<mirel::MrlPoint> mapPointerOffset() const;
    // The 5 potion-belt, 5 spell-belt, 6 clothing and 9 backpack cells bound
    // to new slots of the bag, then the trash cell.
    void addSlotsToBag(DvBag& bag);
    // The first belt key just pressed (the "spells" keys the spell belt,
    // then the "potions" keys the potion belt) whose cell holds an item that
    // takes the use; true when one did.
    bool hotkeys();

    void update() override;
    void kill() override;
    void destroy() override;

private:
    // The tooltip of the hero or of a monster of the floor.
    static bool isFloorTooltip(const mirel::MrlObject& tooltip);
    void buildCache();
    // The parts of the display in the order create adds them.
    void addOverlays();
    void addLeftBelt(DvPlayer* hero);
    void addInfoButtonBars(DvPlayer* hero);
    void addInfoButtonTexts(DvPlayer* hero);
    void addCentralBars(DvPlayer* hero);
    mirel::MrlButtonPtr cellButton(int iconFrame, const std::string& label);
    void addMainMenuButton();
    void addBeltCells();
    void connectBelt(const std::shared_ptr<GameUI>& self);
    void addPanels(const std::shared_ptr<GameUI>& self);
    void addTargetPrompt();
    // Raises the engine's re-bake flag when a belt button changed its look.
    void rebakeOnLookChange();
    // Lets the hero go of the texts and bars of this display.
    void releaseHero();
    // The tile the pointer picks: snapped onto an enemy for a creature item.
    mirel::MrlPoint pointerPick() const;
    void onXBallHit(uint64_t flight);

    struct Flight {
        uint64_t key = 0;
        platform::TweenId id = 0;
        std::weak_ptr<DvItem> item;
        std::weak_ptr<DvActor> caster;
        std::weak_ptr<DvActor> target;
        mirel::MrlSpritePtr ball;
        // The screen the ball flies on.
        std::weak_ptr<mirel::MrlState> screen;
        double dt = 0, x1 = 0, y1 = 0;
    };
    // Takes the ball off its screen and lets its picture go.
    static void leave(const Flight& flight);
    std::vector<Flight> _flights;
    uint64_t _nextFlight = 1;
    std::vector<bool> _looks;
};

using GameUIPtr = std::shared_ptr<GameUI>;

// The item and spell icons at three times their size.
class DvSheets {
public:
    static inline std::shared_ptr<mirel::MrlSpriteSheet> itemSheet;
    static inline std::shared_ptr<mirel::MrlSpriteSheet> spellSheet;
    static void initSheets();
    // The 48 x 48 picture of the named frame; frame 0 for a name the
    // sheet lacks.
    static platform::BitmapPtr getSpellPixels(const std::string& name);
    static platform::BitmapPtr getItemPixels(const std::string& name);
};

} // namespace dv
