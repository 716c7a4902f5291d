/*
 * Defines the hooks as shared std::function objects that start out empty. A caller has to test a
 * hook before calling it, since an empty std::function throws std::bad_function_call.
 */
#include "dv/GameHooks.h"

namespace dv {

std::function<std::optional<mirel::MrlRect>()> GameHooks::mapFrame;
std::function<std::optional<mirel::MrlPoint>()> GameHooks::mapPanelPointerOffset;
std::function<void(Level&)> GameHooks::removePopups;
std::function<void()> GameHooks::resetRemainingSpells;
std::function<std::shared_ptr<DvLevel>(int)> GameHooks::buildLevel;
std::function<void()> GameHooks::beforeFloorChange;
std::function<bool()> GameHooks::mayAutosave;
std::function<void()> GameHooks::startBossAnim;

// A hook added to the class needs its line here too, or it would outlive a reset.
void GameHooks::reset() {
    mapFrame = nullptr;
    mapPanelPointerOffset = nullptr;
    removePopups = nullptr;
    resetRemainingSpells = nullptr;
    buildLevel = nullptr;
    beforeFloorChange = nullptr;
    mayAutosave = nullptr;
    startBossAnim = nullptr;
}

} // namespace dv
