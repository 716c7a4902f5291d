/*
 * Decides what a monster does with its turn. A turn first updates the monster's awareness, then
 * wanders if the hero's sight has never reached it, and otherwise tries a spell before taking one
 * step along a path to the closest enemy. Steps, wandering ones included, go through
 * actInDirection. The result of act tells the level's scheduler whether the turn was used, and the
 * scheduler then clears the action points.
 */
#include "dv/DvMob.h"

#include "assets/sheets/SpriteMonsters.h"
#include "assets/sheets/SpritePlayer.h"
#include "assets/sound/SpellCastNegative.h"
#include "astar/AStar.h"
#include "data/Configuration.h"
#include "data/Registery.h"
#include "dv/DvItem.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/DvSheetFrames.h"
#include "mirel/MrlUtil.h"
#include "mirel/SoundEffectsManager.h"
#include "mirel/Visibility.h"

#include <map>

namespace dv {

const mirel::MrlPoint DvMob::right(1, 0);
const mirel::MrlPoint DvMob::left(-1, 0);
const mirel::MrlPoint DvMob::down(0, 1);
const mirel::MrlPoint DvMob::up(0, -1);
// Scratch list shared by all monsters: actUnaware clears and refills it on each call, so its
// contents mean nothing between calls.
std::vector<mirel::MrlPoint> DvMob::directions;

namespace {

// Every monster of a sheet shares the sheet's mean colour: it is measured
// once per sheet.
int sheetColour(const std::string& sheet, const platform::BitmapPtr& pixels) {
    static std::map<std::string, int> measured;
    auto it = measured.find(sheet);
    if (it != measured.end()) return it->second;
    const int colour = pixels ? mirel::MrlUtil::averageColour(*pixels) : 0;
    measured.emplace(sheet, colour);
    return colour;
}

} // namespace

DvMob::DvMob(double px, double py, std::string type, bool heroSheet)
    : DvActor(px, py), typeName(std::move(type)) {
    isCharmed = false;
    const int size = data::Configuration::tileSize;
    if (!typeName.empty() && size > 0) {
        const double zoom = data::Configuration::zoom;
        const mirel::MrlImageClass& sheet =
            heroSheet ? SpritePlayer::imageClass() : SpriteMonsters::imageClass();
        loadGraphic(sheet, true, false, size, size, false, zoom, zoom);
        averageColor = sheetColour(sheet.name, getPixels());
        int frame;
        // With the hero's sheet the picture follows the registered player's class sprite; the type
        // name is kept but does not choose the frame.
        if (heroSheet) {
            const auto hero = data::Registery::getPlayer();
            frame = sheetFrame<SpritePlayer>(hero ? hero->playerClassSprite : std::string());
        } else {
            frame = sheetFrame<SpriteMonsters>(typeName);
        }
        addAnimation("idle", {frame});
        play("idle");
    }
    faction = MONSTER_SIDE;
    setVisible(false);
}

// An invisible hero ends awareness at once. In sight, an unaware monster notices with a chance of
// 75 %, while one already aware is refreshed without a draw. Out of sight it loses one a turn:
// from 5 it reaches 0 after five turns. Being in sight clears neverSeen even when the draw fails.
void DvMob::updateAwareness() {
    const auto hero = registeredHero();
    if (hero && hero->hasEffect(DvSpecialEffectValue::INVISIBLE)) {
        aware = 0;
        return;
    }
    if (const Tile* tile = getTile(); tile && tile->visibility == mirel::Visibility::IN_SIGHT) {
        neverSeen = false;
        if (aware > 0 || mirel::MrlUtil::random() < 0.75) {
            aware = maxAware;
            return;
        }
    }
    if (aware > 0) --aware;
}

bool DvMob::act(mirel::MrlState* screen) {
    if (isGhost) return true;
    // The turn may end this monster (a blow it provokes, a spell); the
    // level's list may hold its last reference.
    const DvActorPtr keep = self();
    updateAwareness();
    if (neverSeen) return actUnaware(screen);
    const auto enemy = creatureOf(getClosestEnemy(nullptr, false));
    if (!enemy || !enemy->getTilePos()) return actUnaware(screen);
    // Awareness equals its maximum only if updateAwareness has just set it in the hero's sight, so
    // this rules out spells from a monster that merely remembers the hero. It does not stop the
    // walk below.
    if (aware == maxAware && tryToCastSpell(enemy)) return true;

    const auto level = data::Registery::getLevel<DvLevel>();
    const auto here = getTilePos();
    if (!level || !level->aStar || !here) {
        aware = 0;
        return true;
    }
    const auto there = enemy->getTilePos();
    const AStarNode* path = level->aStar->solve(static_cast<int>(here->x), static_cast<int>(here->y),
                                                static_cast<int>(there->x), static_cast<int>(there->y));
    // No path, or a path without a next node, uses up the turn and drops the awareness.
    if (!path || !path->child) {
        aware = 0;
        return true;
    }
    mirel::MrlPoint step(path->child->x - here->x, path->child->y - here->y);
    // Fear turns the step round: a path that leads by (1, 0) makes the monster move by (-1, 0).
    if (hasEffect(DvSpecialEffectValue::FEAR)) step = mirel::MrlPoint(-step.x, -step.y);
    // A step that could not be made is replaced by a random one, unless the attempt ended the
    // monster. The turn counts as used whatever comes of it.
    if (!actInDirection(screen, step) && !isGone()) actUnaware(screen);
    return true;
}

bool DvMob::actUnaware(mirel::MrlState* screen) {
    const auto level = data::Registery::getLevel<Level>();
    const auto here = getTilePos();
    if (!level || !here) return true;
    const int tx = static_cast<int>(here->x), ty = static_cast<int>(here->y);
    directions.clear();
    for (const mirel::MrlPoint* step : {&right, &left, &down, &up})
        if (!level->isBlockingMovement(tx + static_cast<int>(step->x), ty + static_cast<int>(step->y)))
            directions.push_back(*step);
    const auto chosen = mirel::MrlUtil::getRandomElement(directions);
    // A monster with all four sides blocked waits, which uses its turn.
    if (!chosen) return true;
    return actInDirection(screen, *chosen);
}

// Goes on in 40 % of the calls and casts the first spell in bag order that is ready and usable.
// Fear rules out spells aimed at another creature but not the rest. A spell that finds no free
// tile is passed over for the next one, and false leaves the turn free for a step.
bool DvMob::tryToCastSpell(const DvActorPtr& enemy) {
    if (mirel::MrlUtil::random() >= 0.4) return false;
    if (!bag) return false;
    const bool afraid = hasEffect(DvSpecialEffectValue::FEAR);
    const DvActorPtr me = self();
    auto spells = bag->spells();
    while (auto spell = spells.next()) {
        if (!spell->computeIsReadyToActivate()) continue;
        if (afraid && spell->targetsOther) continue;
        if (spell->targetsOther) {
            spell->activate(me, enemy, std::nullopt);
        } else if (spell->targetsEmptyTile) {
            const auto level = data::Registery::getLevel<DvLevel>();
            const auto here = getTilePos();
            if (!level || !here) continue;
            const auto tile = level->randomUnblockedTile(*here);
            if (!tile) continue;
            spell->activate(me, nullptr, *tile);
        } else {
            spell->activate(me, me, std::nullopt);
        }
        mirel::SoundEffectsManager::play(SpellCastNegative::soundClass());
        // The spell starts charging from nothing again; DvLevel::chargeSpells refills it tick by
        // tick.
        spell->statPoints = 0;
        return true;
    }
    return false;
}

} // namespace dv
