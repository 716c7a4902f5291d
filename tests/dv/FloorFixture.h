#pragma once

#include "data/io/LocalStoreIO.h"
#include "dv/DvGame.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvMobFactory.h"
#include "dv/ItemFixture.h"
#include "dv/MemorySaveIO.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"

#include <memory>
#include <string>
#include <vector>

// The item fixture with a store in memory and the store's log recorded;
// floors are laid out by the generator unless a test draws its own.
class FloorTest : public ItemTest {
protected:
    void SetUp() override {
        platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
        data::io::LocalStoreIO::reset();
        data::io::LocalStoreIO::setLog([this](const std::string& line) { storeLog.push_back(line); });
        ItemTest::SetUp();
        dv::DvWorld::floorBuilder = nullptr;
    }
    void TearDown() override {
        dv::DvGame::endGame();
        world.reset();
        ItemTest::TearDown();
        data::io::LocalStoreIO::setLog(nullptr);
        data::io::LocalStoreIO::reset();
        platform::LocalStore::install(nullptr);
    }

    // The world's floor replaced by one of the index, generated and populated.
    void goTo(int index) {
        world->currentLevelIndex = index;
        world->goToLevel(index, false);
        level = world->getLevel();
    }

    // The world's floor replaced by one drawn from text rows, '#' a wall,
    // '.' floor, entered at the start; the rest of 32 x 32 is wall.
    void draw(const std::vector<std::string>& lines, mirel::MrlPoint start, int index = 0) {
        const int wall = dv::DvLevel::paletteTile(index, "wall1"),
                  ground = dv::DvLevel::paletteTile(index, "floor0");
        mirel::MrlMapData rows(32, std::vector<int>(32, wall));
        for (size_t r = 0; r < lines.size(); ++r)
            for (size_t c = 0; c < lines[r].size(); ++c)
                if (lines[r][c] == '.') rows[r][c] = ground;
        dv::DvWorld::floorBuilder = [rows, start](int i) {
            return std::make_shared<dv::DvLevel>(i, rows, start);
        };
        goTo(index);
        dv::DvWorld::floorBuilder = nullptr;
    }

    // A monster of the table's row on the tile, entered in the level.
    std::shared_ptr<dv::DvMob> monster(const std::string& type, int tx, int ty) {
        auto m = dv::DvMobFactory::newMobFromTypename(tx * 32.0, ty * 32.0, type);
        m->maxHp = m->hp = m->vitality;
        level->addMobToLevel(screen.get(), m);
        return m;
    }

    std::vector<std::string> storeLog;
};
