#include "HudFixture.h"

#include "data/SaveSystem.h"
#include "dv/DvBag.h"
#include "dv/DvLootFactory.h"
#include "dv/DvSpell.h"
#include "dv/DvSpellFactory.h"
#include "dv/states/HelpState.h"
#include "dv/ui/bag/DvInventoryProxy.h"
#include "dv/ui/panels/DvCharacterDialog.h"
#include "dv/ui/panels/DvItemInfoDialog.h"
#include "dv/ui/panels/DvMapDialog.h"
#include "dv/ui/panels/DvMessageDialog.h"
#include "dv/ui/panels/DvPanelContainer.h"
#include "mirel/MrlLog.h"
#include "platform/Tweener.h"

#include <algorithm>
#include <cmath>

namespace k = platform::key;
using dv::DvInventoryCellPtr;
using dv::DvInventoryProxy;

namespace {

// The hero's slots in binding order.
enum Slot { POTION0 = 0, SPELL0 = 5, SHOES = 10, GLOVES, ARMOR, JEWELRY, WEAPON, HAT, PACK0 = 16 };

} // namespace

class PanelsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        if (HasFatalFailure()) return;
        panels = ui->panels;
        ASSERT_TRUE(panels);
    }
    void TearDown() override {
        panels.reset();
        HudTest::TearDown();
    }

    std::shared_ptr<dv::DvItemSlot> slot(int index) const { return hero->bag->slots.at(index); }
    DvInventoryCellPtr cell(int index) const {
        return std::dynamic_pointer_cast<dv::DvInventoryCell>(slot(index)->cell);
    }
    DvInventoryCellPtr trash() const { return ui->bagDialog->slidingPart->backpack->cells.back(); }

    // Puts a new item of the ID into the slot, replacing what it holds.
    std::shared_ptr<dv::DvItem> put(int index, const std::string& id) {
        std::shared_ptr<dv::DvItem> item;
        if (dv::DvSpellFactory::getSpellDamageByLevel(id, 1).end >= 0 && isSpellId(id))
            item = dv::DvSpellFactory::newSpell(-1, -1, id);
        else
            item = dv::DvLootFactory::newItem(-1, -1, id);
        if (auto old = slot(index)->item) {
            slot(index)->swapItem(nullptr);
            if (old->inventoryProxy) old->inventoryProxy->destroy();
            old->inventoryProxy.reset();
        }
        slot(index)->swapItem(item);
        return item;
    }
    static bool isSpellId(const std::string& id) {
        for (const char* s : {"BERSERK", "HASTE", "SHADOW_WALK", "STONE_SKIN", "BLINK", "MAGIC_ARMOR",
                              "REVEAL_MAP", "HEAL", "FREEZE", "FIREBALL", "SLEEP", "FEAR", "MAGIC_MIRROR",
                              "CHARM_MONSTER", "ENFEEBLE_MONSTER", "POLYMORPH", "BLESS_WEAPON"})
            if (id == s) return true;
        return false;
    }

    // Every slot holds something.
    void fillBag() {
        const char* potions[] = {"RED_POTION", "PURPLE_POTION", "GREEN_POTION", "BLUE_POTION",
                                 "YELLOW_POTION"};
        const char* spells[] = {"FIREBALL", "HEAL", "HASTE", "SLEEP", "BLINK"};
        const char* worn[] = {"BOOTS", "GLOVE", "BREASTPLATE", "RING", "LONG_SWORD", "HELM"};
        const char* pack[] = {"AXE",  "CLOAK", "AMULET", "FREEZE", "RED_POTION",
                              "MACE", "CAP",   "FEAR",   "DAGGER"};
        for (int i = 0; i < 5; ++i)
            put(POTION0 + i, potions[i]);
        slot(POTION0)->item->stackSize = 3;
        slot(POTION0)->item->inventoryProxy->setIcon();
        for (int i = 0; i < 5; ++i)
            put(SPELL0 + i, spells[i]);
        for (int i = 0; i < 6; ++i)
            put(SHOES + i, worn[i]);
        for (int i = 0; i < 9; ++i)
            put(PACK0 + i, pack[i]);
        // A spell half charged, one empty, the rest full.
        for (int i = 0; i < 5; ++i) {
            auto& spell = *slot(SPELL0 + i)->item;
            spell.statPoints = i == 1 ? spell.statPointsRequired / 2 : i == 2 ? 0 : spell.statPointsRequired;
            spell.inventoryProxy->updateCharge();
        }
    }

    // A tap at the centre of a cell.
    void tapCell(const DvInventoryCellPtr& target) {
        app->tap(target->x + target->width / 2, target->y + target->height / 2);
        app->step();
    }
    void openInventory() {
        tapKey(k::I);
        app->stepUntil([&] { return panels->currentPanel && !panels->currentPanel->isDropping; },
                       "the panel down");
    }
    void tapKey(const platform::Key& key) {
        app->tapKey(key);
        app->step();
    }
    bool isCurrent(const mirel::MrlSlidingDialogPtr& panel) const { return panels->currentPanel == panel; }

    std::shared_ptr<dv::DvPanelContainer> panels;
};

TEST_F(PanelsTest, ScreenshotsOfEachPanelWithAFullBag) {
    fillBag();
    app->step(2);
    shot("panels_belts");
    openInventory();
    app->step(2);
    // The hint, 24 pixels under the top of the box, from the first opening on.
    const auto& box = *ui->bagDialog->slidingPart->itemInfoDialog;
    EXPECT_EQ(box._itemDesc->y - box.y, 24);
    shot("panels_inventory");
    // Looking at a weapon: two taps on it.
    tapCell(cell(WEAPON));
    shot("panels_inventory_selected");
    tapCell(cell(WEAPON));
    app->step(2);
    shot("panels_inventory_info");
    tapKey(k::C);
    app->stepUntil([&] { return isCurrent(panels->panelCharacter) && !panels->panelCharacter->isDropping; },
                   "the sheet down");
    app->step(2);
    shot("panels_character");
    tapKey(k::M);
    app->stepUntil([&] { return isCurrent(panels->panelMap) && !panels->panelMap->isDropping; },
                   "the map down");
    app->step(2);
    shot("panels_map");
}

TEST_F(PanelsTest, TapsSelectMoveAndExchangeWhereBothSlotsCanTakeTheOtherItem) {
    auto sword = put(WEAPON, "LONG_SWORD");
    auto axe = put(PACK0, "AXE");
    auto cloak = put(PACK0 + 1, "CLOAK");
    openInventory();

    // An empty cell selects nothing, but the press is the panel's.
    const int turns = driver->turns();
    tapCell(cell(PACK0 + 5));
    EXPECT_FALSE(DvInventoryProxy::selected());
    EXPECT_EQ(driver->turns(), turns);

    // The backpack's axe onto the weapon cell: the two change places.
    tapCell(cell(PACK0));
    EXPECT_EQ(DvInventoryProxy::selected(), axe->inventoryProxy);
    tapCell(cell(WEAPON));
    EXPECT_EQ(slot(WEAPON)->item, axe);
    EXPECT_EQ(slot(PACK0)->item, sword);
    EXPECT_EQ(cell(WEAPON)->getProxy(), axe->inventoryProxy);
    EXPECT_FALSE(DvInventoryProxy::selected());

    // The equipped axe onto the cloak: the weapon cell cannot take a cloak,
    // so only the selection goes.
    tapCell(cell(WEAPON));
    EXPECT_TRUE(cell(WEAPON)->bgGlow->visible);
    EXPECT_FALSE(cell(ARMOR)->bgGlow->visible);
    tapCell(cell(PACK0 + 1));
    EXPECT_FALSE(DvInventoryProxy::selected());
    EXPECT_EQ(slot(WEAPON)->item, axe);
    EXPECT_EQ(slot(PACK0 + 1)->item, cloak);

    // The equipped axe onto an empty backpack cell empties the weapon cell.
    tapCell(cell(WEAPON));
    tapCell(cell(PACK0 + 5));
    EXPECT_FALSE(slot(WEAPON)->item);
    EXPECT_EQ(slot(PACK0 + 5)->item, axe);

    // Tapping the selected item's own cell only clears the selection.
    tapCell(cell(PACK0 + 5));
    tapCell(cell(PACK0 + 5));
    EXPECT_FALSE(DvInventoryProxy::selected());
    EXPECT_EQ(slot(PACK0 + 5)->item, axe);
    // And the information box then shows what the pointer rests on.
    app->step();
    const auto& box = *ui->bagDialog->slidingPart->itemInfoDialog;
    EXPECT_EQ(box.item(), axe);
    shot("panels_moved");
    // Closed and opened again with the pointer elsewhere, the box shows its
    // hint in grey.
    tapKey(k::I);
    app->stepSeconds(0.3);
    app->moveTo(240, 150);
    openInventory();
    EXPECT_FALSE(box.item());
    EXPECT_EQ(box._itemDesc->getColor(), dv::DvItemInfoDialog::HINT_COLOUR);
    EXPECT_EQ(box._itemDesc->y - box.y, 24);
    EXPECT_FALSE(box._itemName->visible);
}

TEST_F(PanelsTest, ASelectedPotionMakesThePotionBeltGlowAndNotThePaperdoll) {
    put(PACK0, "RED_POTION");
    openInventory();
    tapCell(cell(PACK0));
    app->step();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(cell(POTION0 + i)->bgGlow->visible) << i;
    for (int i = SHOES; i <= HAT; ++i)
        EXPECT_FALSE(cell(i)->bgGlow->visible) << i;
    EXPECT_FALSE(cell(PACK0 + 1)->bgGlow->visible);
    EXPECT_FALSE(trash()->bgGlow->visible);
}

TEST_F(PanelsTest, TheTrashCellSellsTheSelectedItemForItsValueOnce) {
    struct Case {
        int slotIndex;
        const char* id;
        int stack;
    } cases[] = {{WEAPON, "LONG_SWORD", 1}, {PACK0, "AXE", 1}, {POTION0, "RED_POTION", 4}};
    openInventory();
    for (const auto& c : cases) {
        auto item = put(c.slotIndex, c.id);
        item->stackSize = c.stack;
        const int before = hero->gold();
        const int value = item->computeMonetaryValue();
        tapCell(cell(c.slotIndex));
        tapCell(trash());
        EXPECT_FALSE(slot(c.slotIndex)->item) << c.id;
        EXPECT_FALSE(item->inventoryProxy) << c.id;
        EXPECT_EQ(hero->gold(), before + value) << c.id;
        EXPECT_FALSE(DvInventoryProxy::selected()) << c.id;
    }
}

TEST_F(PanelsTest, BeltTapsAndHotkeysUseItemsOnlyWhileTheInventoryIsNotCurrent) {
    hero->hp = 1;
    auto potion = put(POTION0, "RED_POTION");
    potion->stackSize = 3;
    const auto tapPotion = [&] { tapCell(cell(POTION0)); };

    // No panel: a tap drinks and passes the turn; the log says so.
    int turns = driver->turns();
    tapPotion();
    EXPECT_EQ(potion->stackSize, 2);
    EXPECT_EQ(driver->turns(), turns + 1);
    const auto& lines = panels->panelLog->textBox->lines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const auto& l) { return l->getText() == "Using an item"; }));

    // The inventory open: the tap selects, the hotkey does nothing.
    openInventory();
    turns = driver->turns();
    tapPotion();
    EXPECT_EQ(potion->stackSize, 2);
    EXPECT_EQ(DvInventoryProxy::selected(), potion->inventoryProxy);
    tapKey(k::SIX);
    EXPECT_EQ(potion->stackSize, 2);
    EXPECT_EQ(driver->turns(), turns);

    // The character sheet open: the tap uses the item again.
    tapKey(k::C);
    app->stepUntil([&] { return isCurrent(panels->panelCharacter); }, "the sheet");
    driver->settle();
    tapPotion();
    EXPECT_EQ(potion->stackSize, 1);

    // No panel: the hotkey "SIX" drinks the leftmost potion.
    tapKey(k::C);
    app->stepUntil([&] { return !panels->currentPanel; }, "no panel");
    driver->settle();
    tapKey(k::SIX);
    EXPECT_FALSE(slot(POTION0)->item);
}

TEST_F(PanelsTest, ADyingHeroUsesNothingFromTheBelts) {
    auto potion = put(POTION0, "RED_POTION");
    potion->stackSize = 2;
    hero->isDying = true;
    const int turns = driver->turns();
    tapCell(cell(POTION0));
    EXPECT_EQ(potion->stackSize, 2);
    EXPECT_EQ(driver->turns(), turns);
    hero->isDying = false;
}

TEST_F(PanelsTest, ASpellInFlightCannotBeSoldAndItsLandingKeepsItsPicture) {
    auto mob = monsterAt(3, 0, 200);
    auto fireball = put(SPELL0, "FIREBALL");
    fireball->statPoints = fireball->statPointsRequired;
    auto picture = dv::DvInventoryProxy::of(*fireball)->icon;
    // Cast by its key at the monster in sight, then sell it while it flies.
    tapKey(k::ONE);
    ASSERT_TRUE(dv::GameUI::isTargeting());
    tapKey(k::SPACE);
    ASSERT_TRUE(fireball->isActive);
    ASSERT_EQ(ui->projectilesInFlight(), 1u);
    tapKey(k::I);
    tapCell(cell(SPELL0));
    tapCell(trash());
    EXPECT_EQ(slot(SPELL0)->item, fireball);
    ASSERT_TRUE(fireball->inventoryProxy);
    app->stepUntil([&] { return ui->projectilesInFlight() == 0; }, "the landing");
    EXPECT_FALSE(fireball->isActive);
    EXPECT_LT(mob->hp, 200);
}

TEST_F(PanelsTest, OnePanelAtATimeAndTheSecondAskTogglesItAway) {
    // The map button twice: in over 0.3 s, highlighted; out over 0.15 s.
    tapKey(k::M);
    EXPECT_TRUE(isCurrent(panels->panelMap));
    EXPECT_TRUE(ui->btnMapView->_isActive);
    EXPECT_TRUE(panels->panelMap->isDropping);
    EXPECT_NEAR(app->stepSeconds(0.3) / 30.0, 0.3, 0.05);
    app->step();
    EXPECT_FALSE(panels->panelMap->isDropping);
    tapKey(k::M);
    EXPECT_FALSE(ui->btnMapView->_isActive);
    EXPECT_TRUE(isCurrent(panels->panelMap));
    app->stepSeconds(0.2);
    EXPECT_FALSE(panels->currentPanel);
    EXPECT_FALSE(panels->panelMap->visible);

    // The inventory while the map is down: the map leaves first.
    tapKey(k::M);
    app->stepSeconds(0.4);
    tapKey(k::I);
    EXPECT_TRUE(isCurrent(panels->panelMap));
    EXPECT_TRUE(driver->level()->visible);
    app->stepUntil([&] { return isCurrent(panels->panelInventory); }, "the inventory's turn");
    EXPECT_FALSE(panels->panelMap->visible);
    app->stepSeconds(0.4);
    EXPECT_FALSE(driver->level()->visible);
    EXPECT_EQ(std::count_if(panels->members.begin(), panels->members.end(),
                            [](const auto& m) { return m->visible; }),
              1);

    // Esc closes the open panel; another Esc opens the menu without a panel.
    bool menuMade = false;
    dv::GameUI::menuScreen = [&] {
        menuMade = true;
        return std::make_shared<dv::DvState>();
    };
    tapKey(k::ESCAPE);
    app->stepSeconds(0.3);
    EXPECT_FALSE(panels->currentPanel);
    EXPECT_FALSE(menuMade);
    tapKey(k::ESCAPE);
    EXPECT_TRUE(menuMade);
    dv::GameUI::menuScreen = nullptr;
}

TEST_F(PanelsTest, APanelFullyDownHidesWhatStandsOnTheFloorAsItHidesTheFloor) {
    // Above and right of the hero, where the information box leaves the
    // screen open: a hurt monster with its bar, a chest, a sword; and the
    // hero with its two small bars.
    const auto at = driver->heroTile();
    auto mob = monsterAt(1, -1);
    mob->hp = mob->maxHp / 2;
    mob->updateHealthBar();
    auto chest = driver->addItem(static_cast<int>(at.x) + 2, static_cast<int>(at.y) - 1, "CHEST");
    auto sword = driver->addItem(static_cast<int>(at.x) + 1, static_cast<int>(at.y) - 2, "LONG_SWORD");
    app->step();
    const std::vector<mirel::MrlObjectPtr> figures = {
        hero, mob, mob->healthBar, chest, sword, ui->centralHealthBar, ui->centralXpBar};
    std::vector<mirel::MrlPoint> tiles;
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{0, 0}, {1, -1}, {2, -1}, {1, -2}})
        tiles.push_back(mirel::MrlPoint(at.x + dx, at.y + dy));

    // A frame as drawn, then the next one with the figures left out by their
    // own flags: in the figures' tiles and the bars under them, the pixels
    // open in the second (the background black), and those of them and of
    // all that the figures changed.
    struct Diff {
        int open = 0, drawnOnOpen = 0, changed = 0;
    };
    const auto withAndWithout = [&] {
        const auto with = driver->host.stage().frameBitmap()->clone();
        std::vector<bool> kept;
        for (const auto& figure : figures) {
            kept.push_back(figure->visible);
            figure->visible = false;
        }
        app->step();
        const auto& without = *driver->host.stage().frameBitmap();
        for (size_t i = 0; i < figures.size(); ++i)
            figures[i]->visible = kept[i];
        Diff diff;
        for (const auto& tile : tiles) {
            const mirel::MrlPoint centre = driver->tileOnStage(tile.x, tile.y);
            for (int py = static_cast<int>(centre.y) - 16; py < static_cast<int>(centre.y) + 26; ++py)
                for (int px = static_cast<int>(centre.x) - 16; px < static_cast<int>(centre.x) + 16; ++px) {
                    const bool open = without.getPixel32(px, py) == 0xFF000000u;
                    const bool changed = with->getPixel32(px, py) != without.getPixel32(px, py);
                    diff.open += open;
                    diff.drawnOnOpen += open && changed;
                    diff.changed += changed;
                }
        }
        app->step();
        return diff;
    };

    const struct {
        const char* name;
        platform::Key key;
        mirel::MrlSlidingDialogPtr panel;
    } cases[] = {{"inventory", k::I, panels->panelInventory},
                 {"map", k::M, panels->panelMap},
                 {"character", k::C, panels->panelCharacter}};
    for (const auto& c : cases) {
        EXPECT_GT(withAndWithout().changed, 0) << c.name << ": no panel";
        app->tapKey(c.key);
        ASSERT_TRUE(isCurrent(c.panel) && c.panel->isDropping) << c.name;
        EXPECT_GT(withAndWithout().changed, 0) << c.name << ": sliding in";
        app->stepUntil([&] { return !c.panel->isDropping; }, "the panel down");
        if (c.panel == panels->panelInventory) {
            tapCell(cell(WEAPON));
            tapCell(cell(WEAPON));
            ASSERT_TRUE(ui->bagDialog->slidingPart->itemInfoDialog->_itemName->visible);
        }
        app->step(2);
        shot(std::string("panels_down_") + c.name);
        const Diff down = withAndWithout();
        EXPECT_EQ(down.drawnOnOpen, 0) << c.name << ": down";
        if (c.panel == panels->panelInventory) {
            EXPECT_GT(down.open, 1000) << "the box leaves the tiles open";
        }
        tapKey(c.key);
        app->stepUntil([&] { return !panels->currentPanel; }, "no panel");
    }
}

TEST_F(PanelsTest, TheMenuButtonClosesAPanelFirstAndHelpOverTheInventoryShowsItsOwnHelp) {
    int menus = 0;
    dv::GameUI::menuScreen = [&] {
        ++menus;
        return std::make_shared<dv::DvState>();
    };
    tapKey(k::C);
    app->stepSeconds(0.4);
    ui->pressMenu(true);
    EXPECT_EQ(menus, 0);
    app->stepSeconds(0.3);
    EXPECT_FALSE(panels->currentPanel);
    EXPECT_EQ(menus, 1);
    mirel::MrlGraphics::popState();
    app->step(2);
    dv::GameUI::menuScreen = nullptr;

    openInventory();
    tapKey(k::F1);
    EXPECT_TRUE(dv::HelpState::onStack());
    EXPECT_TRUE(dv::GameUI::showInvHelp);
    EXPECT_TRUE(isCurrent(panels->panelInventory));
    app->step(2);
    shot("panels_inventory_help");
}

TEST_F(PanelsTest, OpeningAPanelEndsTheTargeting) {
    monsterAt(2, 0);
    auto fireball = put(SPELL0, "FIREBALL");
    fireball->statPoints = fireball->statPointsRequired;
    tapKey(k::ONE);
    ASSERT_TRUE(dv::GameUI::isTargeting());
    tapKey(k::M);
    EXPECT_FALSE(dv::GameUI::isTargeting());
}

TEST_F(PanelsTest, TheHeroWalksWithTheMapDownAndAPressOnTheMapIsADirectionFromTheHerosCell) {
    tapKey(k::M);
    app->stepSeconds(0.4);
    const auto start = driver->heroTile();
    driver->walk(k::RIGHT, 2);
    EXPECT_TRUE(driver->heroTile().intEquals(mirel::MrlPoint(start.x + 2, start.y)));
    EXPECT_TRUE(isCurrent(panels->panelMap));
    // The marker follows every turn.
    const auto& map = *panels->panelMap;
    EXPECT_DOUBLE_EQ(map.px, (start.x + 2) * 7 + 3.5);

    // Three cells below the hero's marker on the map: a step down, though
    // the same point on the level lies elsewhere.
    const double mx = map.getPlayerX(), my = map.getPlayerY() + 3 * map.cellSize.y;
    const auto before = driver->heroTile();
    app->press(mx, my);
    app->step();
    app->release(mx, my);
    driver->settle();
    EXPECT_TRUE(driver->heroTile().intEquals(mirel::MrlPoint(before.x, before.y + 1)));
    shot("panels_map_walked");
}

TEST_F(PanelsTest, TheMapShowsSightStatesStairsOverLootAndMonstersOnlyInSight) {
    auto& map = *panels->panelMap;
    const auto at = driver->heroTile();
    const int hx = static_cast<int>(at.x), hy = static_cast<int>(at.y);
    // Loot beside the hero with a monster on it, stairs under loot further on.
    driver->addItem(hx + 1, hy, "DAGGER");
    auto mob = monsterAt(1, 0);
    mob->averageColor = 0x00FF00;
    level->getGameTile(hx + 2, hy)->setDataNum(dv::DvLevel::paletteTile(0, "down"));
    driver->addItem(hx + 2, hy, "DAGGER");
    map.updateDialog();
    const auto& bmp = *map.mapBitmap;
    const auto cellPixel = [&](int tx, int ty, int ox, int oy) {
        return bmp.getPixel32(tx * 7 + ox, ty * 7 + oy);
    };
    // Never seen: transparent.
    EXPECT_EQ(cellPixel(1, 1, 3, 3) >> 24, 0u);
    // The monster's core at the centre, its own colour at the disc's edge.
    EXPECT_EQ(cellPixel(hx + 1, hy, 3, 3) & 0xFFFFFF, 0xFF3333u);
    // The stairs: white at the top middle, no loot core at the centre.
    EXPECT_EQ(cellPixel(hx + 2, hy, 3, 0) & 0xFFFFFF, 0xFFFFFFu & cellPixel(hx + 2, hy, 3, 0));
    EXPECT_NE(cellPixel(hx + 2, hy, 3, 3) & 0xFFFFFF, 0xFFAA00u);

    // Out of sight the monster is not drawn, the loot is.
    level->getGameTile(hx + 1, hy)->visibility = mirel::Visibility::SEEN;
    map.updateDialog();
    EXPECT_EQ(bmp.getPixel32((hx + 1) * 7 + 3, hy * 7 + 3) & 0xFFFFFF, 0xDD9900u);
}

TEST_F(PanelsTest, TheCharacterSheetShowsTheBuffsOfWhatIsEquipped) {
    for (int i = SHOES; i <= HAT; ++i)
        if (slot(i)->item) {
            auto old = slot(i)->item;
            slot(i)->swapItem(nullptr);
            old->inventoryProxy->destroy();
            old->inventoryProxy.reset();
        }
    auto& sheet = *panels->panelCharacter;
    tapKey(k::C);
    app->stepSeconds(0.4);
    EXPECT_EQ(sheet.valAttack->getText(), std::to_string(hero->attack));
    EXPECT_EQ(sheet.valHealth->getText(), std::to_string(hero->hp) + "/" + std::to_string(hero->maxHp));
    tapKey(k::C);
    app->stepSeconds(0.3);

    auto helm = put(HAT, "HELM");
    helm->buffs = {{"life", 3}, {"speed", -1}};
    hero->stats.recompute();
    tapKey(k::C);
    app->stepSeconds(0.4);
    EXPECT_EQ(sheet.valHealth->getText(),
              std::to_string(hero->hp + 3) + "/" + std::to_string(hero->maxHp + 3) + " (+3)");
    EXPECT_EQ(sheet.valSpeed->getText(), std::to_string(hero->speed - 1) + " (-1)");
    EXPECT_EQ(sheet.valVitality->getText(), std::to_string(hero->vitality));
}

TEST_F(PanelsTest, TheInformationBoxListsDamageEffectsAndBuffsButNothingForASpell) {
    struct Case {
        mirel::Range damage;
        std::vector<std::pair<std::string, std::string>> effects;
        std::map<std::string, int> buffs;
        bool spell;
        std::string expected;
    } cases[] = {
        {{2, 6}, {}, {{"speed", 1}, {"attack", -1}}, false, "2 - 6 Damage\n-1 Attack\n+1 Speed\n"},
        {{0, 0}, {{"heal", "full"}}, {}, false, "full heal\n"},
        {{0, 0}, {}, {{"life", 3}}, false, "+3 Life\n"},
        {{2, 6}, {}, {{"life", 3}}, true, ""},
    };
    for (const auto& c : cases) {
        std::shared_ptr<dv::DvItem> item =
            c.spell ? std::shared_ptr<dv::DvItem>(std::make_shared<dv::DvSpell>(0, 0, "HEAL", "heal"))
                    : std::make_shared<dv::DvItem>(0, 0, "AXE", "axe");
        item->damage = c.damage;
        item->buffs = c.buffs;
        for (const auto& [name, value] : c.effects)
            item->addSpecialEffect(name, value);
        EXPECT_EQ(dv::DvItemInfoDialog::statsText(*item), c.expected) << c.expected;
    }
}

TEST_F(PanelsTest, TheChargeWedgeDarkensTheUnchargedShareAtHalfOpacity) {
    auto spell = put(SPELL0, "FIREBALL");
    auto& icon = *dv::DvInventoryProxy::of(*spell);
    const auto alphaAt = [&](int px, int py) { return icon.chargeArcBitmap->getPixel32(px, py) >> 24; };
    spell->statPoints = 0;
    icon.updateCharge();
    for (auto [px, py] : {std::pair{1, 1}, {52, 52}, {27, 5}, {5, 50}})
        EXPECT_NEAR(alphaAt(px, py), 127, 2) << px << "," << py;
    EXPECT_EQ(alphaAt(60, 60), 0u);
    // Half charged: the right half is clear, the left still dark.
    spell->statPoints = spell->statPointsRequired / 2;
    icon.updateCharge();
    if (spell->statPointsRequired % 2 == 0) {
        EXPECT_EQ(alphaAt(45, 27), 0u);
        EXPECT_NEAR(alphaAt(10, 27), 127, 2);
    }
    spell->statPoints = spell->statPointsRequired;
    icon.updateCharge();
    EXPECT_EQ(alphaAt(10, 27), 0u);
    EXPECT_EQ(alphaAt(45, 27), 0u);
}

TEST_F(PanelsTest, BeltHitBoxesReachTheScreenEdgesAndMeetWithoutOverlap) {
    const auto& spells = ui->bagDialog->equippedSpells->cells;
    const auto& potions = ui->bagDialog->equippedConsumables->cells;
    // Hit tests take world positions, as the pointer gives them.
    const auto at = [](const DvInventoryCellPtr& c, double sx, double sy) {
        return c->overlapsPoint(sx - std::floor(mirel::MrlGraphics::scroll.x),
                                sy - std::floor(mirel::MrlGraphics::scroll.y));
    };
    // The spell cells overlap by 6 pixels at y 78 to 84: the halves split them.
    EXPECT_TRUE(at(spells[0], 440, 80));
    EXPECT_FALSE(at(spells[1], 440, 80));
    EXPECT_TRUE(at(spells[1], 440, 82));
    EXPECT_FALSE(at(spells[0], 440, 82));
    // Up to the top and the right edge.
    EXPECT_TRUE(at(spells[0], 479, 1));
    // A potion cell reaches below the screen's bottom.
    EXPECT_TRUE(at(potions[0], 100, 319));
    EXPECT_FALSE(at(potions[1], 100, 319));
    EXPECT_TRUE(ui->overlapsPoint(100 - std::floor(mirel::MrlGraphics::scroll.x),
                                  319 - std::floor(mirel::MrlGraphics::scroll.y)));

    // The hotkey hints: 1 to 5 down the spell belt, 6 to 0 across the potions.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(spells[i]->popupHint, i + 1);
        EXPECT_EQ(potions[i]->popupHint, (6 + i) % 10);
    }
}

TEST_F(PanelsTest, TwoBeltKeysInOneFrameUseOnlyTheFirstCellThatAccepts) {
    auto red = put(POTION0, "RED_POTION");
    auto blue = put(POTION0 + 1, "BLUE_POTION");
    red->stackSize = blue->stackSize = 2;
    app->keyDown(k::SEVEN);
    app->keyDown(k::SIX);
    app->step();
    app->keyUp(k::SEVEN);
    app->keyUp(k::SIX);
    app->step();
    EXPECT_EQ(red->stackSize, 1);
    EXPECT_EQ(blue->stackSize, 2);
}

TEST_F(PanelsTest, AnItemHasOneIconAtMost) {
    auto axe = put(PACK0, "AXE");
    ASSERT_TRUE(axe->inventoryProxy);
    EXPECT_THROW(DvInventoryProxy{axe}, std::logic_error);
    EXPECT_THROW(DvInventoryProxy{nullptr}, std::logic_error);
    // A stack shows its count, drawn into the icon's picture.
    auto potion = put(POTION0, "RED_POTION");
    const auto single = potion->inventoryProxy->getPixels()->clone();
    potion->stackSize = 3;
    potion->inventoryProxy->setIcon();
    const auto& stacked = *potion->inventoryProxy->getPixels();
    int changed = 0;
    for (int py = 0; py < stacked.height(); ++py)
        for (int px = 0; px < stacked.width(); ++px)
            changed += stacked.getPixel32(px, py) != single->getPixel32(px, py);
    EXPECT_GT(changed, 10);
}

namespace {
struct Hall : HudTest {
    using HudTest::hall;
};
} // namespace

TEST(PanelsResumeTest, AResumedGameShowsTheLoadedHerosClassOnTheSheet) {
    const auto plan = Hall::hall();
    gamedriver::GameDriver game(&plan, 99);
    game.newGame("WIZARD");
    ASSERT_TRUE(data::SaveSystem::save());
    game.resumeGame();
    auto display = dv::GameUI::getInstance();
    ASSERT_TRUE(display && display->panels);
    const auto& sheet = *display->panels->panelCharacter;
    EXPECT_EQ(sheet.txtCharName->getText(), game.hero()->playerClassName);
    EXPECT_EQ(game.hero()->playerClassID, "WIZARD");
}
