/*
 * Runs the hero from creation to the last death: the class tables give the first figures,
 * experience raises them, and the bag decides which weapon the figure shows. A gain of experience
 * first charges spells, then raises levels, then tells the listeners. A death costs a life at
 * once, but its outcome, respawn or gameOver, waits for a delayed call; isDying joins the two
 * halves. Gold is kept both in the money field and in the display's text, and the text wins when
 * it is there, so a change has to reach both.
 */
#include "dv/DvPlayer.h"
#include "dv/DvSignedNumber.h"

#include "assets/sheets/SpritePlayer.h"
#include "assets/sound/Death.h"
#include "assets/sound/LevelUp.h"
#include "assets/sound/Lose.h"
#include "assets/sound/Pickup.h"
#include "assets/sound/PotionEquipped.h"
#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/SaveSystem.h"
#include "dv/DvItem.h"
#include "dv/DvItemIcon.h"
#include "dv/DvLevel.h"
#include "dv/DvLootFactory.h"
#include "dv/DvSheetFrames.h"
#include "dv/DvSpellFactory.h"
#include "dv/DvTables.h"
#include "dv/EffectiveStats.h"
#include "dv/GameView.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlLog.h"
#include "mirel/MrlState.h"
#include "mirel/MrlText.h"
#include "mirel/MusicManager.h"
#include "mirel/SoundEffectsManager.h"
#include "palvane/CPalvane.h"
#include "platform/Tweener.h"

#include <cmath>
#include <stdexcept>

namespace dv {

namespace {

const char* const WEAPON_LOOKS[] = {"dagger", "short_sword", "long_sword", "staff", "axe"};

// The look in the hand of a weapon's sprite.
std::string weaponLook(const std::string& sprite) {
    // Sprites without a figure of their own borrow a listed look; others pass unchanged, so
    // "dagger" stays "dagger". A new weapon sprite needs a mapping here or an entry in
    // WEAPON_LOOKS, or no animation is built for it.
    if (sprite == "battle_axe" || sprite == "mace") return "axe";
    if (sprite == "claymore" || sprite == "broad_sword") return "long_sword";
    if (sprite == "rune_sword") return "short_sword";
    return sprite;
}

// std::stoi throws for text without a leading number and for a number beyond int; both count as 0
// gold.
int parseGold(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

std::shared_ptr<data::StatsFileEntry> DvPlayer::getStatsEntry(const std::string& classId, int atLevel) {
    return rowUpToLevel("classStats.txt", classId, atLevel);
}

std::vector<std::string> DvPlayer::startingKit(const std::string& classId) {
    std::vector<std::string> kit;
    auto row = requireTable("classes.txt")->getEntry("ID", classId);
    if (!row) return kit;
    // Empty columns are skipped, so a class with only Item1 and Item3 filled gets a list of two.
    for (int i = 1; i <= 6; ++i) {
        const std::string id = row->getField("Item" + std::to_string(i)).asString();
        if (!id.empty()) kit.push_back(id);
    }
    return kit;
}

DvPlayer::DvPlayer(const std::string& classId, double px, double py)
    : DvActor(px, py), playerClassID(classId) {
    auto classRow = requireTable("classes.txt")->getEntry("ID", classId);
    if (!classRow) throw std::runtime_error("Unknown class.");
    auto statsRow = getStatsEntry(classId, 1);
    if (!statsRow) throw std::runtime_error("Missing class stats entry for level 1.");

    playerClassName = data::Resources::getString(classId);
    playerClassSprite = classRow->getField("Sprite").asString();
    prefDamage = classRow->getField("DamagePref").asInt();
    prefAttack = classRow->getField("AttackPref").asInt();
    prefDefense = classRow->getField("DefensePref").asInt();
    prefSpeed = classRow->getField("SpeedPref").asInt();
    prefSpirit = classRow->getField("SpiritPref").asInt();
    prefLife = classRow->getField("LifePref").asInt();
    attack = statsRow->getField("Attack").asInt();
    defense = statsRow->getField("Defense").asInt();
    speed = statsRow->getField("Speed").asInt();
    spirit = statsRow->getField("Spirit").asInt();
    vitality = statsRow->getField("Vitality").asInt();
    maxHp = hp = statsRow->getField("HP").asInt();
    damage = mirel::Range(1, 1);

    if (classId == "FIGHTER") data::Registery::getPalv()->SubmitStat(data::Registery::PALV_STARTFIGHTER, 1);
    if (classId == "WIZARD") data::Registery::getPalv()->SubmitStat(data::Registery::PALV_STARTWIZARD, 1);
    if (classId == "THIEF") data::Registery::getPalv()->SubmitStat(data::Registery::PALV_STARTTHIEF, 1);

    lives = data::Configuration::playerLives;
    money = 0;
    const int size = data::Configuration::tileSize;
    // The sheet is cut into frames of one tile, so it needs a tile size. The animations are built
    // either way, and before play asks for one by name.
    if (size > 0) {
        const double zoom = data::Configuration::zoom;
        loadGraphic(SpritePlayer::imageClass(), true, false, size, size, false, zoom, zoom);
    }
    buildAnimations();
    faction = HERO_SIDE;
    play("idle");
    stats.recompute();
}

DvPlayer::~DvPlayer() = default;

void DvPlayer::buildAnimations() {
    // A loaded record can change playerClassSprite, and the same animation names then have to show
    // the other class's frames.
    clearAnimations();
    addAnimation("idle", {sheetFrame<SpritePlayer>(playerClassSprite)});
    for (const char* look : WEAPON_LOOKS)
        addAnimation(std::string("idle_") + look, {sheetFrame<SpritePlayer>(playerClassSprite + "_" + look)});
}

double DvPlayer::valueItem(const DvItem& item) const {
    // The sum of both ends is twice the average damage, hence the half. Damage 2 to 5 with a
    // preference of 3 gives 3 * 7 = 21, worth 10.5; dividing by 2.0 keeps the half point.
    const int damageProduct = prefDamage * (item.damage.start + item.damage.end);
    return damageProduct / 2.0 + prefAttack * item.getBuff(EffectiveStats::ATTACK) +
           prefDefense * item.getBuff(EffectiveStats::DEFENSE) +
           prefSpeed * item.getBuff(EffectiveStats::SPEED) +
           prefSpirit * item.getBuff(EffectiveStats::SPIRIT) + prefLife * item.getBuff(EffectiveStats::LIFE);
}

std::shared_ptr<DvItem> DvPlayer::getPrimaryWeapon() const {
    std::shared_ptr<DvItem> best;
    auto weapons = bag->items(&DvEquipSlot::WEAPON);
    // The sum of both ends ranks weapons as their average would: 2 to 6 (8) beats 1 to 6 (7). Of
    // equals, such as 2 to 6 and 3 to 5, the first one met stays. The result is null without a
    // weapon.
    while (auto weapon = weapons.next())
        if (!best || weapon->damage.start + weapon->damage.end > best->damage.start + best->damage.end)
            best = weapon;
    return best;
}

void DvPlayer::updateSprite() {
    auto weapon = getPrimaryWeapon();
    play(weapon ? "idle_" + weaponLook(weapon->spriteIndex) : "idle");
}

void DvPlayer::updatePlayerHealthBars() {
    GameView::current().updatePlayerHealthBars(*this);
}

double DvPlayer::nextLevel() const {
    // The total experience that ends the present level: 75 at level 1, 175 at level 2, 375 at
    // level 3. These are running totals, since gainLevel does not reset xp.
    return 50 * std::pow(2.0, level) - 25;
}

double DvPlayer::currentLevel() const {
    // The total that ended the level before. Level 1 is set apart because the formula would give
    // 25 there, not 0.
    return level <= 1 ? 0 : 50 * std::pow(2.0, level - 1) - 25;
}

void DvPlayer::gainExperience(int amount) {
    mirel::MrlLog::append(data::Resources::getString("LOG_XP1") + " " + std::to_string(amount) + " " +
                          data::Resources::getString("LOG_XP2"));
    xp += amount;
    // A whole level's span is worth 3200 points, so 15 experience at level 1 charges 3200 * 15 /
    // 75 = 640. This comes before the level-ups below, so a gain that crosses levels is still
    // measured by the old span.
    const int charge = static_cast<int>(3200.0 * amount / (nextLevel() - currentLevel()));
    auto spells = bag->spells();
    while (auto spell = spells.next()) {
        if (spell->stat != "xp") continue;
        spell->statPoints = std::min(spell->statPoints + charge, spell->statPointsRequired);
        if (spell->inventoryProxy) spell->inventoryProxy->updateCharge();
    }
    // One gain can cross several levels: a total of 200 at level 1 passes 75 and 175 and stops at
    // level 3.
    while (xp >= nextLevel())
        gainLevel();
    // The copy keeps the loop valid if a listener adds another one or destroy clears the list
    // meanwhile.
    const auto listeners = onGainXP;
    for (const auto& listener : listeners)
        listener(amount);
}

void DvPlayer::gainLevel() {
    level += 1;
    const std::string text = data::Resources::getString("UI_LEVEL") + " " + std::to_string(level);
    if (infoViewLevel) infoViewLevel->setText(text);
    mirel::MrlLog::append(text);
    showText(text, 0xFFFF66);
    mirel::SoundEffectsManager::play(LevelUp::soundClass());

    // The level has already gone up, so the old row is the one for level - 1. Where the table has
    // no new row for this level, both lookups give the same row and nothing grows.
    auto before = getStatsEntry(playerClassID, level - 1);
    auto after = getStatsEntry(playerClassID, level);
    if (before && after) {
        struct Growth {
            const char* column;
            int* field;
            const char* statistic;
        };
        const Growth growths[] = {{"Attack", &attack, EffectiveStats::ATTACK},
                                  {"Defense", &defense, EffectiveStats::DEFENSE},
                                  {"Speed", &speed, EffectiveStats::SPEED},
                                  {"Spirit", &spirit, EffectiveStats::SPIRIT},
                                  {"HP", &maxHp, EffectiveStats::LIFE}};
        for (const Growth& growth : growths) {
            // Adding the difference keeps what else has changed a figure: with Attack 10 in the
            // old row and 12 in the new, a hero at 15 goes to 17.
            const int change =
                after->getField(growth.column).asInt() - before->getField(growth.column).asInt();
            if (change == 0) continue;
            *growth.field += change;
            showBuff(*this, change, growth.statistic);
        }
    }
    hp = maxHp;
    updatePlayerHealthBars();
    stats.recompute();
}

int DvPlayer::gold() const {
    return infoViewMoney ? parseGold(infoViewMoney->getText()) : money;
}

void DvPlayer::giveMoney(int amount) {
    if (amount <= 0) return;
    showText(signedNumber(amount) + " " +
                 data::Resources::getString(amount > 1 ? "POPUP_COINS" : "POPUP_COIN"),
             0xC2881D);
    // Starts from gold() because the display's text counts before money; then both get the same
    // total.
    const int total = gold() + amount;
    money = total;
    if (infoViewMoney) infoViewMoney->setText(std::to_string(total));
    data::Registery::getPalv()->SubmitStat(data::Registery::PALV_MAXGOLD, total);
}

void DvPlayer::give(const std::string& id) {
    std::shared_ptr<DvItem> item = DvLootFactory::newItem(-1, -1, id);
    if (!item) item = DvSpellFactory::newSpell(-1, -1, id);
    if (!item) throw std::runtime_error("Unknown item or spell \"" + id + "\".");
    bag->grant(item);
    updateSprite();
}

void DvPlayer::pickup(mirel::MrlState* screen, const std::shared_ptr<DvItem>& item) {
    const BagGrantResult& result = bag->grant(item);
    if (result == BagGrantResult::NO_SPACE) {
        GameView::current().showTextNotification(data::Resources::getString("NOTIFY_INV_FULL"), 0xFF001A);
        mirel::SoundEffectsManager::play(PotionEquipped::soundClass());
    } else {
        // Only an item the bag has accepted leaves the floor; with a full bag it stays where it
        // lies.
        if (auto floor = data::Registery::getLevel()) floor->removeLootFromLevel(screen, item);
        mirel::SoundEffectsManager::play(Pickup::soundClass());
        if (result == BagGrantResult::SOLD)
            item->destroy();
        else
            item->doPickupEffect();
        updateSprite();
    }
    if (!(result == BagGrantResult::SOLD)) GameView::current().flashInventoryButton();
}

std::optional<mirel::MrlPoint> DvPlayer::respawnTile() const {
    auto floor = data::Registery::getLevel();
    if (!floor || !floor->startingLocation) return std::nullopt;
    const mirel::MrlPoint start = *floor->startingLocation;
    std::optional<mirel::MrlPoint> best;
    double bestDistance = 0;
    for (int ty = 0; ty < floor->heightInTiles; ++ty) {
        for (int tx = 0; tx < floor->widthInTiles; ++tx) {
            if (floor->isBlockingMovement(tx, ty, false)) continue;
            const Tile* tile = floor->getGameTile(tx, ty);
            if (!tile) continue;
            bool taken = false;
            // The hero does not count as an occupant, so one who died on the start tile can come
            // back on it.
            for (const auto& actor : tile->actors)
                if (dynamic_cast<const DvPlayer*>(actor.get()) != this) taken = true;
            if (taken) continue;
            const double distance = std::hypot(tx - start.x, ty - start.y);
            // Strictly nearer, so of equals the first in the scan by rows stays: from a taken
            // start at (5, 5), a free (5, 4) wins over a free (4, 5).
            if (!best || distance < bestDistance) {
                best = mirel::MrlPoint(tx, ty);
                bestDistance = distance;
            }
        }
    }
    return best;
}

void DvPlayer::respawn() {
    mirel::MrlState* screen = mirel::MrlGraphics::getState();
    auto floor = data::Registery::getLevel();
    // A tile is found only when there is a floor, so floor is not null in this block. Without a
    // tile the hero revives where he is.
    if (auto tile = respawnTile()) {
        setTilePos(static_cast<int>(tile->x), static_cast<int>(tile->y));
        const mirel::MrlPoint pixel = floor->getPixelPositionOfTile(tile->x, tile->y);
        moveToPixel(screen, pixel.x, pixel.y);
    }
    hp = maxHp;
    updatePlayerHealthBars();
    // Loops over a copy, so that an effect which changes timers cannot upset the loop.
    const auto ending = timers;
    for (const auto& timer : ending)
        applyTimerEffect(screen, timer);
    timers.clear();
    setAlpha(1);
    rechargeSpells();
    angularVelocity = 0;
    angle = 0;
    scaleVelocity = mirel::MrlPoint(0, 0);
    scale = mirel::MrlPoint(1, 1);
    if (floor) {
        // Hiding comes before the new field of view, which it would otherwise cover again.
        floor->hideAll(screen);
        floor->updateFieldOfView(screen, nullptr, true);
        floor->restartExploration(1);
    }
    isGhost = false;
    isDying = false;
}

void DvPlayer::gameOver() {
    GameView::current().gameOver();
}

bool DvPlayer::actInDirection(mirel::MrlState* screen, const mirel::MrlPoint& direction) {
    const auto tile = getTilePos();
    // Taken before the base class acts, as the act may move the hero; lastTile changes only if the
    // act succeeds.
    const mirel::MrlPoint before = tile ? *tile : mirel::MrlPoint();
    if (!DvActor::actInDirection(screen, direction)) return false;
    if (tile) lastTile = before;
    return true;
}

void DvPlayer::setLivesText() {
    if (infoViewLives) infoViewLives->setText(data::Resources::getString("UI_TIMES") + std::to_string(lives));
}

void DvPlayer::setLevelText() {
    if (infoViewLevel)
        infoViewLevel->setText(data::Resources::getString("UI_LEVEL") + " " + std::to_string(level));
}

void DvPlayer::doDeathEffect(double seconds) {
    if (isDying) return;
    isDying = true;
    // With 1 life left the hero drops to 0 and respawns; with 0 he drops to -1 and the game is
    // over. In that case the save is cleared now, not after the delay.
    const bool spareLife = lives >= 1;
    lives -= 1;
    if (spareLife) {
        mirel::SoundEffectsManager::play(Death::soundClass());
        setLivesText();
        if (auto floor = data::Registery::getLevel()) floor->protectRespawnPoint();
    } else {
        mirel::MusicManager::stop();
        mirel::SoundEffectsManager::play(Lose::soundClass());
        if (auto io = data::SaveSystem::getLoadIO()) io->clearSave();
    }
    DvActor::doDeathEffect(seconds);
    // The weak pointer keeps the delayed call from holding the hero alive; if he is gone, it does
    // nothing. It asks isDying again because the death may have ended by then.
    std::weak_ptr<mirel::MrlObject> weak = DvObject::shared_from_this();
    platform::Tweener::shared().delayedCall(
        seconds,
        [weak] {
            auto hero = std::dynamic_pointer_cast<DvPlayer>(weak.lock());
            if (!hero || !hero->isDying) return;
            if (hero->lives >= 0)
                hero->respawn();
            else
                hero->gameOver();
        },
        static_cast<const void*>(static_cast<mirel::MrlObject*>(this)));
}

void DvPlayer::setFloorLabel(const std::string& text) {
    if (infoViewFloor) infoViewFloor->setText(text);
}

void DvPlayer::destroy() {
    DvActor::destroy();
    for (auto* bar : {&infoViewHealthBar, &centralHealthBar, &infoViewXpBar, &centralXpBar}) {
        if (*bar && !(*bar)->dead) (*bar)->destroy();
        bar->reset();
    }
    if (bag) bag->destroy();
    // Releases whatever the listeners have captured.
    onGainXP.clear();
}

} // namespace dv
