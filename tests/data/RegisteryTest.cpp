#include "data/Registery.h"
#include "palvane/CPalvane.h"

#include <gtest/gtest.h>

using data::GameLevel;
using data::GameWorld;
using data::Registery;

namespace {

class FloorLevel : public GameLevel {
public:
    // The floor number is the only state; saving writes nothing because no test here needs it.
    explicit FloorLevel(int floor) : index(floor) {}
    int getIndex() const override { return index; }
    void save(data::io::SaveGameIO&) override {}
    int index;
};

class OneLevelWorld : public GameWorld {
public:
    // Null until a test assigns a level, which gives the case of a world without one.
    std::shared_ptr<GameLevel> getCurrentLevel() const override { return currentLevel; }
    std::shared_ptr<FloorLevel> currentLevel;
};

class RegisteryTest : public ::testing::Test {};

TEST_F(RegisteryTest, LevelIsTheWorldsCurrentOneOrNull) {
    EXPECT_EQ(Registery::getLevel<GameLevel>(), nullptr);

    auto world = std::make_shared<OneLevelWorld>();
    Registery::world = world;
    // A world is present but its level is not, and this must give null just as a missing world
    // does.
    EXPECT_EQ(Registery::getLevel<GameLevel>(), nullptr);
    EXPECT_EQ(Registery::getWorld<OneLevelWorld>(), world);

    world->currentLevel = std::make_shared<FloorLevel>(4);
    auto level = Registery::getLevel<FloorLevel>();
    // The typed lookup has to return the very same object, not an equal one.
    ASSERT_EQ(level, world->currentLevel);
    EXPECT_EQ(Registery::getLevel<GameLevel>()->getIndex(), 4);

    Registery::world = nullptr;
    EXPECT_EQ(Registery::getLevel<GameLevel>(), nullptr);
}

TEST_F(RegisteryTest, PortalWrapperIsMadeOnceAndStatisticNamesHold) {
    EXPECT_EQ(Registery::palv, nullptr);
    auto first = Registery::getPalv();
    ASSERT_NE(first, nullptr);
    // The first call made the wrapper; later calls must return that same object, which is also
    // kept in palv.
    EXPECT_EQ(Registery::getPalv(), first);
    EXPECT_EQ(Registery::palv, first);

    EXPECT_EQ(Registery::PALV_MAXLEVEL, "Deepest dungeon level");
    EXPECT_EQ(Registery::PALV_MAXGOLD, "Most gold");
    EXPECT_EQ(Registery::PALV_STARTFIGHTER, "Start Fighter");
    EXPECT_EQ(Registery::PALV_STARTTHIEF, "Start Thief");
    EXPECT_EQ(Registery::PALV_STARTWIZARD, "Start Wizard");
    EXPECT_EQ(Registery::PALV_FULLHEALAT1, "Full heal at 1hp");
}

} // namespace
