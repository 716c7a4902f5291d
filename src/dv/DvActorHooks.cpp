/*
 * Empties the static hooks one at a time, which also destroys whatever the installed callables had
 * captured.
 */
#include "dv/DvActorHooks.h"

namespace dv {

void DvActorHooks::reset() {
    showEffectText = {};
    hidePopups = {};
    addHealthBar = {};
    updateMapPanel = {};
    spellBurst = {};
    createAndAddMob = {};
    bustChest = {};
    gainExperience = {};
    heroLevel = {};
    heroXp = {};
    updatePlayerHealthBars = {};
    chargeSpells = {};
}

} // namespace dv
