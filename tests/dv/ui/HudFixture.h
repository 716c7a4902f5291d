#pragma once

#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/StatsFileEmbed.h"
#include "dv/App.h"
#include "dv/DvChest.h"
#include "dv/DvItem.h"
#include "dv/DvItemRules.h"
#include "dv/DvItemSlot.h"
#include "dv/DvLevel.h"
#include "dv/ui/bag/DvInventoryCell.h"
#include "dv/DvMob.h"
#include "dv/DvMobFactory.h"
#include "dv/DvPlayer.h"
#include "dv/DvWorld.h"
#include "dv/GameHooks.h"
#include "dv/states/GameState.h"
#include "dv/ui/GameUI.h"
#include "mirel/MrlGraphics.h"
#include "platform/Host.h"
#include "platform/Key.h"
#include "platform/LocalStoreMemory.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// A started game on the headless host: the program's start-up, a play
// screen whose floors are bare halls, the class story skipped. The hero
// stands at the hall's centre; tests place monsters around it.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Random::seed(4321);
        dv::GameHooks::buildLevel = [](int index) { return dv::DvLevel::hall(index); };
        dv::App::Options options;
        options.store = std::make_shared<platform::LocalStoreMemory>();
        options.root = dv::App::rootWith([] { return std::make_shared<dv::GameState>(); });
        app = std::make_unique<dv::App>(host, std::move(options));
        // What the application class does once the start-up has run.
        data::StatsFileEmbed::loadEmbeddedFiles();
        data::Configuration::tileSize = 16;
        data::Configuration::zoom = 2;
        dv::DvItemRules::install();
        app->stepUntil(
            [&] {
                play = dv::GameState::current();
                if (play && play->scroller && play->scroller->listening()) play->scroller->onAction();
                return play && play->started;
            },
            "the game starts", 900);
        app->step(2);
        ui = dv::GameUI::getInstance();
        ASSERT_TRUE(ui);
        hero = data::Registery::getPlayer();
        level = data::Registery::getLevel<dv::DvLevel>();
        ASSERT_TRUE(hero && level);
    }

    void TearDown() override {
        ui.reset();
        play.reset();
        hero.reset();
        level.reset();
        app.reset();
    }

    // A monster on the tile beside the hero's, in view, with its bar.
    std::shared_ptr<dv::DvMob> monsterAt(int dx, int dy, int hp = 20) {
        const auto at = *hero->getTilePos();
        auto mob = dv::DvMobFactory::newMobFromLevel((at.x + dx) * 32.0, (at.y + dy) * 32.0, 1);
        mob->maxHp = mob->hp = hp;
        mob->faction = dv::DvActor::MONSTER_SIDE;
        mob->damage = mirel::Range(1, 1);
        level->addMobToLevel(play.get(), mob);
        level->updateFieldOfView(play.get());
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
            if (auto slot = ui->cells[5 + i]->slot.lock(); slot && slot->item == item) return keys[i];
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

    // The frame last drawn, as hud/<name>.png under the tests' working folder
    // (the build folder), for a person to look at.
    std::string shot(const std::string& name) {
        const auto dir = std::filesystem::current_path() / "hud";
        std::filesystem::create_directories(dir);
        const auto path = (dir / (name + ".png")).string();
        app->screenshot(path);
        return path;
    }

    platform::HeadlessHost host{480, 320};
    std::unique_ptr<dv::App> app;
    std::shared_ptr<dv::GameState> play;
    std::shared_ptr<dv::GameUI> ui;
    std::shared_ptr<dv::DvPlayer> hero;
    std::shared_ptr<dv::DvLevel> level;
};
