/*
 * Checks how a world of floors is built, moved to its next floor and taken down, using a bare
 * screen and a store in memory. A descent is followed as a sequence: the callbacks run with the
 * new floor current but off the screen, then the floor is shown and the hero placed, and a delayed
 * call on the shared Tweener saves a little later. Tests whose code looks the world up elsewhere
 * put it in Registery::world first.
 */
#include "world/GameFixture.h"

#include "data/SaveSystem.h"
#include "data/StatsFileEmbed.h"
#include "data/io/LocalStoreIO.h"
#include "dv/DvSpellFactory.h"
#include "dv/DvWorld.h"
#include "dv/RecordingView.h"
#include "mirel/MrlGroup.h"
#include "platform/LocalStoreMemory.h"

#include <algorithm>

using namespace gametest;

namespace {

class DvWorldTest : public GameTest {
protected:
    std::shared_ptr<mirel::MrlState> screen;
    std::shared_ptr<dv::DvWorld> dvWorld;

    void SetUp() override {
        GameTest::SetUp();
        platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
        data::io::LocalStoreIO::reset();
        data::StatsFileEmbed::loadEmbeddedFiles();
        screen = std::make_shared<mirel::MrlState>();
        screen->create();
        // The engine gets a raw pointer and the fixture keeps the ownership, so TearDown has to
        // clear it once the screen is destroyed.
        mirel::MrlGraphics::_state = screen.get();
    }
    void TearDown() override {
        // The world goes first because destroying it takes its floor off the screen, which must
        // still exist. A test may have destroyed the world already, so destroy() has to bear a
        // second call.
        if (dvWorld) dvWorld->destroy();
        dvWorld.reset();
        screen->destroy();
        mirel::MrlGraphics::_state = nullptr;
        data::io::LocalStoreIO::reset();
        platform::LocalStore::install(nullptr);
        GameTest::TearDown();
    }
    bool onScreen(const mirel::MrlObjectPtr& o) {
        const auto& m = screen->defaultGroup->members;
        return std::find(m.begin(), m.end(), o) != m.end();
    }
};

TEST_F(DvWorldTest, ANewWorldHoldsFloorZeroOffTheScreen) {
    // A leftover entry shows whether the constructor refills the pool or merely adds to it.
    dv::DvSpellFactory::remainingSpells = {"STALE"};
    dvWorld = std::make_shared<dv::DvWorld>();
    const auto& pool = dv::DvSpellFactory::remainingSpells;
    EXPECT_EQ(std::count(pool.begin(), pool.end(), "STALE"), 0) << "the spell pool is refilled first";
    EXPECT_EQ(dvWorld->currentLevelIndex, 0);
    ASSERT_TRUE(dvWorld->currentLevel);
    EXPECT_EQ(dvWorld->currentLevel->index, 0);
    EXPECT_FALSE(onScreen(dvWorld->currentLevel));
    EXPECT_TRUE(dvWorld->onNewLevel && dvWorld->onNewLevel->empty());
}

TEST_F(DvWorldTest, ADescentRunsTheCallbacksBeforeTheFloorIsShownAndSavesLater) {
    dvWorld = std::make_shared<dv::DvWorld>();
    data::Registery::world = dvWorld;
    placeHero(3, 3);
    const auto first = dvWorld->currentLevel;
    // A new world keeps its floor off the screen, so the test shows it to have something the
    // descent must remove.
    screen->add(first);
    std::vector<std::string> seen;
    for (const char* name : {"map", "popups", "chests", "screen"}) {
        // The name is captured by value because the callbacks run after the loop, when its
        // variable is gone.
        dvWorld->addOnNewLevel([&, name] {
            seen.push_back(std::string(name) + " " + hero->floorLabel + " " +
                           (onScreen(dvWorld->currentLevel) ? "shown" : "off"));
            EXPECT_NE(dvWorld->currentLevel, first);
        });
    }
    const auto view = RecordingView::install();
    // Due before the save's 0.2 s, this call would fire in the updates below if the descent left
    // it running.
    platform::Tweener::shared().delayedCall(0.1, [] { FAIL() << "the old floor's timers stop"; });

    dvWorld->goToNextLevel();
    // The label still reads "Floor 1" although the new floor is already current: it changes after
    // the callbacks. Labels are the index plus one, so index 1 becomes "Floor 2".
    EXPECT_EQ(seen, (std::vector<std::string>{"map Floor 1 off", "popups Floor 1 off", "chests Floor 1 off",
                                              "screen Floor 1 off"}));
    EXPECT_EQ(view->popupsRemoved, std::vector<const dv::Level*>{first.get()});
    EXPECT_FALSE(onScreen(first));
    EXPECT_EQ(dvWorld->currentLevelIndex, 1);
    EXPECT_EQ(dvWorld->currentLevel->index, 1);
    EXPECT_EQ(hero->floorLabel, data::Resources::getString("UI_FLOOR") + " 2");
    EXPECT_EQ(hero->floorLabel, "Floor 2");
    EXPECT_EQ(dvWorld->currentLevel->zIndex, -1);
    EXPECT_TRUE(onScreen(dvWorld->currentLevel));
    // The hero stands on the new floor's start and sees it.
    const auto start = *dvWorld->currentLevel->startingLocation;
    EXPECT_EQ(hero->getTilePos()->x, start.x);
    EXPECT_EQ(dvWorld->currentLevel->getGameTile(start.x, start.y)->visibility, mirel::Visibility::IN_SIGHT);
    // The save waits 0.2 s: the one delayed call left.
    auto& tweener = platform::Tweener::shared();
    EXPECT_EQ(tweener.runningCount(), 1u);
    // At 150 ms the save is still waiting; by the next update its 200 ms have passed and it runs.
    tweener.update(150);
    EXPECT_EQ(tweener.runningCount(), 1u);
    tweener.update(250);
    EXPECT_EQ(tweener.runningCount(), 0u);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_TRUE(data::SaveSystem::getLoadIO()->hasSave());
}

TEST_F(DvWorldTest, DestroyKillsTheLevelAndDropsTheCallbacks) {
    dvWorld = std::make_shared<dv::DvWorld>();
    dvWorld->addOnNewLevel([] {});
    // The test's own pointer keeps the floor alive, so its state can be read after the world has
    // let go of it.
    const auto level0 = dvWorld->currentLevel;
    screen->add(level0);
    dvWorld->destroy();
    EXPECT_FALSE(dvWorld->currentLevel);
    EXPECT_FALSE(dvWorld->onNewLevel.has_value());
    EXPECT_TRUE(level0->dead);
    EXPECT_FALSE(onScreen(level0));
    // Killed, not destroyed: its map is still there.
    EXPECT_FALSE(level0->_tiles.empty());
}

TEST_F(DvWorldTest, TheEnginePickerAsksTheLevelInPlay) {
    dvWorld = std::make_shared<dv::DvWorld>();
    data::Registery::world = dvWorld;
    ASSERT_TRUE(mirel::MrlUtil::currentLevel);
    EXPECT_EQ(mirel::MrlUtil::currentLevel(), dvWorld->currentLevel);
    const auto cell = mirel::MrlUtil::getRandomWalkableTileWithDistance(
        32, 32, *dvWorld->currentLevel->mapData, mirel::MrlPoint(16, 16), 5);
    EXPECT_FALSE(
        dvWorld->currentLevel->isBlockingMovement(static_cast<int>(cell.x), static_cast<int>(cell.y)));
}

} // namespace
