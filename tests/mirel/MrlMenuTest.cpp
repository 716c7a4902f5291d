/*
 * Drives a three-item menu with host keys and pointer events, and checks which item is current,
 * how it looks and when callbacks and sounds happen. Sounds and callbacks write their names to the
 * shared journal(), which makes their order comparable, while taken lists the indexes of the
 * chosen items. Keys act as soon as the event arrives; the pointer is followed by menu->update(),
 * which the onFrame hook runs during host->step(). A pointer test therefore needs a step between
 * moving, pressing and releasing. The last tests let a callback destroy the menu or replace itself
 * while it is running.
 */
#include "mirel/MrlMenu.h"
#include "WidgetInputFixture.h"

#include <memory>

using namespace mirel;

namespace {

class MrlMenuTest : public WidgetInputTest {
protected:
    MrlMenuPtr menu;
    std::vector<int> taken;

    void SetUp() override {
        WidgetInputTest::SetUp();
        // Items 100 wide and about 20 high, 40 apart from (100, 50).
        menu = std::make_shared<MrlMenu>(100, 50);
        for (int i = 0; i < 3; ++i) {
            // The y given here is relative to the menu; the first update adds the menu's 50, so
            // item 1 ends up at 90.
            auto item = std::make_shared<MrlMenuItem>(0, i * 40, 100, "Item " + std::to_string(i));
            item->setNormalFormat("", 16, 0x808080);
            item->setHoverFormat("", 16, 0xFF0000);
            item->setCallback([this, i] {
                taken.push_back(i);
                journal().push_back("callback" + std::to_string(i));
            });
            menu->addItem(item);
        }
        menu->setScrollSound(widget_test::scrollSound);
        menu->setSelectSound(widget_test::selectSound);
        onFrame = [this] {
            // Tests that end the menu leave this hook in place, so a null pointer has to be
            // expected.
            if (menu && menu->active) menu->update();
        };
        // Away from every item, then the first update places them.
        host->pointerMove(5, 5);
        host->step();
        // Drops whatever the set-up produced, so that tests count just their own sounds.
        journal().clear();
    }
    void TearDown() override {
        // The menu goes before the base fixture is torn down, the reverse of the order in SetUp.
        menu.reset();
        WidgetInputTest::TearDown();
    }
    // Press and release come with no frame between them, so the menu has to react to the event
    // itself.
    void key(const platform::Key& k) {
        host->keyDown(k);
        host->keyUp(k);
    }
    // Every item's callback ends the menu as a screen switch does: destroyed,
    // and its one owner lets go.
    void endMenuOnTake() {
        for (auto& item : menu->items)
            item->setCallback([this] {
                menu->destroy();
                // The menu's own event handling is still on the stack at this point and must cope
                // with its owner having let go when the callback returns.
                menu.reset();
            });
    }
    // A point well inside item i once the menu has been updated.
    double itemY(int i) const { return 50 + i * 40 + 8; }
    // Reads pixels as ARGB and counts those with alpha above 0x80, red above 0xC0 and green below
    // 0x40. The hover colour 0xFF0000 passes and the normal 0x808080 fails on red, so a count
    // above 0 means the hover look was drawn.
    int redPixels(const MrlMenuItem& item) {
        int n = 0;
        auto px = item.getFramePixels();
        for (int y = 0; y < px->height(); ++y)
            for (int x = 0; x < px->width(); ++x) {
                uint32_t c = px->getPixel32(x, y);
                if ((c >> 24) > 0x80 && ((c >> 16) & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) < 0x40) ++n;
            }
        return n;
    }
};

} // namespace

TEST_F(MrlMenuTest, FirstItemIsCurrentInItsHoverLook) {
    EXPECT_EQ(menu->currentItem, 0);
    EXPECT_TRUE(menu->items[0]->showHover);
    EXPECT_FALSE(menu->items[1]->showHover);
    EXPECT_GT(redPixels(*menu->items[0]), 0);
    EXPECT_EQ(redPixels(*menu->items[1]), 0);
    EXPECT_EQ(menu->items[0]->zIndex, 2);
    EXPECT_EQ(menu->items[1]->y, 90);
}

TEST_F(MrlMenuTest, UpAndDownWrapAroundWithAScrollSoundEach) {
    namespace k = platform::key;
    struct Step {
        platform::Key key;
        int current;
    };
    // Starts from item 0: UP wraps to 2, and DOWN from 2 wraps to 0. W and S move like UP and
    // DOWN.
    const Step steps[] = {{k::UP, 2}, {k::UP, 1}, {k::DOWN, 2}, {k::DOWN, 0},
                          {k::W, 2},  {k::S, 0},  {k::S, 1}};
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(menu->currentItem, s.current) << s.key.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(menu->items[static_cast<size_t>(i)]->showHover, i == s.current);
    }
    EXPECT_EQ(journal(), std::vector<std::string>(7, "scroll"));
    // A is not a menu key: no move and no eighth sound.
    key(platform::key::A);
    EXPECT_EQ(menu->currentItem, 1);
    EXPECT_EQ(journal().size(), 7u);
}

TEST_F(MrlMenuTest, EnterPlaysTheSoundBeforeTheCallbackAndAClickAfter) {
    key(platform::key::DOWN);
    journal().clear();
    key(platform::key::ENTER);
    EXPECT_EQ(journal(), (std::vector<std::string>{"select", "callback1"}));

    journal().clear();
    host->pointerMove(150, itemY(2));
    // The move takes effect in this frame's update, which makes item 2 current and plays the
    // scroll sound.
    host->step();
    host->pointerDown(150, itemY(2));
    // Lets the mouse register the press; without a frame here the release would not count as a
    // click.
    host->step();
    host->pointerUp(150, itemY(2));
    EXPECT_EQ(journal(), (std::vector<std::string>{"scroll", "callback2", "select"}));
}

TEST_F(MrlMenuTest, EnterOnAnEmptyMenuOnlySounds) {
    auto empty = std::make_shared<MrlMenu>();
    empty->setSelectSound(widget_test::selectSound);
    // Silences the fixture's menu, so the one select sound can only come from the empty one.
    menu->toggleInput(false);
    key(platform::key::ENTER);
    EXPECT_EQ(journal(), (std::vector<std::string>{"select"}));
    // With no items the index is -1, so Enter must not use it to look up an item.
    EXPECT_EQ(empty->currentItem, -1);
}

TEST_F(MrlMenuTest, PointerMakesTheItemUnderItCurrent) {
    host->pointerMove(150, itemY(0));
    host->step(2);
    EXPECT_EQ(menu->currentItem, 0);
    // Item 0 was current already, so pointing at it changes nothing and makes no sound.
    EXPECT_TRUE(journal().empty());
    host->pointerMove(150, itemY(1));
    host->step();
    EXPECT_EQ(menu->currentItem, 1);
    host->step(3);
    // Resting on the item for three more frames adds nothing; the sound belongs to the change.
    EXPECT_EQ(journal(), (std::vector<std::string>{"scroll"}));
}

TEST_F(MrlMenuTest, OnlyAReleaseOverTheCurrentItemAfterASeenPressTakesIt) {
    // Released elsewhere.
    host->pointerDown(150, itemY(0));
    host->step();
    host->pointerMove(400, 300);
    host->step();
    host->pointerUp(400, 300);
    EXPECT_TRUE(taken.empty());
    host->step();
    // A release the engine's pointer never saw pressed.
    host->pointerMove(150, itemY(0));
    host->step();
    // Handing the event straight to the menu bypasses the mouse, which therefore has no press on
    // record even though the position is right.
    platform::Event up;
    up.type = platform::events::MOUSE_UP;
    up.stageX = 150;
    up.stageY = itemY(0);
    menu->onMouseUp(up);
    EXPECT_TRUE(taken.empty());
    // Pressed and released over it.
    host->pointerDown(150, itemY(0));
    host->step();
    host->pointerUp(150, itemY(0));
    EXPECT_EQ(taken, (std::vector<int>{0}));
}

TEST_F(MrlMenuTest, HiddenMenuGoesDeafForGood) {
    menu->visible = false;
    // The update in this frame finds the menu hidden and turns its input off. Showing it again
    // does not turn input back on; toggleInput(true) does.
    host->step();
    EXPECT_FALSE(menu->inputEnabled);
    menu->visible = true;
    host->step();
    key(platform::key::DOWN);
    key(platform::key::ENTER);
    EXPECT_EQ(menu->currentItem, 0);
    EXPECT_TRUE(taken.empty());
    menu->toggleInput(true);
    key(platform::key::ENTER);
    EXPECT_EQ(taken, (std::vector<int>{0}));
}

TEST_F(MrlMenuTest, WorksWithEffectsSwitchedOff) {
    SoundEffectsManager::enabled = false;
    key(platform::key::DOWN);
    key(platform::key::ENTER);
    EXPECT_EQ(taken, (std::vector<int>{1}));
    EXPECT_EQ(journal(), (std::vector<std::string>{"callback1"}));
}

TEST_F(MrlMenuTest, DestroyRemovesTheListeners) {
    // The fixture still holds the menu, so the silence that follows comes from destroy() and not
    // from the destructor.
    menu->destroy();
    key(platform::key::ENTER);
    EXPECT_TRUE(taken.empty());
}

TEST_F(MrlMenuTest, MouseOverFunctionRunsOnEntry) {
    int overs = 0;
    auto item = std::make_shared<MrlMenuItem>(0, 200, 100, "Extra", true, "", [&] { ++overs; });
    menu->addItem(item);
    // Added after the menu's first update: placed in screen pixels.
    host->pointerMove(50, 208);
    // Resting on the item runs the function once. Leaving and coming back runs it again, hence 2
    // in total.
    host->step(3);
    host->pointerMove(5, 5);
    host->step();
    host->pointerMove(50, 208);
    host->step();
    EXPECT_EQ(overs, 2);
}

TEST_F(MrlMenuTest, EnterMayEndTheMenuAndItsLastOwner) {
    endMenuOnTake();
    key(platform::key::ENTER);
    EXPECT_FALSE(menu);
    EXPECT_EQ(journal(), (std::vector<std::string>{"select"}));
}

TEST_F(MrlMenuTest, AClickMayEndTheMenuAndItsLastOwner) {
    endMenuOnTake();
    host->pointerMove(150, itemY(0));
    host->step();
    host->pointerDown(150, itemY(0));
    host->step();
    host->pointerUp(150, itemY(0));
    EXPECT_FALSE(menu);
    // For a click the sound follows the callback, so it has to play even though the menu has
    // already gone.
    EXPECT_EQ(journal(), (std::vector<std::string>{"select"}));
}

TEST_F(MrlMenuTest, AnItemsCallbackMayReplaceItself) {
    const std::string name = "first";
    menu->items[0]->setCallback([this, name] {
        menu->items[0]->setCallback([this] { journal().push_back("second"); });
        // name lives inside the running callback, which the line above has just replaced. It can
        // be read only if the item keeps the old callback alive until it returns.
        journal().push_back(name);
    });
    key(platform::key::ENTER);
    key(platform::key::ENTER);
    EXPECT_EQ(journal(), (std::vector<std::string>{"select", "first", "select", "second"}));
}
