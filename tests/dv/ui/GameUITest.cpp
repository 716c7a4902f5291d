/*
 * Checks the play screen's display on a started game, from layout, help labels and taps to
 * notifications, floating texts, bars, bursts and the display's end. The tests act on the hero, a
 * monster or the display, or send taps and keys, then step frames where something needs time to
 * slide, fade or run out. Floating texts and bursts are found by type among the play screen's
 * group, while the notification stack and the effect queue are static members of GameUI. The exact
 * times in the tests therefore depend on how long each of these effects lives.
 */
#include "HudFixture.h"

#include "assets/pictures/EmbeddedPicture.h"
#include "dv/DvActor.h"
#include "dv/GameView.h"
#include "dv/effects/DvEffects.h"
#include "dv/states/HelpState.h"
#include "dv/ui/bag/DvInventoryGrid.h"
#include "dv/ui/panels/DvItemInfoDialog.h"
#include "dv/ui/panels/DvPanelContainer.h"
#include "mirel/MrlFlash.h"
#include "mirel/MrlKeyboard.h"

#include "assets/pictures/PictureCheck.h"

#include <algorithm>
#include <cmath>

namespace {

using dv::GameUI;

std::vector<double> lineTops(const dv::DvTextNotification& stack) {
    // Keeps the order of the stack, whose front is the newest line, so comparing the result checks
    // order and spacing at once.
    std::vector<double> tops;
    for (const auto& line : stack.notifications)
        tops.push_back(line->y);
    return tops;
}

// The floating texts now on the play screen.
std::vector<std::shared_ptr<dv::DvFloatText>> floatingTexts(mirel::MrlState& screen) {
    // The cast gives null for an empty slot as well as for another type, so both are passed over.
    // A destroyed text may still be in the group and does not count as shown.
    std::vector<std::shared_ptr<dv::DvFloatText>> found;
    for (const auto& member : screen.defaultGroup->members)
        if (auto text = std::dynamic_pointer_cast<dv::DvFloatText>(member); text && !text->isDestroyed())
            found.push_back(text);
    return found;
}

// Takes anything with a list of member pointers. Empty slots are skipped, and a particle counts
// only if it both exists and is visible.
template <class Burst> int shownParticles(const Burst& burst) {
    int shown = 0;
    for (const auto& member : burst.members)
        if (member && member->exists && member->visible) ++shown;
    return shown;
}

// A control's box on the screen; a grid's is the span of its cells.
struct ScreenBox {
    std::string control;
    // The far edges are position plus size. A box from 10 to 20 and one from 20 to 30 therefore
    // meet, since meets compares with <=.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Two boxes meet when they share pixels or touch.
    bool meets(const ScreenBox& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

ScreenBox boxOf(const std::string& control, mirel::MrlObject& object) {
    const mirel::MrlPoint at = object.getScreenXY();
    return {control, at.x, at.y, at.x + object.width, at.y + object.height};
}

ScreenBox boxOf(const std::string& control, const dv::DvInventoryGrid& grid) {
    // The grid needs at least one cell. The span starts from a real cell because a default box of
    // zeros would stretch it to the screen's corner. Cells from 10 to 20 and from 30 to 40 give 10
    // to 40.
    ScreenBox box = boxOf(control, *grid.cells.front());
    for (const auto& cell : grid.cells) {
        const ScreenBox c = boxOf(control, *cell);
        box = {control, std::min(box.x0, c.x0), std::min(box.y0, c.y0), std::max(box.x1, c.x1),
               std::max(box.y1, c.y1)};
    }
    return box;
}

} // namespace

// Every label a help overlay draws for a control lies beside it: the label's
// box meets the box of the control it names, where the display puts it, and
// no other control's. The inventory's help lies over the panel, down.
TEST_F(HudTest, HelpLabelsMeetTheControlTheyNameAndNoOther) {
    // The positions are read here, once. A control on a sliding panel can only be added when the
    // panel has come to rest.
    std::vector<ScreenBox> controls = {boxOf("btnMainView", *ui->btnMainView),
                                       boxOf("btnInfoView", *ui->btnInfoView),
                                       boxOf("btnMapView", *ui->btnMapView),
                                       boxOf("btnInventoryView", *ui->btnInventoryView),
                                       boxOf("btnMenu", *ui->btnMenu),
                                       boxOf("equippedSpells", *ui->bagDialog->equippedSpells),
                                       boxOf("equippedConsumables", *ui->bagDialog->equippedConsumables)};
    const test_art::Manifest manifest(dv::EmbeddedPicture::manifest());
    // Holds the controls by reference, so the second call also sees those added after the first. A
    // failed ASSERT in here leaves only the lambda, not the test.
    auto check = [&](const char* cls) {
        SCOPED_TRACE(cls);
        const test_art::Manifest::Entry* e = manifest.find(cls);
        ASSERT_NE(e, nullptr);
        for (const art::ManifestLabel& l : e->labels) {
            const ScreenBox label{l.control, double(l.x), double(l.y), double(l.x + l.w), double(l.y + l.h)};
            // Without this, a label naming an unlisted control and touching nothing would pass, as
            // both sides of each comparison below would be false.
            EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                                    [&](const ScreenBox& c) { return c.control == l.control; }))
                << "no control " << l.control;
            // The equality works both ways: the label must meet its own control and must miss all
            // the others in the list.
            for (const ScreenBox& c : controls)
                EXPECT_EQ(label.meets(c), c.control == l.control)
                    << "the label of " << l.control << " at " << l.x << ", " << l.y << " (" << l.w << " x "
                    << l.h << ") and " << c.control << " at " << c.x0 << ", " << c.y0;
        }
    };
    ASSERT_FALSE(manifest.find("SpriteHelpOverlay") == nullptr);
    // With no labels the loop in check would compare nothing and pass.
    EXPECT_FALSE(manifest.find("SpriteHelpOverlay")->labels.empty());
    check("SpriteHelpOverlay");

    app->tapKey(platform::key::I);
    // While the panel slides, its cells report positions on the way, so the boxes are taken only
    // after the drop has ended.
    app->stepUntil([&] { return ui->panels->currentPanel && !ui->panels->currentPanel->isDropping; },
                   "the inventory down");
    const auto& bag = *ui->bagDialog->slidingPart;
    controls.push_back(boxOf("clothingAndRings", *bag.clothingAndRings));
    controls.push_back(boxOf("backpack", *bag.backpack));
    controls.push_back(boxOf("itemInfoDialog", *bag.itemInfoDialog));
    check("SpriteInvHelpOverlay");
}

TEST_F(HudTest, TheLayoutOnTheSmallScreen) {
    // The frame runs from x 70 to 410, so its middle is 70 + 340 / 2 = 240, the same as the Xpos
    // of the notifications.
    const mirel::MrlRect frame = GameUI::getMapFrame();
    EXPECT_EQ(frame.x, 70);
    EXPECT_EQ(frame.y, 0);
    EXPECT_EQ(frame.width, 340);
    EXPECT_EQ(frame.height, 280);
    EXPECT_EQ(GameUI::notifications.lock()->Xpos, 240);

    struct Place {
        const char* name;
        mirel::MrlButtonPtr button;
        double y;
    };
    for (const Place& p : {Place{"portrait", ui->btnMainView, 20}, Place{"info", ui->btnInfoView, 81},
                           Place{"map", ui->btnMapView, 156}, Place{"inventory", ui->btnInventoryView, 218},
                           Place{"menu", ui->btnMenu, 289}}) {
        EXPECT_EQ(p.button->x, 4) << p.name;
        EXPECT_EQ(p.button->y, p.y) << p.name;
    }
    EXPECT_EQ(ui->btnMenu->height, 29);
    // Hit tests take the pointer's world position.
    const double sx = std::floor(mirel::MrlGraphics::scroll.x), sy = std::floor(mirel::MrlGraphics::scroll.y);
    // The button spans y 289 to 318, but its hit area goes about 8 pixels further at both ends,
    // from 281 to 326. The probes lie half a pixel to either side of those limits. Subtracting the
    // scroll turns a screen position into a world position.
    EXPECT_TRUE(ui->btnMenu->overlapsPoint(30 - sx, 281.5 - sy));
    EXPECT_FALSE(ui->btnMenu->overlapsPoint(30 - sx, 280.5 - sy));
    EXPECT_TRUE(ui->btnMenu->overlapsPoint(30 - sx, 325.5 - sy));
    EXPECT_FALSE(ui->btnMenu->overlapsPoint(30 - sx, 326.5 - sy));

    // The hero holds the texts and the four bars.
    EXPECT_EQ(hero->infoViewLives, ui->infoViewLives);
    EXPECT_EQ(hero->infoViewMoney, ui->infoViewMoney);
    EXPECT_EQ(hero->centralHealthBar, ui->centralHealthBar);
    EXPECT_EQ(hero->infoViewXpBar, ui->infoViewXpBar);
    EXPECT_EQ(ui->infoViewFloor->getText(), "Floor 1");
    EXPECT_EQ(ui->infoViewLevel->getText(), "Level 1");
}

TEST_F(HudTest, TheHerosSmallBarsStandUnderTheHeroFromTheFirstFrame) {
    // The frame drawn right after the start, then one once the camera has
    // caught up with a step; the bars follow a frame late, so the hero's bob
    // may stand between them.
    for (int pass = 0; pass < 2; ++pass) {
        const mirel::MrlPoint at = hero->getScreenXY();
        EXPECT_EQ(ui->centralHealthBar->x, at.x + 2) << pass;
        EXPECT_NEAR(ui->centralHealthBar->y, at.y + 32 + 2, 4) << pass;
        EXPECT_EQ(ui->centralXpBar->x, at.x + 2) << pass;
        // Both bars lag behind the hero by the same amount, so the distance between them is exact
        // even where the line above needs a tolerance.
        EXPECT_EQ(ui->centralXpBar->y, ui->centralHealthBar->y + 4) << pass;
        driver->walk(platform::key::RIGHT, 1);
        app->stepSeconds(1);
    }
}

TEST_F(HudTest, ATapOnABeltButtonNeverReachesThePlayScreen) {
    const auto start = *hero->getTilePos();
    // The information box sits left of the hero; a press that got through
    // would step the hero toward it.
    app->tap(36, 110);
    // Ten frames give a step that had slipped through time to show. The turn flag below also
    // catches a turn that passed without moving the hero.
    app->step(10);
    EXPECT_TRUE(hero->getTilePos()->intEquals(start));
    EXPECT_FALSE(mirel::MrlGame::tookATurn);
}

TEST_F(HudTest, NotificationsStackNewestOnTopAndEachLeavesTwoSecondsAfterItCame) {
    auto stack = GameUI::notifications.lock();
    ASSERT_TRUE(stack);
    for (const char* text : {"one", "two", "three", "four", "five"})
        GameUI::showTextNotification(text);
    // Lines are 18 pixels apart from 20 down, so the fifth stands at 20 + 4 * 18 = 92. The newest
    // is in front, which makes 92 the place of "one".
    EXPECT_EQ(lineTops(*stack), (std::vector<double>{20, 38, 56, 74, 92}));
    EXPECT_EQ(stack->notifications.front()->getText(), "five");

    // The newest text again shows once; an older one shows again.
    GameUI::showTextNotification("five");
    EXPECT_EQ(stack->notifications.size(), 5u);
    // Only the front line is compared with a new text: "one" is still on the stack, yet a second
    // one is added.
    GameUI::showTextNotification("one");
    EXPECT_EQ(stack->notifications.size(), 6u);
    GameUI::showTextNotification("");
    EXPECT_EQ(stack->notifications.size(), 6u);

    // The texts came without a frame between them, so just over two seconds later all of them are
    // gone.
    app->stepSeconds(2.1);
    EXPECT_TRUE(stack->notifications.empty());
    // Empty slots may stay in the group after a line is removed, so the check is for non-null
    // members and not for an empty list.
    EXPECT_TRUE(std::none_of(stack->members.begin(), stack->members.end(),
                             [](const mirel::MrlObjectPtr& m) { return m != nullptr; }));
}

TEST_F(HudTest, TextsAndNotificationsShowOnlyWhileTheStartedPlayScreenIsCurrent) {
    auto mob = monsterAt(2, 0);
    auto stack = GameUI::notifications.lock();
    mirel::MrlGraphics::pushState(dv::HelpState::getInstance());
    app->step(2);
    GameUI::showTextNotification("covered");
    GameUI::showEffectText(*mob, "covered", 0xFFFFFF);
    EXPECT_TRUE(stack->notifications.empty());
    EXPECT_TRUE(floatingTexts(*play).empty());
    mirel::MrlGraphics::popState();
    // The checks after the return also show that a covered text is dropped and not held back: the
    // stack counts only the one later message.
    app->step(2);

    // An invisible creature shows no text.
    mob->setVisible(false);
    GameUI::showEffectText(*mob, "unseen", 0xFFFFFF);
    EXPECT_TRUE(floatingTexts(*play).empty());
    mob->setVisible(true);

    // A find reaches the stack through the bag's notification.
    dv::GameView::current().showTextNotification("Found it", 0x00FF00);
    ASSERT_EQ(stack->notifications.size(), 1u);
    EXPECT_EQ(stack->notifications.front()->getColor(), 0x00FF00u);
}

TEST_F(HudTest, FloatingTextsOfOneSpotWaitForEachOtherAndDamageNumbersNeverWait) {
    // Two monsters on different tiles give two spots, so the text over one does not hold up the
    // text over the other.
    auto a = monsterAt(2, 0);
    auto b = monsterAt(-2, 0);
    for (const char* text : {"first", "second", "third"})
        GameUI::showEffectText(*a, text, 0xFFFF66);
    GameUI::showEffectText(*b, "other", 0xFFFF66);
    GameUI::showDamageText(*a, 7);
    auto shown = [&] {
        std::vector<std::string> texts;
        for (const auto& t : floatingTexts(*play))
            texts.push_back(t->getText());
        // Sorting frees the comparison from the order in the group. Digits sort before letters, so
        // "7" comes first.
        std::sort(texts.begin(), texts.end());
        return texts;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"7", "first", "other"}));
    // Each starts as the one before ends, 1.1 s later: rising 0.6 s,
    // fading 0.5 s.
    app->stepSeconds(1.0);
    EXPECT_EQ(shown(), (std::vector<std::string>{"7", "first", "other"}));
    // At 1.2 s the texts that started together have ended at 1.1 s, and "second" has taken the
    // place of "first". At 2.3 s "second" has ended at 2.2 s and "third" is up.
    app->stepSeconds(0.2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"second"}));
    app->stepSeconds(1.1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"third"}));

    // A creature that moved has a new spot: its text does not wait.
    GameUI::showEffectText(*a, "moved", 0xFFFF66);
    a->x += 32;
    // "moved" was asked for at the old spot and waits behind "third", so it is missing below,
    // while "after" starts at once one tile further on.
    GameUI::showEffectText(*a, "after", 0xFFFF66);
    EXPECT_EQ(shown(), (std::vector<std::string>{"after", "third"}));

    GameUI::clearEffectText();
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(GameUI::effectQueue.empty());
    // A leftover entry for this spot would make the new text wait, so its showing at once proves
    // that the clearing forgot the spot too.
    GameUI::showEffectText(*a, "fresh", 0xFFFF66);
    EXPECT_EQ(shown(), (std::vector<std::string>{"fresh"}));
}

TEST_F(HudTest, AMonsterBarShowsWhileItIsWoundedAndAliveAndWoundsShowTheirNumberAndBurst) {
    auto mob = monsterAt(1, 0, 10);
    auto bar = std::dynamic_pointer_cast<dv::DvHealthBar>(mob->healthBar);
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->visible);
    // The wound is made by hand: health drops from 10 to 6 first, then the listeners hear of the 4
    // lost. The bar must find the new health when it is told.
    mob->hp = 6;
    for (const auto& listener : mob->onInjure)
        listener(4);
    EXPECT_TRUE(bar->visible);
    // Long enough for the bar to reach its new length, and short enough for the number, which
    // lives 1.1 s, still to be there.
    app->stepSeconds(0.5);
    // The inner width is 32 less 2, and 6 of 10 health fill 0.6 * 30 = 18 pixels of it.
    EXPECT_NEAR(bar->bar->scale.x, 0.6 * (32 - 2), 0.5);
    auto texts = floatingTexts(*play);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getText(), "4");
    EXPECT_EQ(texts[0]->getColor(), GameUI::DAMAGE_COLOUR);

    mob->hp = 0;
    bar->updateValue();
    EXPECT_FALSE(bar->visible);
}

TEST_F(HudTest, TheHerosBarsFollowAWoundAndALevelUp) {
    hero->hp = hero->maxHp / 2;
    hero->updatePlayerHealthBars();
    app->stepSeconds(0.5);
    const double inner = ui->centralHealthBar->width - 2;
    // The expected length uses the health actually set, as halving an odd maximum rounds down. The
    // product is a double, so the division loses nothing.
    EXPECT_NEAR(ui->centralHealthBar->bar->scale.x, inner * hero->hp / hero->maxHp, 0.5);
    EXPECT_TRUE(ui->centralHealthBar->visible);

    // Exactly the next level's threshold: the new level's bar is empty.
    hero->gainExperience(static_cast<int>(hero->nextLevel()) - hero->xp);
    EXPECT_EQ(hero->level, 2);
    app->stepSeconds(0.5);
    EXPECT_NEAR(ui->centralXpBar->bar->scale.x, 0, 0.01);
    EXPECT_EQ(ui->infoViewLevel->getText(), "Level 2");

    // The bars stay under the hero.
    const auto at = hero->getScreenXY();
    EXPECT_EQ(ui->centralHealthBar->x, at.x + 2);
    // 34 is the 32 pixel tile plus a gap of 2, and the experience bar stands 4 lower, at 38.
    EXPECT_EQ(ui->centralHealthBar->y, at.y + 34);
    EXPECT_EQ(ui->centralXpBar->y, at.y + 38);
}

TEST_F(HudTest, TheRedFlashComesAtAFifthOfTheHerosHealth) {
    // With a maximum of 100 the limit is 20, and it is inclusive: 21 gives no flash, 20 does.
    hero->maxHp = 100;
    for (const auto& [hp, flashes] : {std::pair{21, false}, std::pair{20, true}}) {
        // Stopped before each case, so that a flash already running is not taken for a new one.
        mirel::MrlGraphics::flash->stop();
        hero->hp = hp;
        ui->doPlayerInjureEffect();
        EXPECT_EQ(mirel::MrlGraphics::flash->exists, flashes) << hp;
    }
}

TEST_F(HudTest, BurstsShowTheirParticlesWithoutGravityAndAreGoneAfterASecond) {
    auto mob = monsterAt(1, 0);
    GameUI::doInjureEffect(*mob);
    auto tiny = platform::Bitmap::create(1, 1, false, 0xFF3366CC);
    GameUI::spellBurst(100, 100, tiny);
    // These pointers keep the bursts alive after the group has let them go, so the last loop can
    // still ask the group about them.
    std::vector<std::shared_ptr<dv::DvEffectBurst>> bursts;
    for (const auto& member : play->defaultGroup->members)
        if (auto burst = std::dynamic_pointer_cast<dv::DvEffectBurst>(member)) bursts.push_back(burst);
    ASSERT_EQ(bursts.size(), 2u);
    app->step(1);
    for (const auto& burst : bursts) {
        const bool spell = std::dynamic_pointer_cast<dv::DvEffectSpell>(burst) != nullptr;
        EXPECT_EQ(shownParticles(*burst), spell ? 10 : 9);
        for (const auto& member : burst->members)
            EXPECT_EQ(member->acceleration.y, 0);
    }
    // A one-pixel picture: every ball is of its one colour.
    EXPECT_EQ(dv::DvEffectSpell::randomColorBiased(tiny.get(), 0.5, 0.5, 0.5), 0x3366CCu);
    // No pixel here is opaque, so there is no colour to pick. The call must still return, with 0.
    auto clear = platform::Bitmap::create(4, 4, true, 0);
    EXPECT_EQ(dv::DvEffectSpell::randomColorBiased(clear.get(), 0.5, 0.5, 0.25), 0u);

    app->stepSeconds(1.1);
    for (const auto& burst : bursts)
        EXPECT_FALSE(play->defaultGroup->has(burst));
}

TEST_F(HudTest, AChestBurstsInFlakesOnEveryFloor) {
    for (int floor = 0; floor < 2; ++floor) {
        auto chest = std::make_shared<dv::DvChest>(0, 0);
        const auto at = *hero->getTilePos();
        chest->setTilePos(at.x + 1, at.y);
        level->addLootToLevel(play.get(), chest);
        // Runs after the chest has joined the level and before it is busted, on both floors.
        ui->initChests();
        chest->bust(play.get(), 0);
        int chests = 0;
        for (const auto& member : play->defaultGroup->members)
            if (auto burst = std::dynamic_pointer_cast<dv::DvEffectChest>(member)) {
                ++chests;
                app->step(1);
                EXPECT_EQ(shownParticles(*burst), 10);
            }
        // One burst also means that none from the floor before is still in the group.
        EXPECT_EQ(chests, 1) << floor;
        app->stepSeconds(1.1);
        if (floor == 0) {
            std::dynamic_pointer_cast<dv::DvWorld>(data::Registery::world)->goToNextLevel();
            app->step(2);
            // The world has moved on to another level, so the fixture's pointer is read again. The
            // next chest would otherwise be added to the floor left behind.
            level = data::Registery::getLevel<dv::DvLevel>();
        }
    }
}

TEST_F(HudTest, TheBossEndingsDestroyLeavesNothingToTouch) {
    auto mob = monsterAt(1, 0);
    GameUI::showTextNotification("fading");
    GameUI::showEffectText(*mob, "rising", 0xFFFFFF);
    // The same spot is taken by "rising", so this one stays in the queue. The display now ends
    // with a notification, a shown text and a waiting one all pending.
    GameUI::showEffectText(*mob, "queued", 0xFFFFFF);
    hero->giveMoney(25);
    const int gold = hero->gold();

    ui->hidePopups();
    ui->destroy();
    // The fixture's own pointer still holds the display, so the static access has to be cleared by
    // destroy and not by the object's end.
    EXPECT_FALSE(GameUI::getInstance());
    EXPECT_FALSE(GameUI::notifications.lock());
    EXPECT_TRUE(GameUI::effectQueue.empty());
    // A second destroy has to be harmless.
    ui->destroy();

    // Late writes from the hero find nothing of the display.
    EXPECT_FALSE(hero->infoViewMoney);
    EXPECT_FALSE(hero->centralHealthBar);
    EXPECT_EQ(hero->gold(), gold);
    // The full threshold on top of the experience already held is enough for a level-up, which
    // writes to the bars and texts when they exist.
    hero->gainExperience(static_cast<int>(hero->nextLevel()));
    hero->updatePlayerHealthBars();
    GameUI::showTextNotification("late");
    // Outlasts the 2 s of a notification and the 1.1 s of a floating text, so a timer left behind
    // would still fire within the test.
    app->stepSeconds(2.5);
}
