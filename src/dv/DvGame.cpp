/*
 * Builds, saves, resumes and tears down a whole game held in the two Registery entries, world and
 * player. Both newGame and load first end the running game, then register a fresh world and hero,
 * because enter, world and hero find the game only through the registry. They differ in order:
 * newGame equips the hero before entering the floor, while load enters first and applies the saved
 * records afterwards.
 */
#include "dv/DvGame.h"

#include "data/Registery.h"
#include "data/SaveSystem.h"
#include "data/io/LocalStoreIO.h"
#include "dv/DvBag.h"
#include "dv/DvEquipSlot.h"
#include "dv/DvLevel.h"
#include "dv/DvSaveCheck.h"
#include "dv/DvSaveError.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "platform/Random.h"

#include <exception>

namespace dv {

void DvGame::addHeroSlots(DvPlayer& player) {
    for (const DvEquipSlot* type : DvBag::heroSlotTypes())
        player.bag->addSlot(nullptr, type);
}

std::shared_ptr<DvWorld> DvGame::world() {
    return data::Registery::getWorld<DvWorld>();
}

std::shared_ptr<DvPlayer> DvGame::hero() {
    return data::Registery::getPlayer<DvPlayer>();
}

void DvGame::enter(mirel::MrlState* screen) {
    const auto level = world()->getLevel();
    // Without a screen nothing else adds the floor's contents, so its actors and loot are added
    // here directly, with a null screen.
    if (screen) {
        screen->add(level);
    } else {
        level->addAllActors(nullptr);
        level->addAllLoots(nullptr);
    }
    level->updateFieldOfView(screen);
}

std::shared_ptr<DvPlayer> DvGame::newGame(const std::string& classId, mirel::MrlState* screen, int floorIndex,
                                          std::optional<uint32_t> seed) {
    endGame();
    // Seeded after the old game is gone and before anything new is built, so the same seed, class
    // and floor start from the same random sequence.
    if (seed) platform::Random::seed(*seed);
    auto player = std::make_shared<DvPlayer>(classId);
    addHeroSlots(*player);
    auto made = std::make_shared<DvWorld>();
    data::Registery::world = made;
    data::Registery::player = player;
    if (floorIndex != 0) {
        made->currentLevelIndex = floorIndex;
        made->goToLevel(floorIndex, false);
    }
    for (const std::string& id : DvPlayer::startingKit(classId))
        player->give(id);
    // Comes after the kit is given, so that the spells in it are charged too.
    player->rechargeSpells();
    enter(screen);
    return player;
}

bool DvGame::save() {
    return data::SaveSystem::save();
}

std::optional<std::string> DvGame::checkSave() {
    const auto io = data::SaveSystem::getLoadIO();
    if (!io->hasSave()) return std::string("The store holds no save.");
    return DvSaveCheck::check(*io);
}

bool DvGame::load(mirel::MrlState* screen, std::string* refusal) {
    // The running game ends before the store is looked at, so it is gone even when load returns
    // false.
    endGame();
    const auto io = data::SaveSystem::getLoadIO();
    std::string why = "The store holds no save.";
    if (io->hasSave()) {
        try {
            // Reads the whole save into plain values; a throw here leaves nothing built or
            // registered.
            const DvSaveCheck::Save save = DvSaveCheck::read(*io);
            auto player = std::make_shared<DvPlayer>(save.hero.classId);
            addHeroSlots(*player);
            auto made = std::make_shared<DvWorld>(true);
            data::Registery::world = made;
            data::Registery::player = player;
            // The floor is entered first, as the play screen does, so the
            // hero's record places the hero and the loaded floor's contents
            // join the screen.
            enter(screen);
            made->getLevel()->apply(save.floor);
            player->apply(save.hero);
            // The world was made for its first floor; the saved floor's own index replaces that,
            // so a save from floor 3 resumes with 3 as the current index.
            made->currentLevelIndex = made->getLevel()->index;
            // The view computed in enter belongs to the hero's position before the record was
            // applied, so it is computed again.
            made->getLevel()->updateFieldOfView(screen);
            return true;
        } catch (const std::exception& e) {
            why = e.what();
            // The failure may come after registration, so a half-built game is torn down like a
            // running one.
            endGame();
        }
    }
    data::io::LocalStoreIO::log("The saved game is not resumed: " + why);
    if (refusal) *refusal = why;
    return false;
}

// Does nothing harmful when no game runs, since world, floor, hero and screen are each tested for
// null. The registry is cleared last because world and hero read from it.
void DvGame::endGame() {
    mirel::MrlState* screen = mirel::MrlGraphics::getState();
    if (const auto running = world()) {
        if (const auto level = running->getLevel()) {
            if (screen) screen->remove(level);
            // Destroyed, not only dropped: its monsters and loot leave the
            // screen with it instead of piling up there game after game.
            level->destroy();
        }
        running->destroy();
    }
    if (const auto player = hero()) {
        if (screen) screen->remove(player);
        player->destroy();
    }
    data::Registery::world.reset();
    data::Registery::player.reset();
}

} // namespace dv
