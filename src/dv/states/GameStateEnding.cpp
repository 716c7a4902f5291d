/*
 * Plays the boss ending and then switches to the victory screen. It starts once per game screen,
 * puts a boss and a portal into one group on the floor, and then runs on two clocks: one-shot
 * timers move it from stage to stage, while the frame update turns the portal and, in the last
 * stage, walks the boss. The stages share the boss, the portal and the direction chosen at the
 * start, so the setup has to be complete before the timers are set.
 */
#include "dv/states/GameState.h"

#include "assets/pictures/VortexScreen.h"
#include "assets/sound/Win.h"
#include "data/Configuration.h"
#include "data/Registery.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvMobFactory.h"
#include "dv/DvPlayer.h"
#include "mirel/MrlFade.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlQuake.h"
#include "mirel/MrlUtil.h"
#include "mirel/MusicManager.h"
#include "mirel/SoundEffectsManager.h"
#include "platform/Tweener.h"

namespace dv {

void GameState::startBossAnim() {
    if (endingAnim || destroyed) return;
    const auto player = hero();
    const auto floor = level();
    if (!player || !floor || !player->getTilePos()) return;
    // A dying hero first respawns (then the ending starts) or dies for good
    // (then the game is over and there is no ending).
    if (player->isDying) {
        endingPending = true;
        return;
    }
    endingPending = false;
    // From here update plays only the ending and readyToAct refuses input; a second call of this
    // method returns at the top.
    endingAnim = true;
    startedMoving = false;
    isPlayerActing = false;

    bossgroup = std::make_shared<mirel::MrlGroup>();
    bossgroup->zIndex = 1001;
    add(bossgroup);
    const mirel::MrlPoint from = *player->getTilePos();
    const mirel::MrlPoint at = mirel::MrlUtil::getRandomWalkableTileWithDistance(
        floor->widthInTiles, floor->heightInTiles, *floor->mapData, from, 20);
    const mirel::MrlPoint corner = floor->getPixelPositionOfTile(at.x, at.y);
    bossgroup->x = corner.x;
    bossgroup->y = corner.y;

    boss = DvMobFactory::newMobFromLevel(0, 0, 99);
    if (boss) {
        boss->x = boss->y = 0;
        bossgroup->add(boss);
    }
    floor->updateFieldOfViewByPoint(this, at, 20, 0);
    // Set after the view update, so the boss shows whatever that update did to its visibility.
    if (boss) boss->visible = true;

    // The first open neighbour in the listed order wins. With none open the direction stays (0,
    // 0): the boss then walks on the spot.
    BossTargetDir = mirel::MrlPoint(0, 0);
    for (const mirel::MrlPoint& d :
         {mirel::MrlPoint(0, -1), mirel::MrlPoint(0, 1), mirel::MrlPoint(-1, 0), mirel::MrlPoint(1, 0)}) {
        if (!floor->isBlockingMovement(static_cast<int>(at.x + d.x), static_cast<int>(at.y + d.y), false)) {
            BossTargetDir = d;
            break;
        }
    }

    const int tile = data::Configuration::tileSize;
    portalSprite = std::make_shared<mirel::MrlSprite>(0, 0);
    portalSprite->loadGraphic(VortexScreen::imageClass());
    portalSprite->scale = mirel::MrlPoint(0.1, 0.1);
    // The picture is scaled about its centre: the place is that of the
    // scaled picture's corner, so the portal stands beside the boss whatever
    // the picture's full size.
    const mirel::MrlPoint shrink(portalSprite->origin.x * (1 - portalSprite->scale.x),
                                 portalSprite->origin.y * (1 - portalSprite->scale.y));
    // Were tileSize 16 and the direction (1, 0), the scaled picture's corner would lie at (24, -8)
    // from the boss's corner.
    portalSprite->x = 2 * tile * BossTargetDir.x - tile / 2.0 - shrink.x;
    portalSprite->y = 2 * tile * BossTargetDir.y - tile / 2.0 - shrink.y;
    if (boss) portalSprite->scrollFactor = boss->scrollFactor;
    bossgroup->add(portalSprite);

    // The stages come at 0.25, 2.5 and 3.5 seconds; startMovingBoss adds 1.8, so the fade starts
    // about 5.3 seconds in.
    later(0.25, [](GameState& me) { me.RemoveGameUI(); });
    later(2.5, [](GameState& me) { me.playWinSound(); });
    later(3.5, [](GameState& me) { me.startMovingBoss(); });
}

void GameState::doEndingAnimation() {
    if (portalSprite) portalSprite->angle -= 0.5;
    if (startedMoving && boss) {
        mirel::MrlGraphics::follow(boss);
        // The step is per update: at 60 updates a second, the 1.8 seconds before the fade make 108
        // steps, about 43 pixels.
        boss->x += 0.4 * BossTargetDir.x;
        boss->y += 0.4 * BossTargetDir.y;
    }
}

void GameState::RemoveGameUI() {
    if (mirel::MrlGraphics::quake) mirel::MrlGraphics::quake->start();
    if (auto cursor = getCursor()) cursor->visible = false;
    if (gameUI) {
        gameUI->hidePopups();
        // The destroyed display stays in the screen's group, inert.
        gameUI->destroy();
        // update keeps running during the ending and tests this pointer, so clearing it keeps a
        // destroyed display from being used.
        gameUI.reset();
    }
}

void GameState::playWinSound() {
    mirel::MusicManager::stop();
    mirel::SoundEffectsManager::play(Win::soundClass());
}

void GameState::startMovingBoss() {
    later(1.8, [](GameState& me) { me.gotoWinState(); });
    if (boss) mirel::MrlGraphics::follow(boss);
    startedMoving = true;
}

void GameState::gotoWinState() {
    if (mirel::MrlGraphics::quake) mirel::MrlGraphics::quake->stop();
    if (!mirel::MrlGraphics::fade) return;
    // The fade holds the callback, so a weak pointer keeps it from prolonging this screen's life.
    std::weak_ptr<GameState> weak = std::static_pointer_cast<GameState>(shared_from_this());
    mirel::MrlGraphics::fade->start(
        true, 0xFF000000, 1,
        [weak] {
            // The fade calls again every frame until a switch stops it; only
            // the play screen still running switches.
            auto me = weak.lock();
            if (!me || me->destroyed) return;
            mirel::MrlStateClass next = victoryScreen ? victoryScreen : [] {
                return std::static_pointer_cast<mirel::MrlState>(std::make_shared<GameState>());
            };
            // A null screen makes no switch, and the fade's next call tries again.
            if (auto winScreen = next()) mirel::MrlGraphics::setState(winScreen);
        },
        true);
}

} // namespace dv
