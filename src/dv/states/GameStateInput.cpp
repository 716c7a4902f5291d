/*
 * Turns held keys and pointer presses into hero actions, at most one for each pass through act,
 * and passes the turn after a successful step, blow or opened door. The event handlers mostly
 * raise or lower isPlayerActing, and update calls act each frame while it is up; a pointer press
 * also acts at once. Two time stamps pace held input, one for the next action and one for sliding
 * along walls, and a release lifts the first wait. Targeting, a dying hero, a blocking panel and
 * the ending each keep input from moving the hero.
 */
#include "dv/states/GameState.h"

#include "data/Configuration.h"
#include "dv/DvHeroTurn.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlMouse.h"
#include "mirel/Visibility.h"
#include "platform/Key.h"

namespace dv {

namespace {

// True when exactly one axis is non-zero: (1, 0) passes, while (1, 1) and (0, 0) do not.
bool isOrthogonal(const mirel::MrlPoint& d) {
    return (d.x == 0) != (d.y == 0);
}

} // namespace

void GameState::update() {
    DvState::update();
    if (destroyed) return;
    if (endingAnim) {
        // The display lives on for the ending's first quarter second, so its popups and the cursor
        // are hidden anew each frame.
        if (gameUI) gameUI->hidePopups();
        if (auto cursor = getCursor()) cursor->visible = false;
        doEndingAnimation();
        return;
    }
    if (!started || initialized < 1) return;
    // Cleared while the hero was dying: the ending starts once the hero is
    // back on its feet.
    if (endingPending) {
        if (auto player = hero(); player && !player->isDying) {
            endingPending = false;
            startBossAnim();
            return;
        }
    }
    if (!_updatedAfterStart) {
        _updatedAfterStart = true;
        if (gameUI) gameUI->updateCharges();
    }
    const auto player = hero();
    const auto floor = level();
    if (!player || !floor) return;
    // Both values are in seconds: with a stamp of 10 and a delay of 3, the popups go once the
    // clock is past 13.
    if (now() - msMoveStamp > msHideDelay && gameUI) {
        gameUI->hidePopups();
        if (auto tooltip = player->getPopup()) tooltip->visible = true;
        // While aiming, the name of the creature under the cursor, when seen.
        if (GameUI::isTargeting()) {
            const mirel::MrlPoint& at = gameUI->getTargetingPos();
            const Tile* tile = floor->getGameTile(at.x, at.y);
            const bool seen = tile && tile->visibility == mirel::Visibility::IN_SIGHT &&
                              !tile->actors.empty() && tile->actors.front();
            if (const auto* object = seen ? tile->actors.front()->asScreenObject() : nullptr)
                if (auto tooltip = object->getPopup()) tooltip->visible = true;
        }
    }
    if (player->isDying) return;
    checkInvKeys();
    // The targeting cursor takes the whole frame, so the same keys cannot also move the hero.
    if (GameUI::isTargeting()) {
        if (gameUI) gameUI->targetingFrame(lastMouse, keyPressCounter);
        return;
    }
    if (isPlayerActing) {
        const auto& keys = mirel::MrlGraphics::keys;
        if (keys && (keys->pressed(platform::key::F1) || keys->pressed(platform::key::ESCAPE))) return;
        if (!gameUI || !gameUI->hasCurrentPanel() || !gameUI->currentPanelBlocksInput()) act();
    }
}

// Only raises the flag; the action itself comes from update. During the resume delay a direction
// key alone raises it, so the held key carries on afterwards. Otherwise any key does, which lets
// act offer the press to the display's hotkeys; a key that means nothing there lowers the flag
// again.
void GameState::onKeyDown(platform::Event& event) {
    DvState::onKeyDown(event);
    const auto floor = level();
    if (!started || endingAnim || now() < resumeActingTime) {
        if (floor && floor->getTargetAccordingToKeyPress()) isPlayerActing = true;
        return;
    }
    if (floor && now() > resumeActingTime) isPlayerActing = true;
}

void GameState::onKeyUp(platform::Event& event) {
    DvState::onKeyUp(event);
    mobileMoveAllowed = true;
    if (!started || endingAnim) return;
    const auto& keys = mirel::MrlGraphics::keys;
    const bool help = keys && keys->justReleased(platform::key::F1);
    const bool escape = keys && keys->justReleased(platform::key::ESCAPE);
    if (help || escape) {
        // One release undoes one thing: targeting is cancelled first, then F1 goes to help, and
        // Escape closes the open panel or, with none open, goes to the menu.
        if (GameUI::isTargeting()) {
            GameUI::setTargeting(nullptr);
        } else if (help) {
            if (gameUI) {
                gameUI->setActive(false);
                gameUI->pressHelp(false);
            }
        } else if (gameUI && gameUI->hasCurrentPanel()) {
            gameUI->hideCurrentPanel();
        } else if (gameUI) {
            gameUI->setActive(false);
            gameUI->pressMenu(false);
        }
    }
    // Letting go of one key must not stop the hero while another direction key is still held.
    if (auto floor = level(); !floor || !floor->getTargetAccordingToKeyPress()) isPlayerActing = false;
}

void GameState::onMouseDown(platform::Event& event) {
    updateTouchLocation(event.stageX, event.stageY);
    if (!started || endingAnim) return;
    if (gameUI && gameUI->hasCurrentPanel() && gameUI->currentPanelBlocksInput()) return;
    // act and targetingExecute run inside this event, ahead of the next frame, so the input state
    // is refreshed first for them to see this press.
    mirel::MrlGraphics::updateInput();
    if (GameUI::isTargeting()) {
        if (gameUI) gameUI->targetingExecute(true);
        return;
    }
    isPlayerActing = true;
    act();
}

void GameState::onMouseUp(platform::Event& event) {
    updateTouchLocation(event.stageX, event.stageY);
    mobileMoveAllowed = true;
    if (!started || endingAnim) return;
    isPlayerActing = false;
}

void GameState::onMouseMove(platform::Event& event) {
    updateTouchLocation(event.stageX, event.stageY);
    msMoveStamp = now();
    lastMouse = true;
}

// The first refusal also lowers the flag, so the input is dropped. The later ones leave it up, and
// held input goes on once the obstacle has passed.
bool GameState::readyToAct() {
    if (GameUI::isTargeting() || !started || endingAnim) {
        isPlayerActing = false;
        return false;
    }
    const auto player = hero();
    if (!player || !level() || mirel::MrlGame::noTurnTaking || player->isDying) return false;
    // Held input waits for the hero's step and the resume delay; a release
    // since the last action skips both.
    return !((player->isMoving || now() < resumeActingTime) && !mobileMoveAllowed);
}

// Keys win over the pointer. The floor is used unchecked, so readyToAct must have passed first. An
// empty result means nothing is held.
std::optional<mirel::MrlPoint> GameState::inputDirection(bool& fromKeys) {
    const auto floor = level();
    fromKeys = false;
    if (auto keyed = floor->getTargetAccordingToKeyPress()) {
        lastMouse = false;
        fromKeys = true;
        return keyed;
    }
    const auto& mouse = mirel::MrlGraphics::mouse;
    if (!mouse || !mouse->pressed()) return std::nullopt;
    return floor->getTargetAccordingToMousePosition();
}

// Without this test, holding the wait key or the pointer on the hero's tile would repeat the
// action there frame after frame.
bool GameState::freshOwnTilePress(bool fromKeys) const {
    if (!fromKeys) {
        const auto& mouse = mirel::MrlGraphics::mouse;
        return mouse && mouse->justPressed();
    }
    const auto& keys = mirel::MrlGraphics::keys;
    for (const auto& wait : data::Configuration::bindings.waitkeys)
        if (keys && keys->justPressed(wait)) return true;
    return false;
}

// Tries up to three things and stops at the first that works: the straight step, the slide round
// an obstacle, the minor-axis step. A failed try leaves the hero in place, so the next one starts
// from the same tile.
bool GameState::actTowardPointer(const mirel::MrlPoint& d) {
    if (tryToActInDirection(d)) return true;
    const auto floor = level();
    if (!floor->getTargetAccordingToMousePosition(true, true) && tryToActInDirection(pickBestSlide(d)))
        return true;
    // The step along the pointer's minor axis, unless it leads back to the
    // tile the hero last left.
    const auto minor = floor->getTargetAccordingToMousePosition(true);
    // With the hero on (5, 5), a minor step of (0, 1) is refused if the last tile was (5, 6);
    // otherwise a held pointer could make the hero pace to and fro.
    const auto player = hero();
    const auto pos = player->getTilePos();
    if (!minor || (player->lastTile && pos &&
                   player->lastTile->intEquals(mirel::MrlPoint(pos->x + minor->x, pos->y + minor->y))))
        return false;
    return tryToActInDirection(minor);
}

void GameState::act() {
    if (!readyToAct()) return;
    // The release is used up here, so it skips the wait for one action only.
    mobileMoveAllowed = false;
    if (gameUI && gameUI->hotkeys()) {
        isPlayerActing = false;
        return;
    }
    bool fromKeys = false;
    const std::optional<mirel::MrlPoint> direction = inputDirection(fromKeys);
    if (!direction) {
        isPlayerActing = false;
        return;
    }
    const mirel::MrlPoint d = *direction;
    if (d.x == 0 && d.y == 0) {
        // The flag stays up, so a pointer held here and then dragged to another tile starts a
        // walk.
        if (!freshOwnTilePress(fromKeys)) return;
        DvHeroTurn::actHere(this);
        isPlayerActing = false;
        return;
    }
    bool done = false;
    if (!isOrthogonal(d)) {
        // A key diagonal: its horizontal step, then its vertical one.
        done = tryToActInDirection(mirel::MrlPoint(d.x, 0)) || tryToActInDirection(mirel::MrlPoint(0, d.y));
    } else if (!fromKeys) {
        done = actTowardPointer(d);
    } else {
        done = tryToActInDirection(d);
        if (!done && now() < resumeSlidingTime) {
            // No slide yet: the held key tries again next frame.
            isPlayerActing = true;
            return;
        }
        if (!done) done = tryToActInDirection(pickBestSlide(d));
    }
    // A held pointer keeps trying even when nothing worked, until its release lowers the flag;
    // keys that achieve nothing stop the hero.
    isPlayerActing = done || !fromKeys;
    // Each try resets justOpenedDoor, so it speaks for the try that succeeded.
    if (done) passTurn(justOpenedDoor);
}

bool GameState::tryToActInDirection(const std::optional<mirel::MrlPoint>& direction) {
    justOpenedDoor = false;
    const auto player = hero();
    if (!direction || !player) return false;
    switch (DvHeroTurn::actToward(this, *direction)) {
    case DvHeroTurn::Deed::NOTHING:
        return false;
    case DvHeroTurn::Deed::STRUCK:
        // With a moveSpeed of 0.2, held input waits 0.2 seconds after a blow and 0.3 after a door.
        // A step sets no such delay, since readyToAct already waits while the hero is moving.
        resumeActingTime = now() + player->moveSpeed;
        isPlayerActing = true;
        return true;
    case DvHeroTurn::Deed::STEPPED:
        // Holding a key towards a wall pauses before the hero turns aside: 0.35 seconds at a
        // moveSpeed of 0.2.
        if (isBlockingMovement(*direction)) resumeSlidingTime = now() + 1.75 * player->moveSpeed;
        return true;
    case DvHeroTurn::Deed::OPENED_DOOR:
        justOpenedDoor = true;
        resumeActingTime = now() + 1.5 * player->moveSpeed;
        return true;
    }
    return false;
}

// Gives null outside the map, which tileBlocksPlayer counts as blocked; the searches in
// pickBestSlide rely on that to end at the map's edge.
Tile* GameState::getPlayerTile(const std::optional<mirel::MrlPoint>& offset) const {
    const auto player = hero();
    const auto floor = level();
    if (!offset || !player || !floor || !player->getTilePos()) return nullptr;
    const auto pos = player->getTilePos();
    const int tx = static_cast<int>(pos->x + offset->x), ty = static_cast<int>(pos->y + offset->y);
    if (tx < 0 || ty < 0 || tx >= floor->widthInTiles || ty >= floor->heightInTiles) return nullptr;
    return floor->getGameTile(tx, ty);
}

bool GameState::isBlockingMovement(const mirel::MrlPoint& offset) const {
    const auto player = hero();
    const auto floor = level();
    if (!player || !floor || !player->getTilePos()) return true;
    const auto pos = player->getTilePos();
    return floor->isBlockingMovement(static_cast<int>(pos->x + offset.x), static_cast<int>(pos->y + offset.y),
                                     false);
}

bool GameState::tileBlocksPlayer(const Tile* tile) const {
    // A door counts as passable even while it blocks movement, because the hero can open it by
    // walking into it.
    return !tile || (tile->blocksMovement && !tile->isDoor);
}

// Finds the sideways step that leads round an obstacle ahead, or nothing. The direction must be
// orthogonal, as act ensures, because the two sides are made by swapping its axes: for (1, 0) they
// are (0, -1) and (0, 1).
std::optional<mirel::MrlPoint> GameState::pickBestSlide(const mirel::MrlPoint& d) {
    const auto player = hero();
    if (!player || !player->getTilePos()) return std::nullopt;
    const mirel::MrlPoint here = *player->getTilePos();
    const mirel::MrlPoint A(-d.y, -d.x), B(d.y, d.x);
    auto blocks = [&](const mirel::MrlPoint& offset) { return tileBlocksPlayer(getPlayerTile(offset)); };
    auto plus = [](const mirel::MrlPoint& a, const mirel::MrlPoint& b) {
        return mirel::MrlPoint(a.x + b.x, a.y + b.y);
    };
    const bool backA = player->lastTile && player->lastTile->intEquals(plus(here, A));
    const bool backB = player->lastTile && player->lastTile->intEquals(plus(here, B));
    mirel::MrlPoint LA(0, 0), LB(0, 0), FA(0, 0), FB(0, 0);
    bool openA = true, openB = true, foundA = false, foundB = false;
    // One tile further sideways; the side closes at a wall, and is found
    // where the way forward from there is open.
    auto look = [&](const mirel::MrlPoint& side, mirel::MrlPoint& lateral, mirel::MrlPoint& forward,
                    bool& open, bool& found) {
        if (!open) return;
        lateral = plus(lateral, side);
        if (blocks(lateral)) {
            open = false;
            return;
        }
        forward = plus(lateral, d);
        if (!blocks(forward)) found = true;
    };
    // Both sides are searched outwards in step, so the nearer gap wins. A gap on the side the hero
    // came from does not end the search, which goes on until the other side has a gap or both are
    // closed.
    while ((openA || openB) && !((foundA && !backA) || (foundB && !backB))) {
        look(A, LA, FA, openA, foundA);
        look(B, LB, FB, openB, foundB);
    }
    // The way back is dropped while the other side is open, so the hero does not turn round
    // between two tiles. It remains a choice if the other side ended at a wall.
    if (backA || backB) {
        if (openA && backB) {
            foundA = true;
            openB = foundB = false;
        }
        if (openB && backA) {
            foundB = true;
            openA = foundA = false;
        }
    }
    if (foundA && foundB) {
        // Two gaps equally near: both lanes are followed forward, and the longer one wins. For (1,
        // 0) they start at offsets (1, -1) and (1, 1); if (2, 1) blocks and (2, -1) does not, A is
        // taken. If both end together, both stay found and A wins below.
        while (openA && openB) {
            FA = plus(FA, d);
            FB = plus(FB, d);
            if (blocks(FA)) openA = false;
            if (blocks(FB)) openB = false;
        }
        if (openA || openB) {
            foundA = foundA && openA;
            foundB = foundB && openB;
        }
    }
    if (foundA) return A;
    if (foundB) return B;
    return std::nullopt;
}

void GameState::openDoor(Tile& tile) {
    if (const auto floor = level()) DvHeroTurn::openDoor(*floor, tile);
}

void GameState::takeStairs() {
    DvHeroTurn::takeStairs();
}

void GameState::passTurn(bool door) {
    DvHeroTurn::passTurn(this, door);
}

void GameState::checkInvKeys() {
    const auto& keys = mirel::MrlGraphics::keys;
    if (!keys || !gameUI) return;
    if (keys->justPressed(platform::key::M))
        gameUI->showMapDlg();
    else if (keys->justPressed(platform::key::I))
        gameUI->showInvDlg();
    else if (keys->justPressed(platform::key::C))
        gameUI->showCharDlg();
}

// Counts fresh presses of the direction and wait keys, not held ones; without a keyboard the
// answer is false.
bool GameState::justPressedTargetingKey() const {
    const auto& keys = mirel::MrlGraphics::keys;
    if (!keys) return false;
    for (const auto& compass : data::Configuration::bindings.compasses)
        for (const auto& key : compass)
            if (keys->justPressed(key)) return true;
    for (const auto& wait : data::Configuration::bindings.waitkeys)
        if (keys->justPressed(wait)) return true;
    return false;
}

} // namespace dv
