/*
 * Holds the floor in play and swaps it for another. goToLevel takes the old floor down, builds the
 * new one and then runs the callbacks; goToNextLevel adds the label, the screen, the field of view
 * and a delayed save around it. The constructor goes through goToLevel too, at a time when the
 * callback list is still empty.
 */
#include "dv/DvWorld.h"

#include "data/Registery.h"
#include "data/Resources.h"
#include "data/SaveSystem.h"
#include "dv/DvLevel.h"
#include "dv/DvSaveNotice.h"
#include "dv/DvSpellFactory.h"
#include "dv/GameView.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "mirel/MrlUtil.h"
#include "platform/Tweener.h"
#include "world/Player.h"

#include <string>

namespace dv {

DvWorld::DvWorld(bool loadingGame) {
    onNewLevel.emplace();
    // The engine's walkable-cell picker asks the level in play.
    mirel::MrlUtil::currentLevel = [] {
        return std::static_pointer_cast<mirel::MrlTilemap>(data::Registery::getLevel<Level>());
    };
    // Comes before the floor is built, so that spells drawn while building it come from the full
    // table.
    DvSpellFactory::resetRemainingSpells();
    goToLevel(0, false, !loadingGame);
}

void DvWorld::addOnNewLevel(std::function<void()> callback) {
    // destroy leaves no list behind, so one is made again when needed.
    if (!onNewLevel) onNewLevel.emplace();
    onNewLevel->push_back(std::move(callback));
}

void DvWorld::goToLevel(int floorIndex, bool music, bool populate) {
    if (currentLevel) {
        // The view and the screen let go of the old floor while it is still whole; destroy has to
        // come last.
        GameView::current().beforeFloorChange();
        GameView::current().removePopups(*currentLevel);
        if (mirel::MrlState* screen = mirel::MrlGraphics::getState()) screen->remove(currentLevel);
        currentLevel->destroy();
    }
    // floorBuilder receives just the index, so populate has no effect while a builder is set.
    auto level = floorBuilder ? floorBuilder(floorIndex) : std::make_shared<DvLevel>(floorIndex, populate);
    if (music) level->startMusic();
    currentLevel = level;
    if (!onNewLevel) return;
    // A copy: a callback may add another.
    const auto callbacks = *onNewLevel;
    // A callback added during this loop is not in the copy and first runs for the next floor.
    for (const auto& callback : callbacks)
        if (callback) callback();
}

void DvWorld::goToNextLevel() {
    ++currentLevelIndex;
    goToLevel(currentLevelIndex, true);
    // Floors count from 0 inside and from 1 on the label: index 1 is shown as 2.
    if (const auto player = std::dynamic_pointer_cast<Player>(data::Registery::player))
        player->setFloorLabel(data::Resources::getString("UI_FLOOR") + " " +
                              std::to_string(currentLevelIndex + 1));
    const LevelPtr level = currentLevel;
    level->zIndex = -1;
    mirel::MrlState* screen = mirel::MrlGraphics::getState();
    if (screen) screen->add(level);
    level->updateFieldOfView(screen);
    // Asked again when it is due: the hero may be dying by then, the
    // ending begun or the save cleared.
    platform::Tweener::shared().delayedCall(0.2, [] {
        // The order matters: where saving is not allowed, save is not tried and no notice appears.
        // The player is told about a save that was tried and failed.
        if (GameView::current().mayAutosave() && !data::SaveSystem::save())
            DvSaveNotice::tell(DvSaveNotice::Moment::afterStairs);
    });
}

void DvWorld::destroy() {
    World::destroy();
    if (onNewLevel) onNewLevel->clear();
    // With the list gone, a later goToLevel would still build its floor but return before the
    // callbacks.
    onNewLevel.reset();
}

std::shared_ptr<DvLevel> DvWorld::getLevel() const {
    return std::static_pointer_cast<DvLevel>(currentLevel);
}

} // namespace dv
