/*
 * Decides whether a save can be resumed by reading it into plain records. read throws at the first
 * value it cannot accept, check turns that exception into its text, and hasLoadableSave logs the
 * text and answers false.
 */
#include "dv/DvSaveCheck.h"

#include "data/Resources.h"
#include "data/SaveSystem.h"
#include "data/io/LocalStoreIO.h"
#include "dv/DvBag.h"
#include "dv/DvSaveError.h"

#include <exception>

namespace dv {

void DvSaveCheck::Save::write(data::io::SaveGameIO& io) const {
    floor.write(io);
    hero.write(io);
}

DvSaveCheck::Save DvSaveCheck::read(data::io::SaveGameIO& io) {
    if (data::Resources::statsFiles.empty()) throw DvSaveError("The tables are not loaded.");
    io.startLoad();
    Save save;
    save.floor = DvLevel::Record::read(io);
    if (io.seekToBlock("Player") < 0) throw DvSaveError("The save holds no hero.");
    save.hero = DvPlayer::Record::read(io, DvBag::heroSlotTypes());
    // The hero's tile is tested against the map just read, so the floor has to be read before the
    // hero.
    save.floor.map.requireWalkable(save.hero.tileX, save.hero.tileY, "hero");
    // Covers reads that do not test for the end themselves, such as the integers of a timer
    // record.
    if (io.readPastEnd()) throw DvSaveError("The save ends inside one of its records.");
    return save;
}

std::optional<std::string> DvSaveCheck::check(data::io::SaveGameIO& io) {
    try {
        read(io);
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

bool DvSaveCheck::hasLoadableSave() {
    const auto io = data::SaveSystem::getLoadIO();
    if (!io->hasSave()) return false;
    // The optional holds a text on failure, so this branch is the refusal.
    if (const auto refusal = check(*io)) {
        data::io::LocalStoreIO::log("The saved game cannot be resumed: " + *refusal + " (" +
                                    data::io::LocalStoreIO::keepDamaged() + ")");
        return false;
    }
    return true;
}

} // namespace dv
