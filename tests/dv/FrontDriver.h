#pragma once

#include "dv/GameDriver.h"

#include "dv/states/CreateCharState.h"
#include "dv/states/CreditsState.h"
#include "dv/states/GameOverState.h"
#include "dv/states/MainMenuState.h"
#include "dv/states/WinState.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gamedriver {

// The program from its title menu, driven through its screens as a player
// does: menu items by keys, the intro story, the class choice.
class FrontDriver : public GameDriver {
public:
    explicit FrontDriver(const FloorPlan* plan = nullptr, uint32_t seed = 1234)
        : GameDriver(plan, seed, Start::title) {}

    template <class S> std::shared_ptr<S> topAs() const { return std::dynamic_pointer_cast<S>(top()); }
    std::shared_ptr<dv::MainMenuState> menu() const { return topAs<dv::MainMenuState>(); }

    // Frames until the current menu's items act.
    std::shared_ptr<dv::MainMenuState> menuReady() {
        app->stepUntil([this] { return menu() && menu()->finishedAddingGuiElements; },
                       "the menu's items to act");
        return menu();
    }
    // Moves the highlight to the item by Down presses, then Enter.
    void choose(const std::string& itemText) {
        auto screen = menu();
        ASSERT_TRUE(screen && screen->menu);
        const auto texts = screen->itemTexts();
        const auto at = std::find(texts.begin(), texts.end(), itemText);
        ASSERT_NE(at, texts.end()) << itemText;
        while (screen->menu->currentItem != at - texts.begin())
            app->tapKey(platform::key::DOWN);
        app->tapKey(platform::key::ENTER);
    }
    template <class S> std::shared_ptr<S> stepUntilTop(const char* what) {
        app->stepUntil([this] { return topAs<S>() != nullptr; }, what);
        return topAs<S>();
    }

    // From character creation (with or without its story) to the class
    // selection.
    std::shared_ptr<dv::CreateCharState> toSelection() {
        auto create = stepUntilTop<dv::CreateCharState>("character creation");
        if (create->storyScreen) {
            app->stepUntil([create] { return create->scroller && create->scroller->respondInput; },
                           "the intro to take input");
            app->tapKey(platform::key::SPACE);
            app->tapKey(platform::key::SPACE);
        }
        app->stepUntil([create] { return !create->storyScreen && create->state == 1; },
                       "the class selection");
        return create;
    }
    // Title (or in-game menu) "New Game", the class by keys, Enter, then
    // the class story skipped: a started game.
    void newGameFromMenu(const std::string& classId) {
        menuReady();
        choose("New Game");
        auto create = toSelection();
        if (classId == "THIEF") app->tapKey(platform::key::RIGHT);
        if (classId == "WIZARD") app->tapKey(platform::key::LEFT);
        app->tapKey(platform::key::ENTER);
        app->stepUntil([this] { return story() && story()->respondInput; }, "the class story");
        app->tapKey(platform::key::SPACE);
        app->stepUntil([this] { return play() && play()->gameUI; }, "the display after the story");
        app->tapKey(platform::key::SPACE);
        app->stepUntil([this] { return play() && play()->started; }, "the game to start");
        app->step();
    }
    // Escape on the play screen: the in-game menu, ready.
    std::shared_ptr<dv::MainMenuState> openMenu() {
        app->tapKey(platform::key::ESCAPE);
        app->step();
        return menuReady();
    }
};

} // namespace gamedriver
