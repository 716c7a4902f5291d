// The start-up bench's save, through the game's own new game, save and load
// in the store of the user's data folder ($XDG_DATA_HOME/duvessa/):
//   prepared_save write SEED   a new game of the seed on the first floor with
//                              the hero standing on the stairs down, saved:
//                              the title offers "Resume Game", and one wait
//                              key on the resumed floor takes the stairs.
//   prepared_save floor        prints the floor number of the store's save
//                              (1 for the first), or "none" when it holds no
//                              save that loads.
#include "data/Configuration.h"
#include "data/StatsFileEmbed.h"
#include "dv/DvGame.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/DvWorld.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreSqlite.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: prepared_save write SEED | prepared_save floor\n");
    return 2;
}

bool heroOnTheStairs() {
    auto level = dv::DvGame::world()->getLevel();
    for (int ty = 0; ty < level->heightInTiles; ++ty)
        for (int tx = 0; tx < level->widthInTiles; ++tx)
            if (const auto* tile = level->getGameTile(tx, ty); tile && tile->isStairs) {
                dv::DvGame::hero()->setTilePos(tx, ty);
                return true;
            }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string mode = argv[1];
    if (mode != "floor" && !(mode == "write" && argc == 3)) return usage();
    const std::string path = platform::LocalStoreSqlite::defaultPath();
    auto store = path.empty() ? nullptr : platform::LocalStoreSqlite::open(path);
    if (!store) {
        std::fprintf(stderr, "prepared_save: no store in the user's data folder\n");
        return 1;
    }
    platform::LocalStore::install(store);
    mirel::MrlGraphics::setGameData(nullptr, 480, 320, 1);
    data::Configuration::tileSize = 16;
    data::Configuration::zoom = 2;
    data::StatsFileEmbed::loadEmbeddedFiles();
    auto screen = std::make_shared<mirel::MrlState>();
    screen->create();
    mirel::MrlGraphics::_state = screen.get();

    int status = 0;
    if (mode == "write") {
        dv::DvGame::newGame("FIGHTER", screen.get(), 0,
                            static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)));
        if (!heroOnTheStairs() || !dv::DvGame::save()) {
            std::fprintf(stderr, "prepared_save: the save was not written\n");
            status = 1;
        }
    } else if (dv::DvGame::load(screen.get())) {
        std::printf("%d\n", dv::DvGame::world()->currentLevelIndex + 1);
    } else {
        std::printf("none\n");
    }
    dv::DvGame::endGame();
    screen->destroy();
    platform::LocalStore::install(nullptr);
    return status;
}
