/*
 * Checks a level's tile grid from outside: blocking queries, search nodes, the object lists on
 * tiles, entering and leaving a screen, and steps from keys or pointer. SetUp builds a small map,
 * which some tests replace with an open 32 x 32 one. Tiles and search nodes hold separate state,
 * so a changed tile reaches its node only through updateWalkable. Keys, mouse and camera settings
 * are statics of MrlGraphics, outside the level itself.
 */
#include "GameFixture.h"

#include "dv/RecordingView.h"
#include "mirel/MrlGroup.h"

#include <algorithm>
#include <optional>

using namespace gametest;
using mirel::MrlPoint;

namespace {

class LevelTest : public GameTest {
protected:
    // 5 x 4: a closed door at (3, 1), an open door at (1, 2), stairs at (2, 2).
    void SetUp() override {
        GameTest::SetUp();
        makeLevel({
            "#####",
            "#..+#",
            "#/>.#",
            "#####",
        });
    }
    // Nodes lie row after row: on the 5-wide map tile (3, 1) is index 1 * 5 + 3 = 8. Nothing
    // checks the range, so x and y must be on the map.
    const dv::AStarNode& node(int x, int y) { return level->getAStarNodes()[y * level->getWidth() + x]; }
};

TEST_F(LevelTest, OffTheMapBlocksAndActorsBlockOnlyWhenAsked) {
    makeLevel(std::vector<std::string>(32, std::string(32, '.')));
    EXPECT_TRUE(level->isBlockingMovement(-1, 5));
    EXPECT_TRUE(level->isBlockingView(32, 0));
    EXPECT_TRUE(level->isBlockingMovement(3, 32));
    EXPECT_FALSE(level->isBlockingView(31, 31));

    placeMonster(4, 4);
    // The monster counts only when the third argument asks for actors. isWalkable and the search
    // node go by the tile alone, so refreshing the node under a monster leaves it walkable.
    EXPECT_FALSE(level->isBlockingMovement(4, 4));
    EXPECT_TRUE(level->isBlockingMovement(4, 4, true));
    EXPECT_TRUE(level->isWalkable(4, 4));
    level->updateWalkable(4, 4);
    EXPECT_TRUE(node(4, 4).walkable);
}

TEST_F(LevelTest, TheSearchGridFollowsTheTilesInRowMajorOrder) {
    ASSERT_EQ(level->getWidth(), 5);
    ASSERT_EQ(level->getHeight(), 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(node(x, y).x, x);
            EXPECT_EQ(node(x, y).y, y);
            EXPECT_EQ(node(x, y).walkable, !tile(x, y).blocksMovement) << x << "," << y;
            EXPECT_EQ(node(x, y).cost, 1);
            EXPECT_EQ(node(x, y).searchIdx, -1);
        }
    }
}

// isDoor means a door that is shut: the open one at (1, 2) lets movement and view through and does
// not carry the flag.
TEST_F(LevelTest, DoorsAndStairs) {
    EXPECT_TRUE(level->isBlockingMovement(3, 1));
    EXPECT_TRUE(level->isBlockingView(3, 1));
    EXPECT_TRUE(tile(3, 1).isDoor);
    EXPECT_FALSE(node(3, 1).walkable);
    EXPECT_FALSE(level->isBlockingMovement(1, 2));
    EXPECT_FALSE(level->isBlockingView(1, 2));
    EXPECT_FALSE(tile(1, 2).isDoor);
    EXPECT_TRUE(tile(2, 2).isStairs);
    EXPECT_FALSE(level->isBlockingMovement(2, 2));

    // Opening: the open frame of the same palette, then the grid follows.
    level->updateTileGraphic(3, 1, dv::DvLevel::tiles->getSpriteIndex("blue_door_open"));
    // The tile's flags change with its graphic at once, but the node keeps its old value until
    // updateWalkable. Code that opens a door needs both calls, or the search grid still shows it
    // as closed.
    EXPECT_FALSE(level->isBlockingMovement(3, 1));
    EXPECT_FALSE(level->isBlockingView(3, 1));
    EXPECT_FALSE(tile(3, 1).isDoor);
    EXPECT_FALSE(node(3, 1).walkable);
    level->updateWalkable(3, 1);
    EXPECT_TRUE(node(3, 1).walkable);
}

// setTilePos changes the point that getTilePos handed out and returns that same point. A caller
// who kept the pointer sees the move: pos->x goes from 1 to 2.
TEST_F(LevelTest, TilePositionIsOnePointMovedInPlace) {
    placeHero(1, 1);
    const auto pos = hero->getTilePos();
    EXPECT_EQ(tile(1, 1).actors.size(), 1u);

    EXPECT_EQ(hero->setTilePos(2, 1), pos);
    EXPECT_EQ(pos->x, 2);
    EXPECT_TRUE(tile(1, 1).actors.empty());
    ASSERT_EQ(tile(2, 1).actors.size(), 1u);

    // Setting the same tile again puts the object last in the tile's list.
    auto mob = std::make_shared<Monster>();
    mob->setTilePos(2, 1);
    hero->setTilePos(2, 1);
    // The count is 2, not 3, because the hero leaves the list before being appended again.
    ASSERT_EQ(tile(2, 1).actors.size(), 2u);
    EXPECT_EQ(tile(2, 1).actors.back().get(), static_cast<dv::Actor*>(hero.get()));

    // Loot goes to the loot lists, the last one on top.
    auto first = std::make_shared<Item>(), second = std::make_shared<Item>();
    first->setTilePos(1, 1);
    second->setTilePos(1, 1);
    ASSERT_EQ(tile(1, 1).loots.size(), 2u);
    EXPECT_EQ(tile(1, 1).loots.back().get(), static_cast<dv::Loot*>(second.get()));
    EXPECT_TRUE(tile(1, 1).actors.empty());

    // Neither role: only the position changes.
    auto plain = std::make_shared<dv::GameObjectImpl>(64, 32);
    // The tile follows from the pixel position: 64 / 32 = 2 and 32 / 32 = 1.
    EXPECT_EQ(plain->getTilePos()->x, 2);
    EXPECT_EQ(plain->getTilePos()->y, 1);
    plain->setTilePos(3, 2);
    EXPECT_EQ(plain->getTilePos()->x, 3);
    EXPECT_TRUE(tile(3, 2).actors.empty() && tile(3, 2).loots.empty());
}

// A tile's list can be the last owner of an object. If a move dropped it from the old list before
// something else held it, the object would be destroyed in the middle of its own call.
TEST_F(LevelTest, AnObjectOnlyItsTileHoldsMovesSafely) {
    std::weak_ptr<Monster> weak;
    {
        auto mob = std::make_shared<Monster>();
        mob->setTilePos(1, 1);
        weak = mob;
    }
    ASSERT_FALSE(weak.expired());
    // Called through a plain pointer: during the call only the tiles hold it.
    Monster* raw = weak.lock().get();
    raw->setTilePos(2, 1);
    EXPECT_TRUE(tile(1, 1).actors.empty());
    ASSERT_EQ(tile(2, 1).actors.size(), 1u);
    EXPECT_EQ(weak.lock()->getTilePos()->x, 2);
}

// destroy clears the position but does not touch the tile's list. With no old position to leave,
// the later setTilePos only appends, so the dead monster stands in both lists and still counts on
// each tile.
TEST_F(LevelTest, DestroyLeavesTheListsAndASetTilePosAfterOnlyAppends) {
    auto mob = placeMonster(1, 1);
    mob->destroy();
    EXPECT_EQ(mob->hp, 0);
    EXPECT_EQ(mob->getTilePos(), nullptr);
    EXPECT_EQ(tile(1, 1).actors.size(), 1u);
    mob->setTilePos(2, 1);
    EXPECT_EQ(tile(1, 1).actors.size(), 1u);
    EXPECT_EQ(tile(2, 1).actors.size(), 1u);
}

// Callbacks may shrink the mob list while removeAllActors walks it from the back. Here c goes
// first and its callback removes a, then b follows. Only two callbacks are recorded for three
// monsters, since removeMobFromLevel does not run the one of a.
TEST_F(LevelTest, RemovingEveryActorTakesTheLastFirstAndSurvivesRemovalsDuringTheWalk) {
    auto a = placeMonster(1, 1), b = placeMonster(2, 1), c = placeMonster(2, 2);
    std::vector<dv::Mob*> order;
    for (const auto& m : {a, b, c})
        m->onDestroy = [&order, raw = m.get()] { order.push_back(raw); };
    // The last one's end takes the first one off the level as well.
    auto weakA = std::weak_ptr<Monster>(a);
    c->onDestroy = [&order, this, raw = c.get(), weakA] {
        order.push_back(raw);
        level->removeMobFromLevel(nullptr, weakA.lock());
    };
    // The test's own pointer has to go first, or weakA could not expire by the last check.
    a.reset();
    level->removeAllActors(nullptr);
    EXPECT_TRUE(level->mobs.empty());
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], c.get());
    EXPECT_EQ(order[1], b.get());
    EXPECT_TRUE(tile(1, 1).actors.empty() && tile(2, 1).actors.empty() && tile(2, 2).actors.empty());
    EXPECT_TRUE(weakA.expired());
}

// Adding the level to a screen moves the hero to the start and puts hero, mobs and loot into the
// default group. Destroying the level ends mobs and loot, but only detaches the hero, who keeps
// his tile position.
TEST_F(LevelTest, EnteringTheScreenPlacesTheHeroAndDestroyEmptiesTheFloor) {
    auto owner = std::make_shared<mirel::MrlState>();
    mirel::MrlState& screen = *owner;
    screen.create();
    placeHero(1, 1);
    auto mob = placeMonster(3, 2);
    auto item = std::make_shared<Item>(64, 32);
    level->addLootToLevel(nullptr, item);
    // Fractions are dropped, so this is tile (2, 1), and at 32 pixels a tile the hero lands on 64,
    // 32.
    level->startingLocation = MrlPoint(2.7, 1.2);
    RecordingView::install()->frame = mirel::MrlRect(0, 0, 480, 253);

    screen.add(level);
    EXPECT_EQ(hero->getTilePos()->x, 2);
    EXPECT_EQ(hero->getTilePos()->y, 1);
    EXPECT_EQ(hero->x, 64);
    EXPECT_EQ(hero->y, 32);
    EXPECT_TRUE(tile(1, 1).actors.empty());
    const auto& members = screen.defaultGroup->members;
    for (const mirel::MrlObjectPtr& o :
         {mirel::MrlObjectPtr(hero), mirel::MrlObjectPtr(mob), mirel::MrlObjectPtr(item)})
        EXPECT_NE(std::find(members.begin(), members.end(), o), members.end());
    // The centre is half the frame, rounded down: 480 / 2 = 240, and 253 / 2 = 126.5 becomes 126.
    ASSERT_TRUE(mirel::MrlGraphics::followCenter.has_value());
    EXPECT_EQ(mirel::MrlGraphics::followCenter->x, 240);
    EXPECT_EQ(mirel::MrlGraphics::followCenter->y, 126);
    EXPECT_EQ(mirel::MrlGraphics::followTarget.lock(), hero);

    int fired = 0;
    platform::Tweener::shared().delayedCall(1, [&] { ++fired; });
    mirel::MrlGraphics::_state = &screen;
    level->destroy();
    mirel::MrlGraphics::_state = nullptr;
    // The delayed call was still pending when the level was destroyed, so fired stays 0 only if
    // destroy dropped it.
    platform::Tweener::shared().update(2000);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(level->mobs.empty() && level->loots.empty());
    EXPECT_EQ(mob->hp, 0);
    EXPECT_EQ(item->hp, 0);
    EXPECT_EQ(std::find(members.begin(), members.end(), mirel::MrlObjectPtr(hero)), members.end());
    EXPECT_EQ(hero->getTilePos()->x, 2);
    EXPECT_EQ(level->getAStarNodes(), nullptr);
    EXPECT_FALSE(mirel::MrlGraphics::followTarget.lock());
    EXPECT_FALSE(mirel::MrlGraphics::followCenter.has_value());
    screen.destroy();
}

// Keys held together, the tile the step starts from and the result. No value means no step, which
// is not the same as a step of (0, 0).
struct KeyCase {
    std::vector<std::string> held;
    MrlPoint origin;
    std::optional<MrlPoint> expected;
};

TEST_F(LevelTest, HeldKeysGiveAStep) {
    makeLevel(std::vector<std::string>(32, std::string(32, '.')));
    // Down beats up and left beats right when both are held, and the two axes join into a
    // diagonal. A step off the map gives no value, as with W from y 0, but adding SPACE turns that
    // into (0, 0). A direction wins over NONUMLOCK_5.
    const KeyCase cases[] = {
        {{}, {5, 5}, std::nullopt},
        {{"W", "S"}, {5, 5}, MrlPoint(0, 1)},
        {{"W", "DOWN"}, {5, 5}, MrlPoint(0, 1)},
        {{"A", "UP"}, {5, 5}, MrlPoint(-1, -1)},
        {{"D", "LEFT"}, {5, 5}, MrlPoint(-1, 0)},
        {{"L"}, {5, 5}, MrlPoint(1, 0)},
        {{"W"}, {5, 0}, std::nullopt},
        {{"W", "SPACE"}, {5, 0}, MrlPoint(0, 0)},
        {{"S"}, {5, 31}, std::nullopt},
        {{"A", "S"}, {0, 31}, std::nullopt},
        {{"D", "W"}, {31, 0}, std::nullopt},
        {{"PERIOD"}, {5, 5}, MrlPoint(0, 0)},
        {{"NONUMLOCK_5", "D"}, {5, 5}, MrlPoint(1, 0)},
    };
    for (const KeyCase& c : cases) {
        // Keys stay down until reset, so without this an S from one case would override the W of a
        // later one.
        mirel::MrlGraphics::keys->reset();
        for (const auto& k : c.held)
            hold(k);
        const auto step = level->getTargetAccordingToKeyPress(&c.origin);
        std::string held;
        for (const auto& k : c.held)
            held += k + " ";
        ASSERT_EQ(step.has_value(), c.expected.has_value()) << held;
        if (step) {
            EXPECT_EQ(step->x, c.expected->x) << held;
            EXPECT_EQ(step->y, c.expected->y) << held;
        }
    }
    // Without an origin the hero's tile counts.
    mirel::MrlGraphics::keys->reset();
    placeHero(3, 0);
    hold("UP");
    EXPECT_FALSE(level->getTargetAccordingToKeyPress().has_value());
}

// The axis with the larger offset wins, and a tie goes to the vertical: (2, 1) gives (1, 0) and
// (1, 1) gives (0, 1). The hero's pixels 100, 60 differ from his tile's 64, 32, so the cases also
// show that the pointer is measured from the pixels.
TEST_F(LevelTest, ThePointerGivesAStepAlongOneAxis) {
    placeHero(2, 1);
    hero->x = 100;
    hero->y = 60;
    // dx and dy are in tiles. minor picks the axis with the smaller offset. With strict an offset
    // of 0.5 there gives no step while 1 does; without it 0.5 is enough, and 0 gives (0, 0).
    struct Case {
        double dx, dy;
        bool minor, strict;
        std::optional<MrlPoint> expected;
    };
    const Case cases[] = {
        {0.8, 0.8, false, false, MrlPoint(0, 0)}, {2, 1, false, false, MrlPoint(1, 0)},
        {1, 1, false, false, MrlPoint(0, 1)},     {-2, 0.5, false, false, MrlPoint(-1, 0)},
        {0.5, -3, false, false, MrlPoint(0, -1)}, {3, 0.5, true, true, std::nullopt},
        {3, 1, true, true, MrlPoint(0, 1)},       {3, 0.5, true, false, MrlPoint(0, 1)},
        {1, 1, true, false, MrlPoint(0, 1)},      {0, 2, true, false, MrlPoint(0, 0)},
    };
    for (const Case& c : cases) {
        // Offsets are measured from the centre of the hero's tile.
        mirel::MrlGraphics::mouse->x = static_cast<int>(100 + (c.dx + 0.5) * 32);
        mirel::MrlGraphics::mouse->y = static_cast<int>(60 + (c.dy + 0.5) * 32);
        const auto step = level->getTargetAccordingToMousePosition(c.minor, c.strict);
        ASSERT_EQ(step.has_value(), c.expected.has_value()) << c.dx << "," << c.dy;
        if (step) {
            EXPECT_EQ(step->x, c.expected->x) << c.dx << "," << c.dy << " minor " << c.minor;
            EXPECT_EQ(step->y, c.expected->y) << c.dx << "," << c.dy << " minor " << c.minor;
        }
    }
    // On the map panel the panel's own offset counts.
    RecordingView::install()->panelOffset = MrlPoint(-1.5, 0.2);
    // The mouse is still straight below the hero from the last case, so a step to the left can
    // only come from the panel.
    const auto onPanel = level->getTargetAccordingToMousePosition();
    ASSERT_TRUE(onPanel.has_value());
    EXPECT_EQ(onPanel->x, -1);
}

// The key gives the whole offset to hero->closest, not a single step: from (1, 1) to (3, 2) that
// is (2, 1). Without it the direction keys give their usual step.
TEST_F(LevelTest, TheNextTargetKeyAimsAtTheNearestEnemy) {
    placeHero(1, 1);
    auto mob = placeMonster(3, 2);
    hold("TAB");
    EXPECT_FALSE(level->getCursorTargetAccordingToKeyPress().has_value());
    hero->closest = mob;
    const auto offset = level->getCursorTargetAccordingToKeyPress();
    ASSERT_TRUE(offset.has_value());
    EXPECT_EQ(offset->x, 2);
    EXPECT_EQ(offset->y, 1);
    // The only enemy standing on the origin: nothing to aim at.
    const MrlPoint onIt(3, 2);
    EXPECT_FALSE(level->getCursorTargetAccordingToKeyPress(&onIt).has_value());
    mirel::MrlGraphics::keys->reset();
    hold("D");
    const auto step = level->getCursorTargetAccordingToKeyPress();
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->x, 1);
}

} // namespace
