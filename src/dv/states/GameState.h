#pragma once

#include "dv/states/DvState.h"
#include "dv/ui/DvTextScroller.h"
#include "dv/ui/GameUI.h"
#include "dv/ui/PlayScreen.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlGroup.h"
#include "mirel/MrlPoint.h"
#include "mirel/MrlSprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace dv {

class DvActor;
class DvLevel;
class DvMob;
class DvPlayer;
class DvWorld;
class Tile;

// The screen a game runs on: builds a new game (the class story, world,
// hero, display, kit) or resumes the save, turns keys and pointer presses
// into one hero action per turn and passes the turn, tears the game down,
// and plays the boss ending that leads to the victory screen.
class GameState : public DvState, public PlayScreen {
public:
    // The next play screen resumes the save.
    static inline bool loadingGame = false;
    // Seconds of pointer stillness after which tooltips are hidden.
    static inline double msHideDelay = 3;
    // Frames since the targeting cursor last moved by keys.
    static inline int keyPressCounter = 0;

    // The screens the play screen leaves for (Main sets both); while one is
    // unset, a new play screen with a new game takes its place.
    static inline mirel::MrlStateClass gameOverScreen;
    static inline mirel::MrlStateClass victoryScreen;

    std::string chosenClass = "FIGHTER";
    bool started = false;
    bool endingAnim = false;
    // The last floor was cleared while the hero was dying: the ending
    // starts once the hero is back, and never after a final death.
    bool endingPending = false;
    bool startedMoving = false;
    DvTextScrollerPtr scroller;
    GameUIPtr gameUI;
    std::shared_ptr<DvMob> boss;
    mirel::MrlGroupPtr bossgroup;
    mirel::MrlSpritePtr portalSprite;
    mirel::MrlPoint BossTargetDir;

    bool isPlayerActing = false;
    bool mobileMoveAllowed = false;
    bool lastMouse = false;
    bool justOpenedDoor = false;
    double resumeActingTime = 0;
    double resumeSlidingTime = 0;
    double msMoveStamp = 0;

    GameState();
    ~GameState() override;

    // The play screen on the root's stack (covered or not); none without.
    static std::shared_ptr<GameState> current();
    // The root's current (top) screen.
    static std::shared_ptr<mirel::MrlState> currentScreen();
    // The seconds clock.
    static double now();
    // Whether the running game may be saved now: started, no ending begun
    // or waiting, the hero alive and not dying.
    bool canSave() const;
    // Makes the play screen the game's view (GameView): done by every play
    // screen's construction; idempotent.
    static void installView();
    // The game-over screen after the hero's last death.
    static void goToGameOver();
    // Back to the start-up values of the statics (test fixtures).
    static void resetStatics();

    void create() override;
    void init() override;
    void update() override;
    void render() override;
    void destroy() override;

    void classEntry();
    void startScroller();
    void initRegistry();
    void initGameUI();
    void finalInit();
    void load();
    void onNewLevelCallBack();

    // The boss ending: called when the last floor is cleared.
    void startBossAnim();
    void doEndingAnimation();
    void RemoveGameUI();
    void playWinSound();
    void startMovingBoss();
    void gotoWinState();

    // Input and the turn.
    void onKeyDown(platform::Event& event) override;
    void onKeyUp(platform::Event& event) override;
    void onMouseDown(platform::Event& event) override;
    void onMouseUp(platform::Event& event) override;
    void onMouseMove(platform::Event& event) override;
    void act();
    bool tryToActInDirection(const std::optional<mirel::MrlPoint>& direction);
    std::optional<mirel::MrlPoint> pickBestSlide(const mirel::MrlPoint& direction);
    bool tileBlocksPlayer(const Tile* tile) const;
    Tile* getPlayerTile(const std::optional<mirel::MrlPoint>& offset) const;
    bool isBlockingMovement(const mirel::MrlPoint& offset) const;
    // Thin callers of the hero's turn (dv/DvHeroTurn.h), which holds the rules.
    void openDoor(Tile& tile);
    void takeStairs();
    void passTurn(bool door = false) override;
    void checkInvKeys();
    bool justPressedTargetingKey() const override;
    // What the HUD asks of the play screen.
    bool hasStarted() const override { return started; }
    bool endingRuns() const override { return endingAnim; }
    bool helpShown() const override;
    void showHelp() override;
    // Focus loss: the hero stops acting.
    void stopActing() { isPlayerActing = false; }

    // Ends what would otherwise be cut half-way when every tween stops (a
    // floor change, the screen's end): the hero's step, the pick-ups, the
    // casts in flight.
    static void settleAnimations();

    std::shared_ptr<DvPlayer> hero() const;
    std::shared_ptr<DvLevel> level() const;

private:
    // Draws or leaves out what stands on the floor, with the floor.
    void showFloorFigures(bool shown);
    // The steps of act: whether input may act now; the direction of the
    // held keys, else of the held pointer; whether the press on the hero's
    // own tile is a fresh one; the pointer's step with its slide and its
    // minor-axis step.
    bool readyToAct();
    std::optional<mirel::MrlPoint> inputDirection(bool& fromKeys);
    bool freshOwnTilePress(bool fromKeys) const;
    bool actTowardPointer(const mirel::MrlPoint& direction);
    // A one-shot timer that does nothing once the screen is gone.
    void later(double seconds, std::function<void(GameState&)> fn);
    bool _updatedAfterStart = false;
};

using GameStatePtr = std::shared_ptr<GameState>;

} // namespace dv
