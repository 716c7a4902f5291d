#pragma once

#include "data/Registery.h"
#include "dv/DvChest.h"
#include "dv/DvItem.h"
#include "dv/DvItemSlot.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvPlayer.h"
#include "dv/GameDriver.h"
#include "dv/states/GameState.h"
#include "dv/ui/GameUI.h"
#include "dv/ui/bag/BagDialog.h"
#include "dv/ui/bag/DvInventoryCell.h"
#include "mirel/MrlGraphics.h"
#include "platform/Key.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A started game through the game driver, on floors that are one open hall
// with the hero at its centre; tests place monsters around it.
class HudTest : public ::testing::Test {
protected:
    static gamedriver::FloorPlan hall() {
        gamedriver::FloorPlan plan;
        for (int r = 0; r < 32; ++r) {
            std::string row(32, '#');
            if (r > 0 && r < 31) row = "#" + std::string(30, '.') + "#";
            if (r == 16) row[16] = '@';
            plan.rows.push_back(row);
        }
        return plan;
    }

    void SetUp() override {
        const auto plan = hall();
        driver = std::make_unique<gamedriver::GameDriver>(&plan, 4321);
        driver->newGame("FIGHTER");
        app = driver->app.get();
        play = driver->play();
        ui = dv::GameUI::getInstance();
        ASSERT_TRUE(ui);
        hero = driver->hero();
        level = driver->level();
        ASSERT_TRUE(hero && level);
    }

    void TearDown() override {
        ui.reset();
        play.reset();
        hero.reset();
        level.reset();
        driver.reset();
    }

    // A monster on the tile beside the hero's, in view, with its bar.
    std::shared_ptr<dv::DvMob> monsterAt(int dx, int dy, int hp = 20) {
        const auto at = *hero->getTilePos();
        auto mob = driver->addMonster(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy, hp);
        mob->damage = mirel::Range(1, 1);
        ui->addHealthBar(mob);
        return mob;
    }

    // A charged spell of the ID in the hero's bag.
    std::shared_ptr<dv::DvItem> spell(const std::string& id) {
        hero->give(id);
        auto spells = hero->bag->spells();
        std::shared_ptr<dv::DvItem> found;
        while (auto s = spells.next())
            if (s->id == id) found = s;
        if (found) found->statPoints = found->statPointsRequired;
        return found;
    }

    // The belt key of a spell on the spell belt ("ONE" to "FIVE").
    platform::Key beltKey(const std::shared_ptr<dv::DvItem>& item) const {
        static const platform::Key keys[] = {platform::key::ONE, platform::key::TWO, platform::key::THREE,
                                             platform::key::FOUR, platform::key::FIVE};
        for (size_t i = 0; i < 5; ++i)
            if (auto slot = ui->bagDialog->equippedSpells->cells[i]->slot.lock(); slot && slot->item == item)
                return keys[i];
        ADD_FAILURE() << "not on the spell belt";
        return keys[0];
    }

    // The pointer over the centre of a tile, given by its offset from the hero.
    void pointAtTile(double dx, double dy) {
        const auto at = *hero->getTilePos();
        const double sx = (at.x + dx + 0.5) * 32 + mirel::MrlGraphics::scroll.x;
        const double sy = (at.y + dy + 0.5) * 32 + mirel::MrlGraphics::scroll.y;
        app->moveTo(sx, sy);
    }

    // The frame last drawn, for a person to look at.
    std::string shot(const std::string& name) { return driver->screenshot("hud_" + name); }

    std::unique_ptr<gamedriver::GameDriver> driver;
    dv::App* app = nullptr;
    std::shared_ptr<dv::GameState> play;
    std::shared_ptr<dv::GameUI> ui;
    std::shared_ptr<dv::DvPlayer> hero;
    std::shared_ptr<dv::DvLevel> level;
};
