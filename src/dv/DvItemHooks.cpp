/*
 * Puts an empty function into each hook, which brings back the answers given while no play screen
 * runs; a hook added to the struct needs its own line here.
 */
#include "dv/DvItemHooks.h"

namespace dv {

void DvItemHooks::reset() {
    isPlayScreen = {};
    passTurn = {};
    showTextNotification = {};
    setTargeting = {};
    setTargetingPos = {};
    shootXBall = {};
    spellBurst = {};
    flashInventoryButton = {};
    addHealthBar = {};
    createAndAddMirror = {};
    protectRespawnPoint = {};
    updatePlayerHealthBars = {};
    gameOver = {};
}

} // namespace dv
