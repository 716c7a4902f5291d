#include "dv/DvHeroTurn.h"

#include "assets/sound/DoorOpen.h"
#include "data/Registery.h"
#include "dv/DvBag.h"
#include "dv/DvChest.h"
#include "dv/DvItemIcon.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/DvWorld.h"
#include "dv/EffectiveStats.h"
#include "dv/GameView.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlText.h"
#include "mirel/MrlUtil.h"
#include "mirel/SoundEffectsManager.h"
#include "world/Tile.h"

#include <cmath>

namespace dv {

namespace {

std::shared_ptr<DvPlayer> hero() {
    return std::dynamic_pointer_cast<DvPlayer>(data::Registery::player);
}

std::shared_ptr<DvWorld> world() {
    return std::dynamic_pointer_cast<DvWorld>(data::Registery::world);
}

std::shared_ptr<DvLevel> level() {
    const auto running = world();
    return running ? running->getLevel() : nullptr;
}

// The floor below which a melee blow cannot take the hero's health this
// turn: with health and the life buff at least half of the most (the buff
// counted there too), 1 to a quarter of that most; otherwise 0.
void rollLeastHealth(DvPlayer& player) {
    const int life = player.getBuff(EffectiveStats::LIFE);
    if (player.hp + life >= 0.5 * (player.maxHp + life))
        player.minHp =
            mirel::MrlUtil::randomIntInRange(1, static_cast<int>(std::floor(0.25 * (player.maxHp + life))));
    else
        player.minHp = 0;
}

// Spells left in the backpack do not keep a charge from one turn to the next.
void dischargeBackpackSpells(DvBag& bag) {
    for (const auto& slot : bag.slots) {
        if (!slot->isPassive() || !slot->item) continue;
        const auto& item = slot->item;
        if (item->isSpell() && item->statPoints > 0) {
            item->statPoints = 0;
            if (item->inventoryProxy) item->inventoryProxy->updateCharge();
        }
    }
}

} // namespace

void DvHeroTurn::actHere(mirel::MrlState* screen) {
    const auto player = hero();
    const auto floor = level();
    const auto at = player ? player->getTilePos() : nullptr;
    const Tile* tile = floor && at ? floor->getGameTile(at->x, at->y) : nullptr;
    if (tile && !tile->loots.empty()) {
        auto item = std::dynamic_pointer_cast<DvItem>(tile->loots.back());
        if (item && !std::dynamic_pointer_cast<DvChest>(item)) player->pickup(screen, item);
    } else if (tile && tile->isStairs) {
        takeStairs();
    }
    passTurn(screen);
}

DvHeroTurn::Deed DvHeroTurn::actToward(mirel::MrlState* screen, const mirel::MrlPoint& direction) {
    const auto player = hero();
    const auto floor = level();
    const auto at = player ? player->getTilePos() : nullptr;
    if (!floor || !at) return Deed::NOTHING;
    const int tx = static_cast<int>(at->x + direction.x), ty = static_cast<int>(at->y + direction.y);
    if (tx < 0 || ty < 0 || tx >= floor->widthInTiles || ty >= floor->heightInTiles) return Deed::NOTHING;
    Tile* tile = floor->getGameTile(tx, ty);
    if (!tile) return Deed::NOTHING;
    if (!floor->isBlockingMovement(tx, ty, false)) {
        player->actInDirection(screen, direction);
        return player->justAttacked ? Deed::STRUCK : Deed::STEPPED;
    }
    if (tile->isDoor) {
        openDoor(*floor, *tile);
        return Deed::OPENED_DOOR;
    }
    return Deed::NOTHING;
}

void DvHeroTurn::openDoor(DvLevel& floor, Tile& tile) {
    mirel::SoundEffectsManager::play(DoorOpen::soundClass());
    floor.updateTileGraphic(tile.mapX, tile.mapY, DvLevel::paletteTile(floor.index, "door_open"));
    floor.updateWalkable(tile.mapX, tile.mapY);
}

void DvHeroTurn::takeStairs() {
    GameView::current().clearEffectText();
    const auto running = world();
    if (!running) return;
    running->goToNextLevel();
    if (const auto player = hero())
        if (auto tooltip = std::dynamic_pointer_cast<mirel::MrlText>(player->getPopup()))
            tooltip->setText("");
}

void DvHeroTurn::passTurn(mirel::MrlState* screen, bool door) {
    mirel::MrlGame::tookATurn = true;
    const auto player = hero();
    const auto floor = level();
    if (!player || !floor) return;
    // The view first: its first sight of a tile draws random numbers
    // before the roll does.
    floor->updateFieldOfView(screen);
    rollLeastHealth(*player);
    player->actionPoints = door ? 30 : 0;
    floor->ticks(screen, player);
    // The floor may have changed or the game ended during the ticks.
    if (data::Registery::player != player || level() != floor || !player->bag) return;
    dischargeBackpackSpells(*player->bag);
    floor->tryToSpawnEncouragingMonster();
    GameView::current().turnPassed();
}

} // namespace dv
