// Special effects and their timers.
#include "data/Registery.h"
#include "data/Resources.h"
#include "dv/DvActor.h"
#include "dv/DvBag.h"
#include "dv/DvItemIcon.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvPlayer.h"
#include "dv/DvSaveError.h"
#include "dv/GameView.h"
#include "dv/SpriteTiles.h"
#include "mirel/DvPopup.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlLog.h"
#include "mirel/MrlUIBar.h"
#include "mirel/MrlUtil.h"
#include "palvane/CPalvane.h"
#include "world/Level.h"

#include <algorithm>
#include <cmath>

namespace dv {

using data::Resources;
using Effect = DvSpecialEffectValue;

namespace {

// Most entries a creature's effect table or timer list may hold in a save.
constexpr int MAX_SAVED_ENTRIES = 256;

// Text is preferred to a number; an effect with neither gives an empty string.
std::string valueText(const Effect& effect) {
    if (const auto* text = effect.textValue()) return *text;
    if (const auto* n = effect.intValue()) return std::to_string(*n);
    return {};
}

// A creature with no popup, or one of another kind, is left as it is.
void setTooltipText(DvActor& creature, const std::string& text) {
    if (auto popup = std::dynamic_pointer_cast<mirel::DvPopup>(creature.getPopup())) popup->setText(text);
}

} // namespace

// Applies one effect, chosen by its name. Heal, charge, reveal and blink act at once and leave no
// entry in the effect table; the others are filed there under their name, replacing an earlier
// entry except for sleep. No timer is started here, so an effect meant to run out needs its own
// addTimer call.
void DvActor::applyEffect(const DvSpecialEffectValuePtr& effectIn, DvActorPtr target) {
    if (!effectIn) return;
    // The caller's pointers may live in lists this effect changes.
    const DvSpecialEffectValuePtr effect = effectIn;
    // Besides naming the caster, this pointer keeps the creature alive to the end of the call. It
    // needs the creature to be owned by a shared pointer.
    const DvActorPtr caster = self();
    DvActorPtr recipient = target ? target : caster;
    mirel::MrlState* screen = mirel::MrlGraphics::getState();
    mirel::MrlLog::append(Resources::getString("LOG_EFFECT") + " " + Resources::getString(effect->name));

    const std::string& effectName = effect->name;
    const std::string* text = effect->textValue();
    if (effectName == Effect::HEAL) {
        // Any value but "full" heals nothing, though the effect is still logged.
        if (text && *text == "full") applyHeal(*recipient, *effect, recipient == caster);
    } else if (effectName == Effect::CHARGE) {
        if (text && *text == "full" && !target) {
            rechargeSpells();
            showText(Resources::getString("POPUP_CHARGED"), 0xFFFF00);
        }
    } else if (effectName == Effect::REVEAL) {
        if (auto level = data::Registery::getLevel<Level>()) level->showAll(screen);
        GameView::current().updateMapPanel();
    } else if (effectName == Effect::CHARM) {
        // The caster's side is copied, so the two can no longer attack each other. The former side
        // is not recorded: the end of the charm sets MONSTER_SIDE.
        recipient->faction = faction;
        recipient->isCharmed = true;
        recipient->specialEffects[effectName] = effect;
        recipient->showText(Resources::getString("POPUP_CHARM"), 0xFF8040);
    } else if (effectName == Effect::FEAR) {
        recipient->specialEffects[effectName] = effect;
        recipient->showText(Resources::getString("POPUP_FEAR"), 0x008080);
    } else if (effectName == Effect::SLEEP) {
        // Each sleeper keeps its own entry with the speed it had when it
        // first fell asleep.
        if (!recipient->hasEffect(effectName)) {
            // With speed 12 the entry records 12 and the speed drops to 0. A second sleep must not
            // record again, or it would store 0 and the creature would wake unable to regain its
            // speed.
            recipient->specialEffects[effectName] = std::make_shared<Effect>(effectName, recipient->speed);
            recipient->speed = 0;
            recipient->stats.recompute();
        }
        recipient->showText(Resources::getString("POPUP_SLEEP"), 0xFFFF00);
    } else if (effectName == Effect::BLINK) {
        // Blink moves the caster, whatever target was given.
        applyBlink(screen);
    } else if (effectName == Effect::POLYMORPH) {
        applyPolymorph(effect, recipient);
    } else {
        std::string shown = effectName == Effect::INVISIBLE ? Resources::getString("POPUP_INVIS")
                                                            : Resources::getString(effectName);
        if (effect->hasValue()) shown += ": " + valueText(*effect);
        if (target) {
            target->specialEffects[effectName] = effect;
            target->showText(shown, 0xA86020);
        } else {
            specialEffects[effectName] = effect;
            showText(shown, 0x3260C8);
        }
        if (effectName == Effect::INVISIBLE) {
            setAlpha(faction == HERO_SIDE ? 0.4 : 0);
            // The emptied tooltip gets the name back when the invisibility expires or is broken.
            if (isMonster()) setTooltipText(*this, "");
        }
        updateHealthBar();
    }
    GameView::current().hidePopups();
}

// Sets each spell's points to its required amount. A spell may have no inventory icon, so the
// redraw is conditional.
void DvActor::rechargeSpells() {
    if (!bag) return;
    auto spells = bag->spells();
    while (auto spell = spells.next()) {
        spell->statPoints = spell->statPointsRequired;
        if (spell->inventoryProxy) spell->inventoryProxy->updateCharge();
    }
}

// Fills the recipient's health. The bar is refreshed before the change, while the old health still
// counts, and again afterwards, when full health hides it.
void DvActor::applyHeal(DvActor& recipient, const DvSpecialEffectValue& effect, bool onSelf) {
    (void)effect;
    recipient.updateHealthBar();
    // This has to be tested before the health is overwritten below, or a heal at 1 health could
    // not be recognised.
    if (onSelf && recipient.hp == 1)
        data::Registery::getPalv()->SubmitStat(data::Registery::PALV_FULLHEALAT1, 1);
    recipient.hp = recipient.maxHp;
    if (recipient.healthBar) recipient.healthBar->setPercent(1);
    recipient.updateHealthBar();
    if (recipient.isHero()) {
        if (const auto hero = std::dynamic_pointer_cast<DvPlayer>(data::Registery::player))
            hero->updatePlayerHealthBars();
        if (onSelf) {
            const int life = recipient.maxHp + recipient.getBuff(EffectiveStats::LIFE);
            // Healing oneself also draws a new floor for melee damage, up to a quarter of the full
            // life: 70 health with a LIFE buff of 10 makes 80, so the bounds are 1 and 20.
            recipient.minHp = mirel::MrlUtil::randomIntInRange(1, mirel::MrlUtil::floor(0.25 * life));
        }
    }
    recipient.showText(Resources::getString("POPUP_HEALED"), 0x0080FF);
}

// Moves the creature to a random tile drawn from the walkable, see-through kinds. Without a level,
// its map data or the list of such tiles, nothing happens.
void DvActor::applyBlink(mirel::MrlState* screen) {
    const auto level = data::Registery::getLevel<Level>();
    if (!level || !level->mapData || !SpriteTiles::walkableAndSeeThroughTiles) return;
    const mirel::MrlPoint to = mirel::MrlUtil::getRandomTile(
        level->widthInTiles, level->heightInTiles, *level->mapData, *SpriteTiles::walkableAndSeeThroughTiles);
    setTilePos(static_cast<int>(to.x), static_cast<int>(to.y));
    const auto pixel = level->getPixelPositionOfTile(to.x, to.y);
    moveToPixel(screen, pixel.x, pixel.y);
    // The tile position has already changed by now, so the view is refreshed for the landing
    // place, without waiting for the sprite to arrive.
    level->hideAll(screen);
    level->updateFieldOfView(screen, nullptr, true);
}

// Replaces a monster with a newly made one on the same tile, keeping its share of health and its
// effects. A target that is not a monster, or has no tile, only gets the table entry and the text.
void DvActor::applyPolymorph(const DvSpecialEffectValuePtr& effect, const DvActorPtr& target) {
    target->specialEffects[effect->name] = effect;
    target->showText(Resources::getString("POPUP_POLYMORPH"), 0xA81CE3);
    const auto mob = std::dynamic_pointer_cast<Mob>(target);
    const auto level = std::dynamic_pointer_cast<DvLevel>(data::Registery::getLevel<Level>());
    if (!mob || !level || !target->getTilePos()) return;
    mirel::MrlState* screen = mirel::MrlGraphics::getState();
    const double ratio = static_cast<double>(target->hp) / target->maxHp;
    const auto hero = std::dynamic_pointer_cast<DvPlayer>(data::Registery::player);
    const int heroLevel = hero ? hero->level : 1;
    // The hero's level sets the range of kinds: a random 0.5 at level 5 gives 2.5, cut down to
    // kind 2.
    const int kind = static_cast<int>(mirel::MrlUtil::random() * heroLevel);
    const mirel::MrlPoint tile = *target->getTilePos();
    const DvActorPtr made = level->createAndaddMob(tile, kind, true);
    // If no creature could be made, the target stays on the floor, with the effect already in its
    // table.
    if (!made) return;
    // Copied now because destroy() below empties the target's table.
    const auto effects = target->specialEffects;
    // A monster worth no experience stays worth none in its new form.
    if (auto madeMob = std::dynamic_pointer_cast<DvMob>(made); madeMob && mob->getXpValue() == 0)
        madeMob->xpValue = 0;
    // The caster and whoever aimed at the target may still hold it: it is
    // taken off the floor and torn down, but stays valid for them.
    level->removeMobFromLevel(screen, mob);
    target->destroy();
    level->updateFieldOfView(screen);
    // Rounding up keeps a living creature alive: 1 of 30 health moved to a maximum of 20 is 0.67,
    // which becomes 1 rather than 0.
    made->hp = static_cast<int>(std::ceil(ratio * made->maxHp));
    GameView::current().addHealthBar(made);
    made->specialEffects = effects;
    if (made->healthBar) {
        // Animation is off while the starting share is set, so the new bar does not slide there
        // from another value.
        made->healthBar->setTween(false);
        made->healthBar->setPercent(static_cast<double>(made->hp) / made->maxHp);
        made->healthBar->setTween(true);
    }
    made->updateHealthBar();
}

// Keeps one timer per effect name. Timers that carry only a buff are not merged, so several for
// the same stat run side by side and each takes back its own amount.
void DvActor::addTimer(const DvTimerPtr& timer) {
    if (!timer) return;
    if (timer->specialEffect) {
        for (auto it = timers.begin(); it != timers.end();) {
            const auto& old = *it;
            if (old->specialEffect && old->specialEffect->name == timer->specialEffect->name) {
                // The longer remaining time wins: a new timer of 5 ticks replacing one with 8 left
                // runs for 8. This changes the caller's timer object.
                timer->ticks = std::max(timer->ticks, old->ticks);
                it = timers.erase(it);
            } else {
                ++it;
            }
        }
    }
    timers.push_back(timer);
}

// Undoes what the timer stood for: its buff, its effect or both. It leaves the timer in the list,
// and countDownTimers removes it afterwards.
void DvActor::applyTimerEffect(mirel::MrlState* screen, const DvTimerPtr& timerIn) {
    if (dead || !timerIn) return;
    const DvTimerPtr timer = timerIn;
    const DvActorPtr keep = self();
    if (timer->buffName) {
        const std::string& stat = *timer->buffName;
        // A negative buff was a loss, so its end is shown as a recovery: -3 shows 3, and
        // subtracting -3 below gives the 3 points back.
        if (timer->buffValue < 0) {
            showText(Resources::getString("POPUP_RECOVERED") + " " + std::to_string(-timer->buffValue) + " " +
                         Resources::getString(stat),
                     0x00FF00);
        } else {
            showText(std::to_string(timer->buffValue) + " " + Resources::getString(stat) + " " +
                         Resources::getString("POPUP_EXPIRED"),
                     0x909090);
        }
        buffs[stat] -= timer->buffValue;
    }
    if (timer->specialEffect) {
        const std::string effectName = timer->specialEffect->name;
        auto found = specialEffects.find(effectName);
        // An effect already removed by other means is not undone a second time.
        if (found != specialEffects.end()) {
            // Holds the entry past the erase below, because waking reads the recorded speed from
            // it.
            const DvSpecialEffectValuePtr own = found->second;
            std::string shown;
            if (effectName == Effect::MAGIC_MIRROR)
                shown = Resources::getString("POPUP_MIRROR_EXPIRED");
            else if (effectName == Effect::INVISIBLE)
                shown = Resources::getString("POPUP_INVIS_EXPIRED");
            else
                shown = Resources::getString(effectName) + " " + Resources::getString("POPUP_EFFECT_EXPIRED");
            showText(shown, 0x909090);
            specialEffects.erase(found);
            if (effectName == Effect::CHARM) {
                faction = MONSTER_SIDE;
                isCharmed = false;
            } else if (effectName == Effect::SLEEP) {
                if (const int* recorded = own->intValue()) speed = *recorded;
                stats.recompute();
            } else if (effectName == Effect::INVISIBLE) {
                // The entry is gone by now, so the bar refresh inside setAlpha no longer treats
                // the creature as invisible.
                setAlpha(1);
                if (isMonster()) setTooltipText(*this, name.value_or(""));
            } else if (effectName == Effect::MAGIC_MIRROR) {
                // A mirror copy shatters in the colours of the sheet it was drawn from.
                GameView::current().spellBurst(x + width / 2, y + height / 2, getPixels());
                if (auto level = data::Registery::getLevel<Level>())
                    if (auto mob = std::dynamic_pointer_cast<Mob>(keep))
                        level->removeMobFromLevel(screen, mob);
                // The burst above reads the position and pixels, so it comes before the teardown.
                // Returning at once skips the recompute for a destroyed creature.
                destroy();
                return;
            }
        }
    }
    stats.recompute();
}

// Takes away the effect's entry and every timer that would end it. It does not restore speed,
// faction, alpha or tooltip; a caller ending sleep, charm or invisibility has to do that itself.
void DvActor::removeEffect(const std::string& effectName) {
    if (!hasEffect(effectName)) return;
    // Going backwards, an erase shifts only entries already checked, so none is skipped.
    for (size_t i = timers.size(); i-- > 0;) {
        if (timers[i]->specialEffect && timers[i]->specialEffect->name == effectName)
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    specialEffects.erase(effectName);
}

void DvActor::breakInvisible(const std::optional<std::string>& text) {
    if (!hasEffect(Effect::INVISIBLE)) return;
    // Removed before setAlpha, since the bar stays hidden on a monster as long as the entry
    // exists.
    removeEffect(Effect::INVISIBLE);
    if (isMonster()) setTooltipText(*this, name.value_or(""));
    setAlpha(1);
    std::string shown;
    if (text)
        shown = *text;
    else if (isHero())
        shown = Resources::getString("POPUP_INVIS_BROKEN");
    else
        shown = Resources::getString("POPUP_INVIS_BREAK1") + " " + name.value_or("") + " " +
                Resources::getString("POPUP_INVIS_BREAK2");
    showText(shown, 0x6699FF);
    updateHealthBar();
}

// Does by hand what the charm timer's expiry would do, and drops that timer so it cannot run out
// later.
void DvActor::breakCharm() {
    if (!hasEffect(Effect::CHARM)) return;
    faction = MONSTER_SIDE;
    isCharmed = false;
    removeEffect(Effect::CHARM);
    showText(Resources::getString("POPUP_CHARM_BREAK"), 0x909090);
}

bool DvActor::countDownTimers(mirel::MrlState* screen) {
    if (timers.empty()) return false;
    // A mirror's end takes it off the floor, whose list may hold the last
    // reference; timers ending others, or the creature, change the list.
    const DvActorPtr keep = self();
    // The walk uses a copy because an ending timer may change the live list. A timer added
    // meanwhile waits for the next tick, and one removed meanwhile is skipped by the search below.
    const auto walk = timers;
    std::vector<DvTimerPtr> ended;
    for (const auto& timer : walk) {
        if (_destroyed) break;
        if (std::find(timers.begin(), timers.end(), timer) == timers.end()) continue;
        // A timer with 1 tick left ends now. The test is for exactly 0, so a timer that enters
        // with 0 goes to -1 and is not ended here.
        if (--timer->ticks == 0) {
            applyTimerEffect(screen, timer);
            ended.push_back(timer);
        }
    }
    // Each ended timer is looked up again, as its own effect may have emptied the list. The log
    // line is written either way.
    for (const auto& timer : ended) {
        auto it = std::find(timers.begin(), timers.end(), timer);
        if (it != timers.end()) timers.erase(it);
        const std::string what = timer->buffName        ? *timer->buffName
                                 : timer->specialEffect ? timer->specialEffect->name
                                                        : std::string();
        mirel::MrlLog::append(Resources::getString("LOG_EXPIRED_TIMER") + " " + what);
    }
    return _destroyed;
}

// Each section starts with its count, and read() relies on this exact order. Changing one without
// the other makes saved records unreadable.
void DvActor::EffectsRecord::write(data::io::SaveGameIO& io) const {
    io.writeInt(static_cast<int32_t>(effects.size()));
    for (const auto& [key, effect] : effects) {
        io.writeString(key);
        effect.save(io);
    }
    io.writeInt(static_cast<int32_t>(timers.size()));
    for (const auto& timer : timers)
        timer.write(io);
}

// Builds the record apart from any creature, so a throw partway leaves no half-loaded effects
// behind.
DvActor::EffectsRecord DvActor::EffectsRecord::read(data::io::SaveGameIO& io) {
    EffectsRecord r;
    const int effectCount = io.readInt();
    // The count is checked before the loop, so a damaged one cannot start a huge read: 256 is
    // accepted, while 257 and -1 are refused.
    if (effectCount < 0 || effectCount > MAX_SAVED_ENTRIES)
        throw DvSaveError("creature record: " + std::to_string(effectCount) + " effects");
    for (int i = 0; i < effectCount; ++i) {
        const auto key = io.readString();
        Effect effect = Effect::read(io);
        // The key is stored beside the effect's own name, and the two must agree, because lookups
        // go by key while applyEffect and the timers go by name.
        if (!key || *key != effect.name)
            throw DvSaveError("creature record: effect \"" + effect.name + "\" filed under another name");
        // If a key occurs twice, the later entry replaces the earlier one.
        r.effects.insert_or_assign(*key, std::move(effect));
    }
    const int timerCount = io.readInt();
    if (timerCount < 0 || timerCount > MAX_SAVED_ENTRIES)
        throw DvSaveError("creature record: " + std::to_string(timerCount) + " timers");
    for (int i = 0; i < timerCount; ++i)
        r.timers.push_back(DvTimer::Record::read(io));
    return r;
}

// Copies the effects by value, so later changes to the creature do not reach the record. Table
// entries must not be null, as each is dereferenced.
DvActor::EffectsRecord DvActor::effectsRecord() const {
    EffectsRecord r;
    for (const auto& [key, effect] : specialEffects)
        r.effects.emplace(key, *effect);
    for (const auto& timer : timers)
        r.timers.push_back(timer->record());
    return r;
}

// Makes new objects, so several creatures can be loaded from one record without sharing effects or
// timers. Speed, faction and the computed stats are not touched, so a sleeper's speed of 0 or a
// charmed side must be restored separately.
void DvActor::applyEffects(const EffectsRecord& record) {
    specialEffects.clear();
    for (const auto& [key, effect] : record.effects)
        specialEffects[key] = std::make_shared<Effect>(effect);
    timers.clear();
    for (const auto& saved : record.timers) {
        auto timer = std::make_shared<DvTimer>();
        timer->apply(saved);
        timers.push_back(timer);
    }
}

} // namespace dv
