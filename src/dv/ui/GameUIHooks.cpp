/*
 * Puts what happens in the model on the current screen: floating texts, notifications, bursts,
 * health bars, monster tooltips, the hero's hurt flash and the dodge after a miss. The init
 * methods walk the registered level and give its monsters and chests callbacks or tooltips, and
 * later events then come back through those callbacks. Queued texts share two static lists: one
 * waits in effectQueue until no text in effectsActive has its spot, and effectDone starts the next
 * round. Most methods return quietly when the screen, level, hero or display they need is absent.
 */
#include "data/Registery.h"
#include "dv/DvChest.h"
#include "dv/DvItem.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/effects/DvEffects.h"
#include "dv/ui/GameUI.h"
#include "dv/ui/PlayScreen.h"
#include "mirel/DvPopup.h"
#include "mirel/MrlFlash.h"
#include "mirel/MrlGraphics.h"
#include "world/Tile.h"

#include <algorithm>

namespace dv {

namespace {

constexpr double TEXT_SECONDS = 0.6;
constexpr double TEXT_RISE = 20;
constexpr int TEXT_SIZE = 24;

// The creature must already be owned by a shared_ptr, since shared_from_this throws otherwise.
std::shared_ptr<DvActor> held(DvActor& creature) {
    return std::dynamic_pointer_cast<DvActor>(creature.shared_from_this());
}

// The screen a burst or a text joins: the current one.
mirel::MrlState* screen() {
    return mirel::MrlGraphics::getState();
}

// Without a current screen the burst is dropped. It joins the screen before it starts.
void startBurst(const std::shared_ptr<DvEffectBurst>& burst, int depth) {
    mirel::MrlState* on = screen();
    if (!on) return;
    burst->zIndex = depth;
    on->add(burst);
    burst->start();
}

} // namespace

bool GameUI::gameRunning() {
    const auto play = PlayScreen::current();
    return play && play->hasStarted() && PlayScreen::onTop(*play);
}

mirel::MrlRect GameUI::getMapFrame() {
    const double W = mirel::MrlGraphics::width, H = mirel::MrlGraphics::height;
    return mirel::MrlRect(70, 0, W - 140, H - 40);
}

// --- floating texts ---

void GameUI::showEffectText(DvActor& creature, const std::string& text, uint32_t colour, bool immediate) {
    if (!gameRunning() || !creature.visible) return;
    auto floating = std::make_shared<DvFloatText>(held(creature), creature.x + creature.width / 2,
                                                  creature.y - 16, text, colour, "", TEXT_SIZE, "center");
    // An immediate text enters neither list, so it neither waits for a spot nor holds one back;
    // several damage numbers can rise at once.
    if (immediate) {
        startEffectText(floating);
        return;
    }
    effectQueue.push_back(floating);
    startAvailableEffects();
}

void GameUI::showDamageText(DvActor& creature, int amount) {
    showEffectText(creature, std::to_string(amount), DAMAGE_COLOUR, true);
}

void GameUI::startEffectText(const DvFloatTextPtr& text) {
    mirel::MrlState* on = screen();
    if (!on) return;
    // The text rises 20 pixels in 0.6 seconds, for instance from y 100 to y 80.
    text->InitSemiCustomTween(TEXT_SECONDS, {text->y - TEXT_RISE, 0.5}, &GameUI::effectDone);
    text->zIndex = 4;
    // Locking the weak pointer gives an empty result, not an exception, for a screen that no
    // shared_ptr owns.
    text->shownOn = std::dynamic_pointer_cast<mirel::MrlState>(on->weak_from_this().lock());
    on->add(text);
}

// Starts each queued text whose spot is free and keeps the rest in order. With A and B queued for
// the same spot, A starts and B stays queued until a later call finds A gone from effectsActive.
void GameUI::startAvailableEffects() {
    std::vector<DvFloatTextPtr> waiting;
    // The queue is moved out first, so a text queued during the loop cannot disturb the walk.
    const auto queued = std::move(effectQueue);
    effectQueue.clear();
    for (const auto& text : queued) {
        const bool taken = std::any_of(effectsActive.begin(), effectsActive.end(),
                                       [&](const DvFloatTextPtr& active) { return active->sameSpot(*text); });
        if (taken) {
            waiting.push_back(text);
            continue;
        }
        // Entered as active before the next text is looked at, so two texts from one queue cannot
        // take the same spot.
        effectsActive.push_back(text);
        startEffectText(text);
    }
    // Texts queued while these started wait behind them.
    waiting.insert(waiting.end(), effectQueue.begin(), effectQueue.end());
    effectQueue = std::move(waiting);
}

// Only destroyed texts give up their spot, so a finished text must be marked destroyed before this
// runs.
void GameUI::effectDone() {
    std::erase_if(effectsActive, [](const DvFloatTextPtr& text) { return text->isDestroyed(); });
    startAvailableEffects();
}

void GameUI::clearEffectText() {
    // Both lists are emptied before any text is killed. Should a kill lead back to effectDone, it
    // finds nothing to start and cannot change the lists being walked.
    const auto active = std::move(effectsActive);
    const auto queued = std::move(effectQueue);
    effectsActive.clear();
    effectQueue.clear();
    for (const auto* list : {&active, &queued})
        for (const auto& text : *list)
            text->kill();
    if (auto stack = notifications.lock()) stack->clear();
}

void GameUI::showTextNotification(const std::string& text, uint32_t colour) {
    if (!gameRunning()) return;
    if (auto stack = notifications.lock()) stack->notify(text, colour);
}

// --- bursts ---

void GameUI::doInjureEffect(DvActor& creature) {
    startBurst(
        std::make_shared<DvEffectInjure>(creature.x + creature.origin.x, creature.y + creature.origin.y), 6);
}

void GameUI::onBustChestCallBack(DvChest& chest) {
    startBurst(std::make_shared<DvEffectChest>(chest.x + chest.origin.x, chest.y + chest.origin.y), 6);
}

void GameUI::spellBurst(double px, double py, const platform::BitmapPtr& picture) {
    startBurst(std::make_shared<DvEffectSpell>(px, py, picture), 1000);
}

// --- monsters and chests ---

void GameUI::addHealthBar(const std::shared_ptr<DvActor>& creature) {
    if (!creature || creature->isHero()) return;
    // One bar per creature, however often a floor's monsters are hooked.
    if (std::dynamic_pointer_cast<DvHealthBar>(creature->healthBar) && !creature->healthBar->dead) return;
    // The bar sits 2 pixels under the creature: at y 64 with height 32 it is placed at y 98.
    auto bar = DvHealthBar::create(creature, creature->x, creature->y + creature->height + 2, 32, 4,
                                   BarType::DEFAULT);
    if (mirel::MrlState* on = screen()) on->add(bar);
    // The creature owns its lists: its own address outlives every call.
    DvActor* owner = creature.get();
    // Reached only when a new bar is made, so a creature with a living bar does not get its
    // callbacks a second time.
    creature->addOnInjure([owner](int damage) {
        showDamageText(*owner, damage);
        doInjureEffect(*owner);
    });
    // The callback stays with the creature and must not keep the display alive; once the display
    // is gone, a miss shows nothing.
    std::weak_ptr<GameUI> weak = std::static_pointer_cast<GameUI>(shared_from_this());
    creature->addOnAttackMiss([weak](DvActor& attacker, DvActor& defender) {
        if (auto display = weak.lock()) display->doAttackMiss(attacker, defender);
    });
}

void GameUI::initHealthBars() {
    auto level = data::Registery::getLevel<DvLevel>();
    if (!level) return;
    // Walks a copy, so a change to the level's own list cannot break the loop.
    const auto mobs = level->mobs;
    for (const auto& mob : mobs)
        addHealthBar(std::dynamic_pointer_cast<DvActor>(mob));
}

void GameUI::initPopups() {
    auto level = data::Registery::getLevel<DvLevel>();
    if (!level || !popups) return;
    const auto mobs = level->mobs;
    for (const auto& mob : mobs) {
        auto monster = std::dynamic_pointer_cast<DvActor>(mob);
        // A monster that has a tooltip keeps it, so calling this again only serves newcomers.
        if (!monster || monster->getPopup()) continue;
        auto tooltip = std::make_shared<mirel::DvPopup>(150, monster->name.value_or(""), popups);
        tooltip->visible = false;
        monster->setPopup(tooltip);
        popups->add(tooltip);
    }
}

// Unlike initHealthBars and initPopups, this does not check for an earlier callback, so call it
// once for a given set of chests.
void GameUI::initChests() {
    auto level = data::Registery::getLevel<DvLevel>();
    if (!level) return;
    std::weak_ptr<GameUI> weak = std::static_pointer_cast<GameUI>(shared_from_this());
    const auto loots = level->loots;
    for (const auto& loot : loots)
        if (auto chest = std::dynamic_pointer_cast<DvChest>(loot))
            chest->addOnBust([weak](DvChest& busted) {
                if (auto display = weak.lock()) display->onBustChestCallBack(busted);
            });
}

void GameUI::removePopups(Level& level) {
    const auto mobs = level.mobs;
    for (const auto& mob : mobs) {
        auto object = std::dynamic_pointer_cast<mirel::MrlObject>(mob);
        if (!object) continue;
        auto tooltip = object->getPopup();
        if (!tooltip) continue;
        if (popups) popups->remove(tooltip);
        tooltip->destroy();
        // Cleared so that the monster does not keep a destroyed tooltip, which would also make
        // initPopups skip it.
        object->clearPopup();
    }
}

void GameUI::hidePopups() {
    if (!popups) return;
    for (const auto& member : popups->members)
        if (member) member->visible = false;
}

// --- the hero ---

void GameUI::doPlayerInjureEffect(int) {
    auto hero = data::Registery::getPlayer();
    // The maxHp test also guards the division below.
    if (!hero || hero->maxHp <= 0 || !mirel::MrlGraphics::flash) return;
    // Flashes at a fifth of full health or less: 4 of 20 does, 5 of 20 does not.
    if (static_cast<double>(hero->hp) / hero->maxHp <= 0.2)
        mirel::MrlGraphics::flash->start(0xFFFF0000, 0.2, nullptr, true);
}

void GameUI::doPlayerGainXP(int) {
    for (const auto& bar : {infoViewXpBar, centralXpBar})
        if (bar) bar->updateValue();
}

void GameUI::checkTileItems(DvActor& mover) {
    auto hero = dynamic_cast<DvPlayer*>(&mover);
    auto level = data::Registery::getLevel<DvLevel>();
    mirel::MrlState* on = screen();
    if (!hero || !level || !on || !hero->getTilePos()) return;
    const Tile* tile = level->getGameTile(hero->getTilePos()->x, hero->getTilePos()->y);
    if (!tile || tile->loots.empty()) return;
    // Only the last item in the tile's list is considered, one per call; a chest there stops the
    // pickup even with other items beneath it.
    auto item = std::dynamic_pointer_cast<DvItem>(tile->loots.back());
    if (!item || std::dynamic_pointer_cast<DvChest>(item)) return;
    hero->pickup(on, item);
}

// The dodge number follows the attacker's side: 0 for smaller y, 1 for larger x, 2 for larger y, 3
// for smaller x. Columns are compared first, so a diagonal counts as sideways: from (3, 5) against
// (4, 6) gives 3. On the same tile nobody dodges.
void GameUI::doAttackMiss(DvActor& attacker, DvActor& defender) {
    const auto from = attacker.getTilePos();
    const auto to = defender.getTilePos();
    if (!from || !to) return;
    if (from->x > to->x)
        defender.runDodge(1);
    else if (from->x < to->x)
        defender.runDodge(3);
    else if (from->y < to->y)
        defender.runDodge(0);
    else if (from->y > to->y)
        defender.runDodge(2);
}

} // namespace dv
