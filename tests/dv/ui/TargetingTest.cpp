/*
 * Drives spell targeting in the HUD by key taps, pointer clicks and direct calls, then checks the
 * prompt, the aimed tile, the projectile count, the creature's hit points and the hero's tile. The
 * aim is static state on GameUI, while the ball in flight belongs to the ui object, so a cast is
 * checked in two stages: targeting ends at the confirm, and damage comes only after frames have
 * run. Pointer tests set the position with pointAtTile and then click at the screen position the
 * mouse holds.
 */
#include "HudFixture.h"

#include "dv/DvSpecialEffectValue.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlMouse.h"
#include "mirel/Visibility.h"

namespace {

using dv::GameUI;

} // namespace

TEST_F(HudTest, ThePromptNamesTheSpellAndChangesWithTheAimedKind) {
    auto fireball = spell("FIREBALL");
    auto teleport = spell("TELEPORT");
    ASSERT_TRUE(fireball && teleport);
    GameUI::setTargeting(fireball);
    // The string is read with no frame in between, so setTargeting has to build it at once; the
    // widget's text is checked only after frames have run.
    EXPECT_EQ(GameUI::targetString, "Select a target for your " + fireball->name + " spell");
    GameUI::setTargeting(teleport);
    EXPECT_EQ(GameUI::targetString, "Select a space for your " + teleport->name + " spell");
    // The keys move the cursor every third frame; the prompt shows then.
    app->step(3);
    EXPECT_TRUE(ui->targetText->visible);
    EXPECT_EQ(ui->targetText->getText(), GameUI::targetString);
    GameUI::setTargeting(nullptr);
    EXPECT_FALSE(GameUI::isTargeting());
    EXPECT_FALSE(ui->targetText->visible);
}

TEST_F(HudTest, AHotkeyAimsAtTheNearestEnemyAndAWaitKeyCastsTheBallThatLandsOnce) {
    // The distances are 2 tiles and about 3.2 tiles on opposite sides, so the nearest enemy is
    // never a tie.
    auto near = monsterAt(2, 0, 200);
    auto far = monsterAt(-3, 1, 200);
    auto fireball = spell("FIREBALL");
    ASSERT_TRUE(fireball);
    app->tapKey(beltKey(fireball));
    app->step(1);
    ASSERT_TRUE(GameUI::isTargeting());
    const auto at = *near->getTilePos();
    EXPECT_TRUE(ui->getTargetingPos().intEquals(at));

    app->tapKey(platform::key::SPACE);
    EXPECT_FALSE(GameUI::isTargeting());
    ASSERT_EQ(ui->projectilesInFlight(), 1u);
    EXPECT_EQ(near->hp, 200);
    // 64 pixels away: 0.4 s.
    app->stepSeconds(0.3);
    // 64 pixels in 0.4 s is 160 pixels a second: after 0.3 s the ball has covered 48 pixels and
    // must not have hurt anything yet. The next 0.2 s carry it past the landing.
    EXPECT_EQ(near->hp, 200);
    app->stepSeconds(0.2);
    EXPECT_EQ(ui->projectilesInFlight(), 0u);
    const int after = near->hp;
    EXPECT_LT(after, 200);
    // A further second would show a second hit from a ball that was not removed on landing.
    app->stepSeconds(1);
    EXPECT_EQ(near->hp, after);
    EXPECT_EQ(far->hp, 200);
}

TEST_F(HudTest, TheKeyCursorStepsTenTilesASecondAndKeepsToTheMap) {
    auto teleport = spell("TELEPORT");
    ASSERT_TRUE(teleport->tryToActivate(true));
    const auto start = ui->getTargetingPos();
    EXPECT_TRUE(start.intEquals(*hero->getTilePos()));
    app->keyDown(platform::key::RIGHT);
    app->stepSeconds(1);
    app->keyUp(platform::key::RIGHT);
    // The tolerance allows for a step falling on either edge of the second: from column 5, columns
    // 14 to 16 pass.
    EXPECT_NEAR(ui->getTargetingPos().x - start.x, 10, 1);

    app->keyDown(platform::key::RIGHT);
    // Two more seconds are worth about 20 steps, so this relies on the map ending within about 30
    // columns of the start.
    app->stepSeconds(2);
    app->keyUp(platform::key::RIGHT);
    EXPECT_EQ(ui->getTargetingPos().x, level->widthInTiles - 1);
    EXPECT_EQ(ui->getTargetingPos().y, start.y);
}

TEST_F(HudTest, ThePointerSnapsOntoTheNearestEnemyWithinItsReach) {
    auto a = monsterAt(2, 0);
    auto b = monsterAt(2, 2);
    auto fireball = spell("FIREBALL");
    GameUI::setTargeting(fireball);
    // Distances decide the cases. In the second the pointer is at (2, 1.1), 0.9 from the monster
    // at (2, 2) and 1.1 from the one at (2, 0), so the former wins. In the third it is at (0.3,
    // 0), 1.7 from the nearest, and the reach itself does not count as within.
    struct Case {
        double dx, dy;
        double expectX, expectY;
    };
    // Offsets of the pointer from the hero's tile centre, in tiles.
    const Case cases[] = {
        {2 - 1.2, 0, 2, 0},   // 1.2 from the first, farther from the second
        {2, 1.0 + 0.1, 2, 2}, // 1.1 from the second, 1.1 + from the first
        {2 - 1.7, 0, 0, 0},   // exactly at the reach: the tile under the pointer
    };
    const auto at = *hero->getTilePos();
    for (const Case& c : cases) {
        pointAtTile(c.dx, c.dy);
        app->step(1);
        const auto pick = ui->targetEnemyClosestToMouse(GameUI::SNAP_RADIUS);
        EXPECT_EQ(pick.x - at.x, c.expectX) << c.dx << "," << c.dy;
        EXPECT_EQ(pick.y - at.y, c.expectY) << c.dx << "," << c.dy;
    }
    // An invisible monster is not snapped to.
    a->specialEffects[dv::DvSpecialEffectValue::INVISIBLE] =
        std::make_shared<dv::DvSpecialEffectValue>(dv::DvSpecialEffectValue::INVISIBLE, std::string("1"));
    // The pointer has to lie outside the hidden monster's own tile, or the fallback to the tile
    // under the pointer would return that tile anyway. At 1.4 it is over tile 1, and the other
    // monster, about 2.1 away, is out of reach.
    pointAtTile(2 - 0.6, 0);
    app->step(1);
    EXPECT_FALSE(ui->targetEnemyClosestToMouse(GameUI::SNAP_RADIUS).intEquals(*a->getTilePos()));
    (void)b;
}

TEST_F(HudTest, APointerPressConfirmsOnACreatureAndABadPickCancelsWithoutATurn) {
    // Out of the snapping reach of the hero's own tile.
    auto mob = monsterAt(3, 0, 200);
    auto fireball = spell("FIREBALL");
    const auto at = *hero->getTilePos();

    // The hero's own tile is never a creature spell's target.
    fireball->tryToActivate(false);
    pointAtTile(0, 0);
    app->step(1);
    app->click(mirel::MrlGraphics::mouse->screenX, mirel::MrlGraphics::mouse->screenY);
    EXPECT_FALSE(GameUI::isTargeting());
    EXPECT_EQ(ui->projectilesInFlight(), 0u);
    EXPECT_FALSE(fireball->isActive);
    // The press is used up by the cancel and must not also be taken as an order to walk.
    EXPECT_TRUE(hero->getTilePos()->intEquals(at));

    fireball->tryToActivate(false);
    pointAtTile(3, 0);
    app->step(1);
    app->click(mirel::MrlGraphics::mouse->screenX, mirel::MrlGraphics::mouse->screenY);
    EXPECT_FALSE(GameUI::isTargeting());
    EXPECT_EQ(ui->projectilesInFlight(), 1u);
    // 96 pixels would take 0.6 s at 160 pixels a second, but a flight lasts half a second at most,
    // so the ball has landed by now.
    app->stepSeconds(0.6);
    EXPECT_LT(mob->hp, 200);
}

TEST_F(HudTest, APointerPressPicksAFreeTileForAFreeTileSpell) {
    auto teleport = spell("TELEPORT");
    // Copied before the cast, because the hero's tile is what the spell changes.
    const auto at = *hero->getTilePos();
    ASSERT_TRUE(teleport->tryToActivate(false));
    pointAtTile(-2, 1);
    app->step(1);
    app->click(mirel::MrlGraphics::mouse->screenX, mirel::MrlGraphics::mouse->screenY);
    EXPECT_FALSE(GameUI::isTargeting());
    EXPECT_TRUE(hero->getTilePos()->intEquals(mirel::MrlPoint(at.x - 2, at.y + 1)));
}

TEST_F(HudTest, AFreeTileSpellTakesATileWithAnItemButNotAWallOrACreature) {
    auto mob = monsterAt(1, 0);
    auto teleport = spell("TELEPORT");
    const auto at = *hero->getTilePos();
    struct Case {
        const char* what;
        mirel::MrlPoint tile;
        bool used;
    };
    // The wall case counts on column 0 of the hero's row being a wall in the fixture's map.
    const Case cases[] = {
        {"creature", mirel::MrlPoint(at.x + 1, at.y), false},
        {"wall", mirel::MrlPoint(0, at.y), false},
        {"an item, no creature", mirel::MrlPoint(at.x - 2, at.y), true},
    };
    driver->addItem(static_cast<int>(at.x) - 2, static_cast<int>(at.y), "RED_POTION");
    for (const Case& c : cases) {
        teleport->isActive = false;
        GameUI::setTargeting(teleport);
        GameUI::setTargetingPos(c.tile);
        level->updateFieldOfView(play.get());
        // Set after the field of view is recomputed, which could overwrite it, so that a refusal
        // comes from what stands on the tile and not from lack of sight.
        level->getGameTile(c.tile.x, c.tile.y)->visibility = mirel::Visibility::IN_SIGHT;
        ui->targetingExecute(false);
        EXPECT_FALSE(GameUI::isTargeting()) << c.what;
        // The spell takes the hero there.
        EXPECT_EQ(hero->getTilePos()->intEquals(c.tile), c.used) << c.what;
    }
    (void)mob;
}

TEST_F(HudTest, EscapeEndsTargetingWithoutTheMenuAndADyingHeroConfirmsNothing) {
    monsterAt(1, 0, 200);
    auto fireball = spell("FIREBALL");
    fireball->tryToActivate(true);
    app->tapKey(platform::key::ESCAPE);
    app->step(1);
    EXPECT_FALSE(GameUI::isTargeting());
    EXPECT_EQ(mirel::MrlGraphics::getState(), play.get());

    fireball->tryToActivate(true);
    // Only the flag is set and the hit points stay as they are, so the refusal must come from
    // isDying.
    hero->isDying = true;
    pointAtTile(1, 0);
    app->click(mirel::MrlGraphics::mouse->screenX, mirel::MrlGraphics::mouse->screenY);
    app->step(1);
    EXPECT_EQ(ui->projectilesInFlight(), 0u);
    EXPECT_FALSE(fireball->isActive);
    hero->isDying = false;
}

TEST_F(HudTest, AFarTargetIsReachedInHalfASecond) {
    auto mob = monsterAt(6, 3, 200);
    auto fireball = spell("FIREBALL");
    fireball->activate(hero, mob, std::nullopt);
    ASSERT_EQ(ui->projectilesInFlight(), 1u);
    // The target is about 6.7 tiles or 215 pixels away, 1.3 s at the speed of a short shot. Still
    // flying at 0.45 s and gone at 0.55 s, the ball shows that the flight time is capped.
    app->stepSeconds(0.45);
    EXPECT_EQ(ui->projectilesInFlight(), 1u);
    app->stepSeconds(0.1);
    EXPECT_EQ(ui->projectilesInFlight(), 0u);
}

TEST_F(HudTest, AStillPointerShowsTheHerosNameAndWhileAimingTheNameOfTheCreatureAimedAt) {
    auto mob = monsterAt(2, 0);
    ui->initPopups();
    ASSERT_TRUE(mob->getPopup() && hero->getPopup());
    // The pointer rests on the monster: the aim follows it there.
    pointAtTile(2, 0);
    app->step(1);
    app->tapKey(beltKey(spell("FIREBALL")));
    app->step(1);
    ASSERT_TRUE(GameUI::isTargeting());
    ASSERT_TRUE(ui->getTargetingPos().intEquals(*mob->getTilePos()));
    app->stepSeconds(2.5);
    EXPECT_FALSE(hero->getPopup()->visible);
    EXPECT_FALSE(mob->getPopup()->visible);
    // The pointer has to stay untouched throughout: the names are hidden after 2.5 s of rest and
    // shown by 3.5 s, so the delay lies between.
    app->stepSeconds(1);
    EXPECT_TRUE(hero->getPopup()->visible);
    EXPECT_TRUE(mob->getPopup()->visible);
    // Out of sight, the creature's name stays hidden.
    level->getGameTile(mob->getTilePos()->x, mob->getTilePos()->y)->visibility = mirel::Visibility::SEEN;
    app->step(1);
    EXPECT_FALSE(mob->getPopup()->visible);
    // Not aiming: only the hero's.
    level->getGameTile(mob->getTilePos()->x, mob->getTilePos()->y)->visibility = mirel::Visibility::IN_SIGHT;
    GameUI::setTargeting(nullptr);
    // Ending the aim does not restart the wait, so the hero's name stays up.
    app->step(1);
    EXPECT_TRUE(hero->getPopup()->visible);
    EXPECT_FALSE(mob->getPopup()->visible);
}

TEST_F(HudTest, ScreensOfAFightOfTargetingAndOfANotification) {
    auto mob = monsterAt(2, 0, 30);
    monsterAt(-2, 1, 30);
    hero->hp = hero->maxHp * 2 / 3;
    hero->updatePlayerHealthBars();
    // Hit points are written directly, so the injury listeners are called by hand with the
    // matching loss, 30 - 12 = 18.
    mob->hp = 12;
    for (const auto& listener : mob->onInjure)
        listener(18);
    dv::GameUI::showEffectText(*hero, "+3 Attack", 0x66FF66);
    app->step(6);
    shot("fight");

    auto fireball = spell("FIREBALL");
    fireball->tryToActivate(true);
    app->step(3);
    shot("targeting");
    // Ends the aim so that its prompt is not in the next picture.
    GameUI::setTargeting(nullptr);

    GameUI::showTextNotification("You found a Potion of Healing");
    GameUI::showTextNotification("Your inventory is full", 0xFF001A);
    app->step(3);
    shot("notification");
}
