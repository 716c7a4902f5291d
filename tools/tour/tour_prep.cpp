// What the screen tour takes from the game's own code.
//
//   tour_prep save STORE ending|death [SEED]
//       A new fighter's game on the last floor, saved by the game into the
//       store database STORE (the tour's temporary one) as the program keeps
//       it. "ending": one monster left on the floor, beside the hero, of
//       health 1, and a hero too strong to lose; "death": a hero of health 1
//       with no spare life and no defence, a monster beside it. Prints the
//       key (X key name) that steps from the hero toward the monster.
//   tour_prep layout
//       The display of a new game on the headless host: prints one line per
//       control or panel part, "name left top right bottom" in stage pixels
//       (right and bottom exclusive).
#include "Session.h"

#include "data/Registery.h"
#include "data/io/LocalStoreIO.h"
#include "dv/App.h"
#include "dv/DvEquipSlot.h"
#include "dv/DvItem.h"
#include "dv/DvItemSlot.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvPlayer.h"
#include "dv/states/GameState.h"
#include "dv/ui/GameUI.h"
#include "dv/ui/bag/BagDialog.h"
#include "dv/ui/bag/DvInventoryCell.h"
#include "dv/ui/panels/DvItemInfoDialog.h"
#include "dv/ui/panels/DvPanelContainer.h"
#include "mirel/MrlGraphics.h"
#include "platform/Host.h"
#include "platform/Key.h"
#include "platform/LocalStoreMemory.h"
#include "platform/LocalStoreSqlite.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr, "usage: tour_prep save STORE ending|death [SEED]\n"
                         "       tour_prep layout\n");
    return 2;
}

struct Step {
    int dx, dy;
    const char* key;
};

// The first monster of the floor worth experience, moved onto a free
// neighbouring tile of the hero's (no creature, loot, door or stairs there);
// the step toward it, or none when no monster or tile qualifies.
const Step* placeBeside(dv::DvLevel& level, const dv::DvPlayer& hero, std::shared_ptr<dv::DvMob>& chosen) {
    static const Step steps[] = {{1, 0, "Right"}, {-1, 0, "Left"}, {0, 1, "Down"}, {0, -1, "Up"}};
    for (const auto& entry : level.mobs) {
        auto mob = std::dynamic_pointer_cast<dv::DvMob>(entry);
        if (mob && mob->xpValue > 0 && mob->faction == dv::DvActor::MONSTER_SIDE) {
            chosen = mob;
            break;
        }
    }
    const auto at = hero.getTilePos();
    if (!chosen || !at) return nullptr;
    for (const Step& s : steps) {
        const int tx = static_cast<int>(at->x) + s.dx, ty = static_cast<int>(at->y) + s.dy;
        const dv::Tile* tile = level.getGameTile(tx, ty);
        if (!tile || level.isBlockingMovement(tx, ty, true) || !tile->loots.empty() || tile->isDoor ||
            tile->isStairs)
            continue;
        chosen->setTilePos(tx, ty);
        const mirel::MrlPoint corner = level.getPixelPositionOfTile(tx, ty);
        chosen->x = corner.x;
        chosen->y = corner.y;
        return &s;
    }
    return nullptr;
}

int save(const std::string& path, const std::string& scene, uint32_t seed) {
    if (scene != "ending" && scene != "death") return usage();
    soak::Session session;
    session.newGame(seed, "FIGHTER", dv::DvLevel::LAST_FLOOR);
    const auto level = session.level();
    const auto hero = session.hero();
    std::shared_ptr<dv::DvMob> monster;
    const Step* step = level && hero ? placeBeside(*level, *hero, monster) : nullptr;
    if (!step) {
        std::fprintf(stderr, "tour_prep: no monster can stand beside the hero on this floor (seed %u)\n",
                     seed);
        return 1;
    }
    if (scene == "ending") {
        const std::vector<dv::MobPtr> others = level->mobs;
        for (const auto& other : others)
            if (other != monster) level->removeMobFromLevel(session.screen(), other);
        monster->hp = 1;
        hero->attack = hero->defense = 500;
    } else {
        hero->hp = 1;
        hero->minHp = 0;
        hero->lives = 0;
        hero->defense = 0;
    }
    const soak::SaveBlocks blocks = session.save();
    const auto store = platform::LocalStoreSqlite::open(path);
    if (!store || !store->save(data::io::LocalStoreIO::StoreName, blocks.toRecord())) {
        std::fprintf(stderr, "tour_prep: the store %s was not written\n", path.c_str());
        return 1;
    }
    std::printf("%s\n", step->key);
    return 0;
}

void print(const char* name, double left, double top, double right, double bottom) {
    std::printf("%s %ld %ld %ld %ld\n", name, std::lround(left), std::lround(top), std::lround(right),
                std::lround(bottom));
}
void print(const char* name, const mirel::MrlRect& r) {
    print(name, r.x, r.y, r.x + r.width, r.y + r.height);
}
// The box around every cell of a grid; for a belt, with its picture, on
// the stage.
template <class Grid> void printCells(const char* name, const Grid& grid, bool withPicture = false) {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    auto take = [&](const mirel::MrlRect& r) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    };
    for (const auto& cell : grid.cells)
        take(*cell);
    if (withPicture && grid.bakedSprite) {
        take(*grid.bakedSprite);
        left = std::max(left, 0.0);
        top = std::max(top, 0.0);
        right = std::min(right, static_cast<double>(mirel::MrlGraphics::width));
        bottom = std::min(bottom, static_cast<double>(mirel::MrlGraphics::height));
    }
    print(name, left, top, right, bottom);
}

int layout() {
    platform::Random::seed(1);
    platform::HeadlessHost host{480, 320};
    dv::App::Options options;
    options.root = dv::App::playRoot();
    options.store = std::make_shared<platform::LocalStoreMemory>();
    dv::App app(host, std::move(options));
    app.step();
    using dv::GameState;
    GameState::current()->chosenClass = "FIGHTER";
    app.stepUntil(
        [] {
            const auto play = GameState::current();
            return play && play->scroller && play->scroller->respondInput;
        },
        "the class story");
    app.tapKey(platform::key::SPACE);
    app.stepUntil([] { return GameState::current() && GameState::current()->gameUI; }, "the display");
    app.tapKey(platform::key::SPACE);
    app.stepUntil([] { return GameState::current() && GameState::current()->started; }, "the game");
    app.step();

    const auto ui = dv::GameUI::getInstance();
    print("portrait", *ui->btnMainView);
    print("info", *ui->btnInfoView);
    print("map", *ui->btnMapView);
    print("inventory", *ui->btnInventoryView);
    print("menu", *ui->btnMenu);
    printCells("spells", *ui->bagDialog->equippedSpells, true);
    printCells("potions", *ui->bagDialog->equippedConsumables, true);
    print("play", dv::GameUI::getMapFrame());

    // The inventory panel down, the box of the hero's weapon open.
    ui->showInvDlg();
    app.stepUntil([] { return dv::DvPanelContainer::instance.lock()->currentPanelDown(); }, "the inventory");
    const auto& bag = *ui->bagDialog->slidingPart;
    print("paperdoll", *bag.paperdollDialog);
    printCells("clothing", *bag.clothingAndRings);
    printCells("backpack", *bag.backpack);
    print("bin", *bag.backpack->cells.back());
    for (const auto& cell : bag.clothingAndRings->cells) {
        const auto slot = cell->slot.lock();
        if (!slot || !slot->item || !slot->hasItemOfType(&dv::DvEquipSlot::WEAPON)) continue;
        print("weapon", *cell);
        bag.itemInfoDialog->setItem(slot->item);
    }
    app.step();
    const auto& box = *bag.itemInfoDialog;
    print("infobox", box);
    print("infoname", *box._itemName);
    print("infodesc", *box._itemDesc);
    print("infostats", *box._itemStats);
    print("infoicon", *box._icon);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 1 && args[0] == "layout") return layout();
        if ((args.size() == 3 || args.size() == 4) && args[0] == "save")
            return save(args[1], args[2],
                        args.size() == 4 ? static_cast<uint32_t>(std::strtoul(args[3].c_str(), nullptr, 10))
                                         : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tour_prep: %s\n", e.what());
        return 1;
    }
    return usage();
}
