/*
 * Builds, updates and takes down the in-game display: the belt of buttons, the hero's figures, the
 * bars under the hero, the bag and the sliding panels. The building steps run in a fixed order,
 * since later ones read what earlier ones made. The hero is handed the texts and bars that show
 * its figures, and teardown takes them back before they are destroyed. Button presses reach the
 * display through weak references and mostly open panels. The belt is drawn from a baked picture,
 * so changes to its buttons have to ask for a new bake.
 */
#include "dv/ui/GameUI.h"

#include "assets/fonts/FontAnonymousPro.h"
#include "assets/fonts/FontDungeon.h"
#include "assets/pictures/ButtonSprite.h"
#include "assets/pictures/CoinSprite.h"
#include "assets/pictures/HeartSprite.h"
#include "assets/pictures/SpriteInfo.h"
#include "assets/sheets/MobileUiBeltVertical.h"
#include "assets/sheets/SpriteIcons.h"
#include "assets/sheets/SpriteItems.h"
#include "assets/sheets/SpritePortrait.h"
#include "assets/sheets/SpriteSpells.h"
#include "assets/sound/MenuItemClick.h"
#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "dv/DvBag.h"
#include "dv/DvEquipSlot.h"
#include "dv/DvItem.h"
#include "dv/DvItemSlot.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/DvWorld.h"
#include "dv/SpellIterator.h"
#include "dv/ui/PlayScreen.h"
#include "dv/ui/bag/BagDialog.h"
#include "dv/ui/bag/DvInventoryCell.h"
#include "dv/ui/bag/DvInventoryProxy.h"
#include "dv/ui/panels/DvCharacterDialog.h"
#include "dv/ui/panels/DvMapDialog.h"
#include "dv/ui/panels/DvPanelContainer.h"
#include "mirel/DvGraphicKey.h"
#include "mirel/GraphicCache.h"
#include "mirel/MrlGradient.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlMouse.h"
#include "mirel/MrlUtil.h"
#include "mirel/SoundEffectsManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dv {

namespace {

constexpr double QUARTER_TURN = std::numbers::pi / 2;
constexpr int BUTTON = 64;
// The left belt's rectangle on the screen, drawn from one cached picture.
constexpr double BELT_WIDTH = 71;
constexpr double BELT_HEIGHT = 320;

// The first picture filed under a key stays. A later call leaves the cache as it is, though the
// caller has already drawn its bitmap by then.
void fileOnce(const mirel::DvGraphicKey& key, const platform::BitmapPtr& bitmap) {
    if (!mirel::GraphicCache::checkBitmapCache(key)) mirel::GraphicCache::addBitmapData(*bitmap, &key);
}

mirel::MrlTextPtr label(double x, double y, int width, const std::string& text, const std::string& font,
                        int size) {
    auto t = std::make_shared<mirel::MrlText>(x, y, width, text, true, font, size, 0xFFFFFF, "center");
    // The format repeats the constructor's values because the shadow, 0x010101, is passed only
    // here.
    t->setFormat(font, size, 0xFFFFFF, "center", 0x010101);
    return t;
}

mirel::MrlTextPtr infoText(double x, double y, int width, const std::string& text, int size) {
    auto t = std::make_shared<mirel::MrlText>(x, y, width, text, true,
                                              FontAnonymousPro::instance()->fontName(), size, 0xFFFFFF);
    t->zIndex = 1;
    return t;
}

// Taking the pointer by value keeps the object alive while it is killed, even if its other owners
// let go of it meanwhile. The caller's own field is not cleared; destroy does that.
void killAndDrop(std::shared_ptr<mirel::MrlObject> object) {
    if (object) object->kill();
}

} // namespace

GameUI::GameUI() : mirel::MrlDialog(0, 0, mirel::MrlGraphics::width, mirel::MrlGraphics::height) {}

GameUI::~GameUI() = default;

// Drops the shared references and settings only. A display still held elsewhere is neither killed
// nor destroyed by this.
void GameUI::resetStatics() {
    instance.reset();
    notifications.reset();
    effectQueue.clear();
    effectsActive.clear();
    targetSpell.reset();
    targetString.clear();
    showInvHelp = false;
    menuScreen = nullptr;
    DvTextNotification::_instance.reset();
    DvSheets::itemSheet.reset();
    DvSheets::spellSheet.reset();
}

// The steps depend on each other: addLeftBelt makes the container the belt cells go into,
// addInfoButtonTexts reads the experience bar's position, and connectBelt needs the buttons it
// wires. Without a registered hero the display is still built, with portrait frame 0, no lives, no
// gold and level 1.
std::shared_ptr<GameUI> GameUI::create() {
    auto ui = std::make_shared<GameUI>();
    GameUI& me = *ui;
    auto hero = data::Registery::getPlayer();
    me.targetLastPos = mirel::MrlPoint(0, 0);
    showInvHelp = false;
    targetString.clear();
    targetSpell.reset();
    // Set before the parts are built, so that code running during their construction can already
    // find this display.
    instance = ui;

    me.addOverlays();
    // The cell pictures the inventory draws.
    me.buildCache();
    me.addLeftBelt(hero.get());
    me.addInfoButtonBars(hero.get());
    me.addInfoButtonTexts(hero.get());
    me.addCentralBars(hero.get());
    me.addBeltCells();
    me.connectBelt(ui);
    me.addPanels(ui);
    me.updateAll();
    me.update();
    DvSheets::initSheets();
    me.addTargetPrompt();
    return ui;
}

void GameUI::addOverlays() {
    const double W = mirel::MrlGraphics::width, H = mirel::MrlGraphics::height;
    // The holders of loose icons and of tooltips.
    doodads = std::make_shared<mirel::MrlDialog>(0, 0, W, H);
    // Depths 50 and 51 are higher than the panels' 2 and the notifications' 3, and tooltips rank
    // above loose icons.
    doodads->zIndex = 50;
    add(doodads);
    popups = std::make_shared<mirel::MrlDialog>(0, 0, W, H);
    popups->zIndex = 51;
    add(popups);
}

void GameUI::addLeftBelt(DvPlayer* hero) {
    auto portrait = SpritePortrait::getSprite(
        SpritePortrait::imageClass(),
        SpritePortrait::instance && hero ? SpritePortrait::instance->getSpriteIndex(hero->playerClassSprite)
                                         : 0,
        BUTTON, 1);
    auto info = std::make_shared<mirel::MrlSprite>(0, 0, &SpriteInfo::imageClass());

    leftButtons = std::make_shared<mirel::MrlButtonContainer>(
        -6, 10, 84, 380, mirel::MrlRowContainer::VERTICAL, mirel::MrlRowContainer::TOP_TO_BOTTOM, 10, 10);
    add(leftButtons);
    // On a screen 640 wide the lines are centred on x 320, with the newest at y 20.
    notificationStack =
        DvTextNotification::create(static_cast<int>(std::floor(mirel::MrlGraphics::width / 2)), 20);
    notificationStack->zIndex = 3;
    notifications = notificationStack;
    add(notificationStack);

    // The belt picture, first member of the belt, which is drawn from a
    // cached picture of its rectangle.
    menuBelt = std::make_shared<mirel::MrlSprite>(6, -10);
    menuBelt->loadGraphic(MobileUiBeltVertical::imageClass(), true, false, static_cast<int>(BELT_WIDTH),
                          static_cast<int>(BELT_HEIGHT));
    menuBelt->setFrame(MobileUiBeltVertical::instance
                           ? MobileUiBeltVertical::instance->getSpriteIndex("belt_vert_metal_leather")
                           : 1);
    menuBelt->zIndex = 0;
    leftButtons->add(menuBelt);
    // Because the belt is baked, a button that changes its look later needs MrlGraphics::rebakeAll
    // to be set; rebakeOnLookChange and updatePlayerClass do so.
    leftButtons->bakeInBounds(0, 0, BELT_WIDTH, BELT_HEIGHT, false);

    btnMainView = std::make_shared<mirel::MrlButton>(0, 0, BUTTON, BUTTON);
    btnMainView->loadGraphic(portrait);
    btnMainView->configEvent(5, true, true);
    leftButtons->addButton(btnMainView);
    btnInfoView = std::make_shared<mirel::MrlButton>(0, 0, BUTTON, BUTTON);
    btnInfoView->loadGraphic(info);
    btnInfoView->configEvent(5, true, true);
    leftButtons->addButton(btnInfoView);
}

void GameUI::addBeltCells() {
    // The character button is made but not placed on the belt.
    btnMapView = cellButton(1, data::Resources::getString("UI_MAP"));
    leftButtons->addButton(btnMapView);
    btnInventoryView = cellButton(0, data::Resources::getString("UI_INV"));
    leftButtons->addButton(btnInventoryView);
    btnCharacterView = cellButton(2, data::Resources::getString("UI_CHAR"));

    // "Menu", then the moves that give the belt its final places.
    addMainMenuButton();
    // These offsets are relative to the places the buttons already have, so they come after the
    // last addButton and must run once; a second run would shift the buttons again.
    btnMenu->y -= 27;
    btnInfoView->y -= 13;
    btnMapView->y -= 12;
    btnInventoryView->y -= 24;
}

void GameUI::connectBelt(const std::shared_ptr<GameUI>& self) {
    std::weak_ptr<GameUI> weak = self;
    // Turns a member function into a button callback. The display owns its buttons, so a callback
    // holding it by shared pointer would form a cycle and keep both alive; the weak pointer avoids
    // that, and a press after the display has gone does nothing.
    auto call = [weak](void (GameUI::*action)()) {
        return [weak, action] {
            if (auto display = weak.lock()) ((*display).*action)();
        };
    };
    // The portrait opens the character panel. btnCharacterView, which is not on the belt, gets no
    // callback here, but showCharDlg still passes it to the container as that panel's button.
    btnMainView->setCallback(call(&GameUI::showCharDlg));
    btnMapView->setCallback(call(&GameUI::showMapDlg));
    btnInventoryView->setCallback(call(&GameUI::showInvDlg));
    btnMenu->setCallback([weak] {
        if (auto display = weak.lock()) display->pressMenu(true);
    });
}

void GameUI::addPanels(const std::shared_ptr<GameUI>& self) {
    // The belts and the inventory panel, then the sliding panels.
    bagDialog = std::make_shared<BagDialog>(
        self, 5, 5, 9, std::vector<std::string>{"shoes", "gloves", "armor", "jewelry", "weapon", "hat"});
    // The container is given the bag's sliding part, so the bag has to be made first.
    panels = DvPanelContainer::create(bagDialog->slidingPart);
    panels->zIndex = 2;
    add(panels);
}

void GameUI::addTargetPrompt() {
    const double W = mirel::MrlGraphics::width, H = mirel::MrlGraphics::height;
    // Margins of 80 pixels on both sides make the prompt 480 wide on a 640 screen. It starts empty
    // and hidden, until a target is asked for.
    targetText = std::make_shared<mirel::MrlText>(80, H - 130, static_cast<int>(W - 160), "", true, "", 24,
                                                  0xFFFFFF, "center");
    targetText->setFormat("", 24, 0xFFFFFF, "center", 0x010101);
    targetText->visible = false;
    targetText->zIndex = 0;
    add(targetText);
}

void GameUI::buildCache() {
    using K = mirel::DvGraphicKey;
    using G = mirel::MrlGradient;
    // This picture must be filed before CellGlow at the end, which reads its pixels back from the
    // cache.
    fileOnce(K::InventoryCellBG, G::RectData(54, 54, {0x333333, 0x555555}, {}, {1, 1}, QUARTER_TURN, 5));
    fileOnce(K::EqCellBGHighlight,
             G::RectData(54, 54, {0x686835, 0xADAB6B}, {}, {0.8, 0.1}, QUARTER_TURN, 5));
    fileOnce(K::DropCellBGHighlight,
             G::RectData(54, 54, {0x996835, 0xFDAB6B}, {}, {0.8, 0.1}, QUARTER_TURN, 5));
    const auto item = G::CircleData(25, {0xC1C1C1, 0x9E9E9E}, {}, {0.5, 0});
    // One disc serves both keys, so selected and unselected items share the same background.
    fileOnce(K::ItemBG, item);
    fileOnce(K::ItemSelectedBG, item);
    fileOnce(K::EquipmentCellBG, G::RectData(54, 54, {0x333333, 0x555555}, {}, {0, 0}, QUARTER_TURN, 5));
    // Unlike the pictures above, the glow is put together only when its key is missing: a
    // transparent 79 by 79 bitmap with the inventory cell copied in at (19, 19).
    if (!mirel::GraphicCache::checkBitmapCache(K::CellGlow)) {
        auto glow = platform::Bitmap::create(79, 79, true, 0);
        const auto cell = mirel::GraphicCache::getBitmap(K::InventoryCellBG);
        glow->copyPixels(*cell, cell->rect(), 19, 19);
        mirel::GraphicCache::addBitmapData(*glow, &K::CellGlow);
    }
}

mirel::MrlButtonPtr GameUI::cellButton(int iconFrame, const std::string& text) {
    // Every call builds a new face, because the two looks differ in alpha and each needs its own
    // sprite. The 32-pixel icon at x 16 sits centred in the 64-pixel button: 16 + 32 + 16.
    auto look = [iconFrame](double alpha) {
        auto face = std::make_shared<ButtonSprite>();
        auto icon = mirel::MrlSpriteSheet::getSprite(SpriteIcons::imageClass(), iconFrame, 32, 1);
        face->draw(*icon, 16, 10);
        face->setAlpha(alpha);
        return face;
    };
    auto button = std::make_shared<mirel::MrlButton>(0, 0, BUTTON, BUTTON);
    button->loadGraphic(look(1), look(0.6));
    const std::string font = FontAnonymousPro::instance()->fontName();
    button->loadText(label(0, 40, BUTTON, text, font, 12), label(0, 40, BUTTON, text, font, 12));
    button->configEvent(5, true, true);
    return button;
}

void GameUI::addMainMenuButton() {
    auto look = [](double alpha) {
        auto face = std::make_shared<ButtonSprite>();
        // The face the cell buttons use, flattened to 0.44 of its height, for a button 29 pixels
        // high instead of 64.
        face->scale = mirel::MrlPoint(1, 0.44);
        face->bakeCurrent();
        face->x = face->y = 0;
        face->setAlpha(alpha);
        return face;
    };
    btnMenu = std::make_shared<mirel::MrlButton>(0, 0, BUTTON, 29);
    btnMenu->loadGraphic(look(1), look(0.6));
    const std::string font = FontDungeon::instance()->fontName();
    btnMenu->loadText(label(0, 3, BUTTON, "Menu", font, 23), label(0, 3, BUTTON, "Menu", font, 23));
    btnMenu->extendOverlap = mirel::MrlRect(0, -8, 0, 8);
    btnMenu->configEvent(5, true, true);
    leftButtons->addButton(btnMenu);
}

void GameUI::addInfoButtonBars(DvPlayer* hero) {
    // Repeats the belt's own numbers from addLeftBelt (x -6, y 10, width 84, spacing 10), so the
    // two must change together. They give x -6 + 10 + 8.5 = 12.5 and y 81, which puts the
    // experience bar at 87. The divisor 4.0 keeps the half pixel.
    const double barX = -6 + 10 + (84 - 50) / 4.0;
    const double barY = 10 + 10 + BUTTON - 3;
    const auto owner = hero ? std::dynamic_pointer_cast<DvActor>(hero->shared_from_this()) : nullptr;
    infoViewHpBar = DvHealthBar::create(owner, barX, barY, 50, 6, BarType::INFO);
    infoViewXpBar = DvXpBar::create(owner, barX, barY + 6, 50, 6, BarType::INFO);
    // setUp gave the bars scroll factor 1, which would move them with the world; 0 fixes them to
    // the screen.
    for (auto* bar :
         {static_cast<DvVitalBar*>(infoViewHpBar.get()), static_cast<DvVitalBar*>(infoViewXpBar.get())})
        bar->scrollFactor->x = bar->scrollFactor->y = 0;
}

void GameUI::addInfoButtonTexts(DvPlayer* hero) {
    const double rowX = infoViewXpBar->x;
    // This is 10 + 64 + 9 = 83. The level text below then stands at 83 + 20 - 2 = 101, and the
    // floor text follows from the level text's measured height.
    const double rowY = 10 + BUTTON + 9;
    infoViewHearts = std::make_shared<mirel::MrlGroup>();
    infoViewHearts->x = rowX;
    infoViewHearts->y = rowY;
    infoViewHearts->width = 50;
    infoViewHearts->height = 20;
    infoViewHearts->zIndex = 1;
    infoViewHearts->scrollFactor = std::make_shared<mirel::MrlPoint>(0, 0);

    auto heart = std::make_shared<HeartSprite>(-2, 3);
    infoViewHearts->add(heart, true);
    const int lives = hero ? hero->lives : 0;
    infoViewLives = infoText(10, 0, 32, data::Resources::getString("UI_TIMES") + std::to_string(lives), 11);
    infoViewHearts->add(infoViewLives, true);
    auto coin = std::make_shared<CoinSprite>(23, -2);
    coin->scale = mirel::MrlPoint(0.8, 0.8);
    coin->bakeCurrent();
    infoViewHearts->add(coin, true);
    const int gold = hero ? hero->gold() : 0;
    // The number starts 2 pixels inside the coin's right edge, so the coin has to be scaled and
    // baked before its width is read. A coin 16 wide at x 23 puts the text at 37.
    infoViewMoney = infoText(std::floor(coin->x + coin->width - 2), 0, 35, std::to_string(gold), 11);
    infoViewHearts->add(infoViewMoney, true);
    add(infoViewHearts);

    const int level = hero ? hero->level : 1;
    infoViewLevel = infoText(12, rowY + 20 - 2, BUTTON,
                             data::Resources::getString("UI_LEVEL") + " " + std::to_string(level), 12);
    add(infoViewLevel);
    const auto floor = data::Registery::getLevel<DvLevel>();
    // The level's index counts from 0 and the text from 1: index 0 reads as floor 1, as does
    // having no level.
    const int floorNumber = floor ? floor->index + 1 : 1;
    infoViewFloor = infoText(12, infoViewLevel->y + infoViewLevel->height - 4, BUTTON,
                             data::Resources::getString("UI_FLOOR") + " " + std::to_string(floorNumber), 12);
    add(infoViewFloor);

    // From here on the hero refers to these texts. The money text must already show the right
    // amount, because the hero's gold is kept in it; releaseHero saves the number again.
    if (hero) {
        hero->infoViewLives = infoViewLives;
        hero->infoViewMoney = infoViewMoney;
        hero->infoViewLevel = infoViewLevel;
        hero->infoViewFloor = infoViewFloor;
    }
}

void GameUI::addCentralBars(DvPlayer* hero) {
    const auto owner = hero ? std::dynamic_pointer_cast<DvActor>(hero->shared_from_this()) : nullptr;
    // The starting coordinates matter little, since updateCentralBarsPosition at the end gives
    // both bars their targets. The depth and scroll factor set in the loop replace the 5 and 1
    // from setUp, so they have to come after create.
    centralHealthBar = DvHealthBar::create(owner, 0, 0, 32, 4, BarType::CENTRAL);
    centralXpBar = DvXpBar::create(owner, 0, 4, 32, 4, BarType::CENTRAL);
    for (auto* bar :
         {static_cast<DvVitalBar*>(centralHealthBar.get()), static_cast<DvVitalBar*>(centralXpBar.get())}) {
        bar->zIndex = 0;
        bar->scrollFactor->x = bar->scrollFactor->y = 0;
        add(bar->shared_from_this());
    }
    updateCentralBarsPosition();
}

// --- panels and buttons ---

void GameUI::showMapDlg() {
    // The same gate stands in front of all three panel buttons: while the play screen refuses
    // input, or before the panels exist, a press makes no sound and opens nothing.
    if (!PlayScreen::hudTakesInput() || !panels) return;
    mirel::SoundEffectsManager::play(MenuItemClick::soundClass());
    panels->showPanel(panels->panelMap, btnMapView);
}

void GameUI::showInvDlg() {
    if (!PlayScreen::hudTakesInput() || !panels) return;
    // The charge arcs are switched on before the panel is shown, so they are there when it
    // appears.
    if (auto hero = data::Registery::getPlayer(); hero && hero->bag)
        hero->bag->setInventoryChargeArcsVisible(true);
    mirel::SoundEffectsManager::play(MenuItemClick::soundClass());
    panels->showPanel(panels->panelInventory, btnInventoryView);
}

void GameUI::showCharDlg() {
    if (!PlayScreen::hudTakesInput() || !panels) return;
    mirel::SoundEffectsManager::play(MenuItemClick::soundClass());
    panels->showPanel(panels->panelCharacter, btnCharacterView);
}

void GameUI::pressHelp(bool sound) {
    BagDialog::pressHelp(sound);
}

void GameUI::pressMenu(bool sound) {
    BagDialog::pressMenu(sound);
}

bool GameUI::hasCurrentPanel() const {
    return panels && panels->currentPanel;
}

bool GameUI::currentPanelBlocksInput() const {
    return hasCurrentPanel() && panels->currentPanel->isBlockingInput;
}

bool GameUI::currentPanelDropping() const {
    return hasCurrentPanel() && panels->currentPanel->isDropping;
}

bool GameUI::mapPanelCurrent() const {
    return panels && panels->mapIsCurrent();
}

void GameUI::hideCurrentPanel() {
    if (panels) panels->hideCurrentPanel();
}

void GameUI::updateMapPanel() {
    if (panels && panels->panelMap) panels->panelMap->updateDialog();
}

std::optional<mirel::MrlPoint> GameUI::mapPointerOffset() const {
    const auto& mouse = mirel::MrlGraphics::mouse;
    // The offset is counted in map cells from the player's mark. With the pointer at 200, the mark
    // at 100, the container at 20 and cells 8 wide, x is (200 - 100 - 20) / 8 = 10. Cells to the
    // left or above come out negative. There is no answer while another panel is current or no
    // mouse exists.
    if (!mapPanelCurrent() || !mouse) return std::nullopt;
    const DvMapDialog& map = *panels->panelMap;
    return mirel::MrlPoint((mouse->screenX - map.getPlayerX() - panels->x) / map.cellSize.x,
                           (mouse->screenY - map.getPlayerY() - panels->y) / map.cellSize.y);
}

void GameUI::setActive(bool flag) {
    // Works one way: true changes nothing, and false switches off the three panel buttons.
    // disableAllButtons also covers the portrait and info buttons; neither touches btnMenu.
    if (flag) return;
    for (const auto& button : {btnCharacterView, btnInventoryView, btnMapView})
        if (button) button->setActive(false);
}

void GameUI::disableAllButtons() {
    for (const auto& button : {btnMainView, btnInfoView, btnMapView, btnInventoryView, btnCharacterView})
        if (button) button->setActive(false);
}

void GameUI::flashInventoryButton() {
    if (btnInventoryView) btnInventoryView->doFlash();
}

// --- upkeep ---

void GameUI::updatePlayerClass() {
    auto hero = data::Registery::getPlayer();
    if (!hero || !btnMainView) return;
    const int frame =
        SpritePortrait::instance ? SpritePortrait::instance->getSpriteIndex(hero->playerClassSprite) : 0;
    btnMainView->loadGraphic(SpritePortrait::getSprite(SpritePortrait::imageClass(), frame, BUTTON, 1));
    // The portrait is part of the baked belt picture, so the new one appears only after a bake.
    mirel::MrlGraphics::rebakeAll = true;
    if (panels && panels->panelCharacter) panels->panelCharacter->onLoad();
}

void GameUI::updateCharges() {
    auto hero = data::Registery::getPlayer();
    if (!hero || !hero->bag) return;
    // The iterator ends the loop with a null spell. Spells that have no inventory proxy are
    // skipped, as there is no cell to refresh.
    auto spells = hero->bag->spells();
    // The spells of the typed spell slots: the spell belt.
    while (auto spell = spells.next())
        if (spell->inventoryProxy) spell->inventoryProxy->updateCharge();
}

void GameUI::showFloorFigures(bool shown) {
    // Hides figures while drawing instead of changing their visible flags, so showing them again
    // needs no record of which bars or tooltips were visible before: clearing the two filters is
    // enough.
    if (shown) {
        drawFilter = nullptr;
        if (popups) popups->drawFilter = nullptr;
        return;
    }
    // Compares addresses, so a central bar that has been reset to null simply matches no member.
    // The filter captures this and is stored in the display itself.
    drawFilter = [this](const mirel::MrlObject& member) {
        return &member != centralHealthBar.get() && &member != centralXpBar.get();
    };
    // The inventory icons' name tooltips stay: they belong to the panel.
    if (popups) popups->drawFilter = [](const mirel::MrlObject& tooltip) { return !isFloorTooltip(tooltip); };
}

bool GameUI::isFloorTooltip(const mirel::MrlObject& tooltip) {
    // A tooltip belongs to the floor when it is the very popup object of the hero or of one of the
    // level's mobs. Null owners and empty mob entries never match, and without a level the hero
    // alone is checked.
    const auto ownedBy = [&](const mirel::MrlObject* owner) {
        return owner && owner->getPopup().get() == &tooltip;
    };
    if (ownedBy(data::Registery::getPlayer().get())) return true;
    const auto level = data::Registery::getLevel<DvLevel>();
    return level && std::any_of(level->mobs.begin(), level->mobs.end(),
                                [&](const auto& mob) { return mob && ownedBy(mob->asScreenObject()); });
}

void GameUI::updateCentralBarsPosition() {
    auto hero = data::Registery::getPlayer();
    if (!hero || !centralHealthBar || !centralXpBar) return;
    // With the hero at (100, 200) on the screen, the health bar goes to (102, 234) and the
    // experience bar, below its 4 pixels, to (102, 238). The 32 steps past the hero's tile, and
    // each 2 is a small inset.
    const mirel::MrlPoint at = hero->getScreenXY();
    centralHealthBar->targetX = at.x + 2;
    centralHealthBar->targetY = at.y + 32 + 2;
    centralXpBar->targetX = centralHealthBar->targetX;
    centralXpBar->targetY = centralHealthBar->targetY + centralHealthBar->height;
}

// Tells whether a point lies on the display's own controls. The whole display spans the screen, so
// its rectangle would match everywhere; the belt, the bag and two visible panels are tested
// instead. The map panel is not among them, and the third argument is ignored.
bool GameUI::overlapsPoint(double px, double py, bool) {
    if (leftButtons && leftButtons->overlapsPoint(px, py, true)) return true;
    if (bagDialog && bagDialog->overlapsPoint(px, py)) return true;
    if (!panels) return false;
    for (const mirel::MrlSlidingDialogPtr& panel :
         {panels->panelInventory, std::static_pointer_cast<mirel::MrlSlidingDialog>(panels->panelCharacter)})
        if (panel && panel->visible && panel->overlapsPoint(px, py)) return true;
    return false;
}

void GameUI::rebakeOnLookChange() {
    // Notes for each belt button whether its _on look is visible, and asks for a bake when any
    // differs from the previous call. The first call compares with an empty list, so it always
    // asks for one. The character button is left out because it is not on the belt.
    std::vector<bool> looks;
    for (const auto& button : {btnMainView, btnInfoView, btnMapView, btnInventoryView, btnMenu})
        looks.push_back(button && button->_on && button->_on->visible);
    if (looks != _looks) mirel::MrlGraphics::rebakeAll = true;
    _looks = std::move(looks);
}

void GameUI::update() {
    if (_destroyed) return;
    if (popups) popups->update();
    if (bagDialog && bagDialog->equippedSpells) bagDialog->equippedSpells->update();
    mirel::MrlDialog::update();
    // Comes after the members' update, so a look that changed in this frame is baked without
    // waiting for the next.
    rebakeOnLookChange();
}

// --- the inventory ---

void GameUI::addSlotsToBag(DvBag& bag) {
    if (bagDialog) bagDialog->addSlotsToBag(bag);
}

bool GameUI::hotkeys() {
    return bagDialog && bagDialog->hotkeys();
}

// --- teardown ---

void GameUI::releaseHero() {
    auto hero = data::Registery::getPlayer();
    if (!hero) return;
    // The gold text is the gold's running record: keep the number.
    if (hero->infoViewMoney == infoViewMoney) {
        // gold() has to be read while the hero still has the text; once the text is reset, the
        // number lives on in money.
        hero->money = hero->gold();
        hero->infoViewMoney.reset();
    }
    // Each field is cleared only if it still holds this display's object, so a newer display that
    // has already given the hero its own texts and bars keeps them.
    if (hero->infoViewLives == infoViewLives) hero->infoViewLives.reset();
    if (hero->infoViewLevel == infoViewLevel) hero->infoViewLevel.reset();
    if (hero->infoViewFloor == infoViewFloor) hero->infoViewFloor.reset();
    if (hero->infoViewHealthBar == infoViewHpBar) hero->infoViewHealthBar.reset();
    if (hero->infoViewXpBar == infoViewXpBar) hero->infoViewXpBar.reset();
    if (hero->centralHealthBar == centralHealthBar) hero->centralHealthBar.reset();
    if (hero->centralXpBar == centralXpBar) hero->centralXpBar.reset();
}

void GameUI::kill() {
    if (_destroyed) return;
    clearEventListeners();
    // Done while the parts still exist. destroy calls it as well, for a display that is destroyed
    // without being killed first.
    settleProjectiles();
    for (const auto& object : std::initializer_list<mirel::MrlObjectPtr>{
             btnMainView, doodads, notificationStack, popups, btnCharacterView, btnInfoView, btnInventoryView,
             btnMapView, btnMenu, centralHealthBar, centralXpBar})
        killAndDrop(object);
    if (panels) {
        panels->kill();
        remove(panels);
    }
    // The queue is emptied before its texts are killed, so anything that touches effectQueue
    // meanwhile cannot disturb this loop.
    const auto queued = std::move(effectQueue);
    effectQueue.clear();
    for (const auto& text : queued)
        text->kill();
    for (const auto& object :
         std::initializer_list<mirel::MrlObjectPtr>{infoViewFloor, infoViewHearts, infoViewHpBar,
                                                    infoViewLevel, infoViewXpBar, leftButtons, targetText})
        killAndDrop(object);
    // The parts are killed by now; this call clears the fields and releases the hero, and the base
    // class's kill comes last.
    destroy();
    mirel::MrlDialog::kill();
}

void GameUI::destroy() {
    // btnMainView doubles as the sign that the display is built. Before addLeftBelt has run, or
    // once the fields have been reset below, a call returns without doing anything.
    if (_destroyed || !btnMainView) return;
    settleProjectiles();
    // Has to come before the resets below: it compares the hero's fields with this display's, and
    // reads the gold from a text that is still intact.
    releaseHero();
    const auto queued = std::move(effectQueue);
    effectQueue.clear();
    for (const auto& text : queued)
        text->destroy();
    for (const auto& object : std::initializer_list<mirel::MrlObjectPtr>{
             btnMainView, doodads, notificationStack, popups, btnCharacterView, btnInfoView, btnInventoryView,
             btnMapView, btnMenu, centralHealthBar, centralXpBar, infoViewFloor, infoViewHearts,
             infoViewHpBar, infoViewLevel, infoViewXpBar, leftButtons, targetText})
        if (object) object->destroy();
    btnMainView.reset();
    btnInfoView.reset();
    btnMapView.reset();
    btnInventoryView.reset();
    btnCharacterView.reset();
    btnMenu.reset();
    menuBelt.reset();
    doodads.reset();
    popups.reset();
    infoViewHearts.reset();
    infoViewLives.reset();
    infoViewMoney.reset();
    infoViewLevel.reset();
    infoViewFloor.reset();
    infoViewHpBar.reset();
    infoViewXpBar.reset();
    centralHealthBar.reset();
    centralXpBar.reset();
    notificationStack.reset();
    targetText.reset();
    if (panels) panels->destroy();
    // The bag's sliding part is destroyed here by hand, before the last reference this display has
    // to the bag is dropped.
    if (bagDialog && bagDialog->slidingPart) bagDialog->slidingPart->destroy();
    panels.reset();
    bagDialog.reset();
    notifications.reset();
    // A newer display that has registered itself stays registered; the entry is cleared only for
    // this display or one that is already gone.
    if (instance.lock().get() == this || instance.expired()) instance.reset();
    mirel::MrlDialog::destroy();
}

// --- icon sheets ---

void DvSheets::initSheets() {
    // Until this has run, or after resetStatics, both sheets are null and the two pixel functions
    // below use frame 0 whatever the name.
    itemSheet = SpriteItems::instance;
    spellSheet = SpriteSpells::instance;
}

namespace {
platform::BitmapPtr framePixels(const mirel::MrlImageClass& image, const mirel::MrlSpriteSheet* sheet,
                                const std::string& name) {
    // The name is looked up in the sheet, but the pixels come from the image class, so a picture
    // can be made even without a sheet.
    const int frame = sheet ? sheet->getSpriteIndex(name) : 0;
    auto sprite = mirel::MrlSpriteSheet::getSprite(image, frame, 16, 3);
    return sprite->getFramePixels();
}
} // namespace

platform::BitmapPtr DvSheets::getSpellPixels(const std::string& name) {
    return framePixels(SpriteSpells::imageClass(), spellSheet.get(), name);
}

platform::BitmapPtr DvSheets::getItemPixels(const std::string& name) {
    return framePixels(SpriteItems::imageClass(), itemSheet.get(), name);
}

} // namespace dv
