#pragma once

#include "dv/states/DvState.h"
#include "mirel/MrlButton.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlMenu.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlText.h"

#include <map>
#include <optional>
#include <string>

namespace dv {

// The title menu (the bottom screen of the stack) and the in-game menu
// (pushed over the play screen): one screen class told apart by its place
// on the stack. The title starts the update check once per run; both show
// the upgrade link once a newer version is known.
class MainMenuState : public DvState {
public:
    static inline bool hasCheckedForUpdate = false;
    static inline std::string updateVersion = "1.3";
    static inline std::optional<std::string> updateUrl;

    bool stillSplashing = false;
    bool buttonsAreUp = false;
    bool finishedAddingGuiElements = false;
    bool showingUpdate = false;
    bool btnClicked = false;
    // Whether this title offers to resume (a save that would load).
    bool offersResume = false;
    mirel::MrlStateClass TargetState;
    mirel::MrlMenuPtr menu;
    mirel::MrlSpritePtr titleText;
    mirel::MrlSpritePtr background;
    mirel::MrlButtonPtr btnToggleMusic, btnToggleSFX;
    mirel::MrlSpritePtr tglMusicIcon, tglSFXIcon;
    mirel::MrlTextPtr versionText;
    mirel::MrlTextPtr gamePageLink;

    bool isTitle() const { return stackId == 0; }

    void create() override;
    void update() override;
    void destroy() override;
    void onMouseDown(platform::Event& event) override;
    void onKeyUp(platform::Event& event) override;

    void nextScreen();
    void startSplashing();
    void finishSplashing();
    void makeMenu();
    void showAdditionalButtons();
    // The texts of the menu's items, top first.
    std::vector<std::string> itemTexts() const;

    void setMusic(bool on);
    void setSFX(bool on);
    void toggleMusic();
    void toggleSFX();

    void loadGame();
    void resumeGame();
    void gotoCharState();
    void gotoCreditState();
    void saveAndQuit();
    void quit();
    void changeState(mirel::MrlStateClass next);

    // The update check's reply: the variables of the file, or none.
    static void loadedUpdateInfo(const std::map<std::string, std::string>& variables);
    static void failedUpdateInfo();

    // Starts rendering the title's opening sound (the gate's) and decoding
    // its pictures (the background, the logo) on background threads, so
    // that its first frame need not.
    static void prepare();
    // Starts rendering the menu's sounds on a background thread, before the
    // menu comes up (the title's opening, some frames, runs first).
    static void prepareMenu();

    // Back to the start-up values of the statics (test fixtures).
    static void resetStatics();

private:
    void showUpdateLink();
    mirel::MrlSpritePtr toggle(int top, int height, const char* label, void (MainMenuState::*action)(),
                               mirel::MrlButtonPtr& button);
};

} // namespace dv
