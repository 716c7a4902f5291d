#pragma once

#include "dv/states/DvState.h"
#include "dv/ui/DvTextScroller.h"
#include "mirel/MrlButton.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlText.h"

#include <optional>
#include <string>

namespace dv {

// Character creation: the intro story the first time in a run, then the
// three classes in a row with a moving selection box, the selected class's
// portrait and description, and a Start button that begins a new game with
// the class.
class CreateCharState : public DvState {
public:
    static inline int class_buttons_y = 135;
    static inline bool shownIntro = false;

    // 1 while a switch may start.
    int state = 0;
    bool storyScreen = true;
    std::optional<std::string> curClass;
    double fadeTime = 0.5;
    int recenter = 0;
    int shiftup = -68;
    int paperShiftup = -90;
    mirel::MrlSpritePtr selectBox;
    mirel::MrlSpritePtr portrait;
    mirel::MrlTextPtr txtDesc;
    mirel::MrlButtonPtr startButton;
    DvTextScrollerPtr scroller;

    void create() override;
    void init() override;
    void update() override;
    void destroy() override;
    void onKeyUp(platform::Event& event) override;

    void realInit();
    void pickFighter() { changeSelection("FIGHTER"); }
    void pickThief() { changeSelection("THIEF"); }
    void pickWizard() { changeSelection("WIZARD"); }
    void changeSelection(const std::string& classId);
    void gotoState(mirel::MrlStateClass next, bool playScreen);
    void fadeCallBack() { state = 1; }
    // The selection box's x for a class.
    double boxX(const std::string& classId) const;
    // The class buttons, in row order (fighter, thief, wizard).
    std::vector<mirel::MrlButtonPtr> classButtons;

    // Back to the start-up values of the statics (test fixtures).
    static void resetStatics() {
        class_buttons_y = 135;
        shownIntro = false;
    }

private:
    void createChoice(const std::string& classId, const std::string& frame, int figureX, int labelX,
                      void (CreateCharState::*action)());
};

} // namespace dv
