#include "data/SaveSystem.h"

#include "data/Registery.h"
#include "data/io/LocalStoreIO.h"

#include <exception>

namespace data {

bool SaveSystem::save(io::Saveable* level, io::Saveable* player) {
    // The application may be deactivated before the world exists; it must
    // still be able to exit, with the older save intact.
    if (!level || !player) {
        io::LocalStoreIO::log("Save skipped: no level or no hero to save.");
        return false;
    }
    io::LocalStoreIO stream;
    try {
        stream.startWrite();
        level->save(stream);
        player->save(stream);
    } catch (const std::exception& e) {
        // The unfinished save dies with the stream.
        io::LocalStoreIO::log(std::string("Save abandoned: ") + e.what());
        return false;
    }
    return stream.completeWrite();
}

bool SaveSystem::save() {
    auto level = Registery::getLevel<GameLevel>();
    auto player = Registery::getPlayer<GamePlayer>();
    return save(level.get(), player.get());
}

std::shared_ptr<io::SaveGameIO> SaveSystem::getLoadIO() {
    return std::make_shared<io::LocalStoreIO>();
}

} // namespace data
