/*
 * Connects the rules of creatures and the world to the hero, the level, the chests and the spell
 * pool by filling their hooks with small functions. These capture nothing and ask the registry for
 * the hero or level at each call, so a new floor or hero needs no second install. Where one is
 * missing they give a neutral answer: hero level 1, 0 experience, no creature, or no action.
 * Installing again merely replaces the functions with equal ones.
 */
#include "dv/DvItemRules.h"

#include "data/Registery.h"
#include "dv/DvActorHooks.h"
#include "dv/DvChest.h"
#include "dv/DvItemHooks.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/DvSpellFactory.h"
#include "dv/GameHooks.h"
#include "dv/ui/bag/DvInventoryProxy.h"

namespace dv {

void DvItemRules::install() {
    DvActorHooks::gainExperience = [](int amount) {
        if (auto hero = data::Registery::getPlayer()) hero->gainExperience(amount);
    };
    DvActorHooks::heroLevel = [] {
        auto hero = data::Registery::getPlayer();
        return hero ? hero->level : 1;
    };
    DvActorHooks::heroXp = [] {
        auto hero = data::Registery::getPlayer();
        return hero ? hero->xp : 0;
    };
    DvActorHooks::updatePlayerHealthBars = [] {
        if (auto hero = data::Registery::getPlayer()) hero->updatePlayerHealthBars();
    };
    // Fills every spell in the creature's bag to exactly the charge it needs. A spell without an
    // icon is charged too; only the redrawing is left out.
    DvActorHooks::chargeSpells = [](DvActor& creature) {
        if (!creature.bag) return;
        auto spells = creature.bag->spells();
        while (auto spell = spells.next()) {
            spell->statPoints = spell->statPointsRequired;
            if (spell->inventoryProxy) spell->inventoryProxy->updateCharge();
        }
    };
    // The answer tells the caller whether the loot was a chest: false means nothing was done to
    // it. Without a level the chest is opened as on floor index 0.
    DvActorHooks::bustChest = [](mirel::MrlState* screen, const std::shared_ptr<Loot>& loot) {
        auto chest = std::dynamic_pointer_cast<DvChest>(loot);
        if (!chest) return false;
        auto level = data::Registery::getLevel();
        chest->bust(screen, level ? level->index : 0);
        return true;
    };
    GameHooks::resetRemainingSpells = [] { DvSpellFactory::resetRemainingSpells(); };
    // The screen argument is ignored, as in the mirror hook below; the level does the work, and
    // without one the result is null.
    DvActorHooks::createAndAddMob = [](mirel::MrlState*, const mirel::MrlPoint& tile, int monsterLevel,
                                       bool addToScreen) -> std::shared_ptr<DvActor> {
        auto level = data::Registery::getLevel();
        return level ? level->createAndaddMob(tile, monsterLevel, addToScreen) : nullptr;
    };
    DvItemHooks::createAndAddMirror = [](mirel::MrlState*, const std::shared_ptr<DvActor>& source,
                                         const mirel::MrlPoint& tile,
                                         int monsterLevel) -> std::shared_ptr<DvActor> {
        auto level = data::Registery::getLevel();
        return level ? level->createAndAddMirror(tile, monsterLevel, true, source) : nullptr;
    };
    DvItemHooks::protectRespawnPoint = [] {
        if (auto level = data::Registery::getLevel()) level->protectRespawnPoint();
    };
}

} // namespace dv
