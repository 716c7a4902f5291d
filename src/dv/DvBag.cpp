/*
 * Decides what becomes of a found item, carries that out, and turns the bag into save records and
 * back. A grant has two phases: chooseGrant only reads the slots and returns a choice, then grant
 * hands that choice to the step that sells, equips or stashes. Payments, floating texts and item
 * values go through the registered hero, whoever owns the bag, and are skipped or count as 0
 * without one. Loading likewise reads and checks a whole Record before apply touches a slot.
 * Records match slots by position, so the slot order is part of the saved form.
 */
#include "dv/DvBag.h"

#include "assets/sound/SpellEquipped.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/io/SaveGameIO.h"
#include "dv/DvActor.h"
#include "dv/DvItemCell.h"
#include "dv/DvItemIcon.h"
#include "dv/DvPlayer.h"
#include "dv/DvRecordReader.h"
#include "dv/DvSaveError.h"
#include "dv/GameView.h"
#include "mirel/SoundEffectsManager.h"

#include <stdexcept>

namespace dv {

namespace {

constexpr uint32_t FOUND_COLOUR = 0x6699FF;
constexpr uint32_t NOTIFY_COLOUR = 0xDE913A;
constexpr uint32_t GOOD_NEWS_COLOUR = 0xBFE137;

// Can be null, so each use in this file checks it first.
std::shared_ptr<DvPlayer> hero() {
    return data::Registery::getPlayer<DvPlayer>();
}

void floatOverHero(const std::string& text) {
    auto player = hero();
    if (player) GameView::current().showEffectText(*player, text, FOUND_COLOUR);
}

void notify(const std::string& text, uint32_t colour = NOTIFY_COLOUR) {
    GameView::current().showTextNotification(text, colour);
}

// The first text, a blank, the name and the second text.
std::string around(const char* first, const std::string& name, const char* second) {
    return data::Resources::getString(first) + " " + name + data::Resources::getString(second);
}

// Without a hero all items are worth 0, so shouldPreferItem then ranks no held item below another.
double valueOf(const DvItem& item) {
    auto player = hero();
    return player ? player->valueItem(item) : 0;
}

// The icon is reached through the item, so it is destroyed first.
void dropWithIcon(const DvItemPtr& item) {
    if (item->inventoryProxy) item->inventoryProxy->destroy();
    item->destroy();
}

} // namespace

// Slots are shared and may outlive the bag; clearing their back pointer keeps them from reaching a
// destroyed one.
DvBag::~DvBag() {
    for (auto& slot : slots)
        slot->bag = nullptr;
}

void DvBag::onEquipmentChanged() {
    if (owner) owner->stats.recompute();
}

// A null cell is allowed and gives a slot without one. The check for a bound cell comes before
// anything is created, so a throw leaves the bag unchanged. The cell refers to its slot weakly:
// the bag keeps the slot alive, and a cell whose slot has died can be bound again.
DvItemSlotPtr DvBag::addSlot(const std::shared_ptr<DvItemCell>& cell, const DvEquipSlot* type) {
    if (cell && cell->isTrashCell) return nullptr;
    if (cell && cell->slot.lock())
        throw std::runtime_error("This cell has been associated with a slot already.");
    auto slot = std::make_shared<DvItemSlot>(this, cell, type);
    if (cell) cell->slot = slot;
    slots.push_back(slot);
    return slot;
}

void DvBag::grantIntrinsic(const DvItemPtr& item) {
    slots.push_back(DvItemSlot::newIntrinsicSlot(this, item));
}

void DvBag::giveMoney(const DvItem& item) {
    if (auto player = hero()) player->giveMoney(item.computeMonetaryValue());
}

// Two weapons of 1 to 3 and 2 to 4 give 3 to 7. An empty result makes DvActor::attackOther fall
// back to the creature's own damage.
std::optional<mirel::Range> DvBag::equippedDamage() const {
    mirel::Range sum;
    auto weapons = items(&DvEquipSlot::WEAPON);
    while (auto weapon = weapons.next()) {
        sum.start += weapon->damage.start;
        sum.end += weapon->damage.end;
    }
    if (sum.start == 0 && sum.end == 0) return std::nullopt;
    return sum;
}

int DvBag::equippedBuff(const std::string& statistic) const {
    int sum = 0;
    auto equipped = items();
    while (auto item = equipped.next())
        if (item->isEquipment()) sum += item->getBuff(statistic);
    return sum;
}

// The comparison is strict, so equal values keep a. A missing b is never preferred, and a missing
// a loses to whatever b is.
bool DvBag::shouldPreferItem(const DvItem* a, const DvItem* b) const {
    if (!b) return false;
    if (!a) return true;
    return valueOf(*b) > valueOf(*a);
}

void DvBag::setInventoryChargeArcsVisible(bool shown) {
    for (const auto& slot : slots)
        if (slot->isPassive() && slot->item && slot->item->isSpell() && slot->item->inventoryProxy)
            slot->item->inventoryProxy->setChargeArcVisible(shown);
}

DvItemSlotPtr DvBag::firstEmptyBackpackSlot() const {
    for (const auto& slot : slots)
        if (slot->isPassive() && !slot->item) return slot;
    return nullptr;
}

// The first rule that fits decides, so their order matters: stacking comes before selling, selling
// before equipping, and the backpack is the last resort. Nothing in the bag changes here.
DvBag::GrantChoice DvBag::chooseGrant(const DvItem& n) const {
    using Kind = GrantChoice::Kind;
    // A stack of its kind anywhere in the bag.
    if (n.stackSizeMax != 1)
        for (const auto& slot : slots)
            if (slot->canStackItem(n)) return {Kind::STACK, slot, nullptr};

    // Equipment no better than what the hero holds is sold at once.
    if (n.isEquipment()) {
        auto held = items(n.equipSlot, false);
        while (auto item = held.next())
            if (item->equalTo(n))
                return {item->name == n.name ? Kind::SELL_DUPLICATE : Kind::SELL_EQUAL, nullptr, item};
        // Worn items are tried before the whole bag, so that the player is told the name of the
        // worn item that beats the new one. A match in the last pass is therefore an item that is
        // not worn.
        auto worn = items(n.equipSlot, true);
        while (auto item = worn.next())
            if (item->makesRedundant(n))
                return {item->name == n.name ? Kind::SELL_DUPLICATE : Kind::SELL_OUTCLASSED, nullptr, item};
        held = items(n.equipSlot, false);
        while (auto item = held.next())
            if (item->makesRedundant(n)) return {Kind::SELL_REDUNDANT, nullptr, item};
    }

    // The typed slot to put it in: the first empty one or, for equipment,
    // the one holding the lowest-valued item among those worth less than it.
    DvItemSlotPtr target;
    // An empty slot ends the search even if a worse item was already picked for replacement.
    // Otherwise, with slots worth 5, 3 and 8 and a new item worth 6, the first becomes the target,
    // the second replaces it and the third is passed over. Spells and potions only ever take an
    // empty typed slot.
    for (const auto& slot : slots) {
        if (!slot->equipmentType || !n.equipSlot || !(*slot->equipmentType == *n.equipSlot)) continue;
        if (!slot->item) {
            target = slot;
            break;
        }
        if (n.isEquipment() && shouldPreferItem(slot->item.get(), &n) &&
            (!target || shouldPreferItem(slot->item.get(), target->item.get())))
            target = slot;
    }
    if (target) {
        const DvItemPtr& old = target->item;
        if (!old) return {Kind::EQUIP, target, nullptr};
        // An old item made redundant will be sold and needs no room, so this test comes before the
        // one for backpack space.
        if (n.makesRedundant(*old)) return {Kind::EQUIP_SELLING_OLD, target, old};
        // Checked now, before anything moves, because equipFound has to put the old item somewhere
        // once it is swapped out.
        if (!firstEmptyBackpackSlot()) return {Kind::NO_SPACE, nullptr, nullptr};
        return {Kind::EQUIP_STASHING_OLD, target, old};
    }

    if (auto backpack = firstEmptyBackpackSlot()) return {Kind::BACKPACK, backpack, nullptr};
    return {Kind::NO_SPACE, nullptr, nullptr};
}

const BagGrantResult& DvBag::grant(const DvItemPtr& found) {
    using Kind = GrantChoice::Kind;
    DvItem& n = *found;
    // The choice holds shared pointers, so the chosen slot and the other item stay alive while the
    // steps below move things about.
    const GrantChoice choice = chooseGrant(n);
    switch (choice.kind) {
    case Kind::STACK:
        choice.slot->stackItem(n);
        floatOverHero(n.name);
        return BagGrantResult::SUCCEEDED;
    case Kind::SELL_DUPLICATE:
        return sellFound(n, data::Resources::getString("NOTIFY_GET_DUPLICATE"), NOTIFY_COLOUR);
    case Kind::SELL_EQUAL:
        return sellFound(n, around("NOTIFY_GET_EQUAL1", choice.other->name, "NOTIFY_GET_EQUAL2"),
                         NOTIFY_COLOUR);
    case Kind::SELL_OUTCLASSED:
        return sellFound(n, around("NOTIFY_GET_SELLNEW1", choice.other->name, "NOTIFY_GET_SELLNEW2"),
                         NOTIFY_COLOUR);
    case Kind::SELL_REDUNDANT:
        return sellFound(n, data::Resources::getString("NOTIFY_GET_REDUNDANT"), GOOD_NEWS_COLOUR);
    case Kind::EQUIP:
    case Kind::EQUIP_SELLING_OLD:
    case Kind::EQUIP_STASHING_OLD:
        equipFound(found, choice);
        return BagGrantResult::SUCCEEDED;
    case Kind::BACKPACK:
        stashFound(found, choice.slot);
        return BagGrantResult::SUCCEEDED;
    // Nothing has been shown, paid or moved at this point; the result tells the caller that the
    // item was not taken.
    case Kind::NO_SPACE:
        break;
    }
    return BagGrantResult::NO_SPACE;
}

// The item never enters a slot and is not destroyed here; the hero is only paid its value.
const BagGrantResult& DvBag::sellFound(const DvItem& n, const std::string& text, uint32_t colour) {
    notify(text, colour);
    floatOverHero(n.name);
    giveMoney(n);
    return BagGrantResult::SOLD;
}

void DvBag::equipFound(const DvItemPtr& found, const GrantChoice& choice) {
    DvItem& n = *found;
    const DvItemPtr old = choice.other;
    const DvItemSlotPtr& target = choice.slot;
    floatOverHero(n.name);
    // Compares the two items directly, not the wearer's statistics, so it can run before the swap.
    // The old item is null when the slot was empty.
    if (auto player = hero()) showEquipChange(*player, n, old.get());
    switch (choice.kind) {
    case GrantChoice::Kind::EQUIP:
        if (n.isEquipment())
            notify(data::Resources::getString("NOTIFY_GET_FIRST"), GOOD_NEWS_COLOUR);
        else if (n.isSpell())
            mirel::SoundEffectsManager::play(SpellEquipped::soundClass());
        target->swapItem(found);
        break;
    // The old item leaves its slot first, then its name and value are read, and only then is it
    // destroyed.
    case GrantChoice::Kind::EQUIP_SELLING_OLD:
        target->swapItem(found);
        notify(around("NOTIFY_GET_SELLOLD1", old->name, "NOTIFY_GET_SELLOLD2"), GOOD_NEWS_COLOUR);
        giveMoney(*old);
        dropWithIcon(old);
        break;
    // Stands for EQUIP_STASHING_OLD, the one other choice that grant sends here.
    default: {
        target->swapItem(found);
        // chooseGrant saw a free backpack slot and the swap used a typed one, so that slot must
        // still be free; the throw guards this agreement between the two methods.
        auto backpack = firstEmptyBackpackSlot();
        if (!backpack) throw std::runtime_error("Inventory logic failed!");
        backpack->swapItem(old);
        notify(around("NOTIFY_GET_STASHOLD1", old->name, "NOTIFY_GET_STASHOLD2"), GOOD_NEWS_COLOUR);
        break;
    }
    }
}

// Shows buffs as differences from the old item: ATTACK 2 replaced by ATTACK 5 with DEFENSE 3 shows
// +3 for each. Statistics that do not change are left out. Weapon damage is shown as the new
// weapon's own range, not as a difference.
void DvBag::showEquipChange(DvActor& wearer, const DvItem& n, const DvItem* old) {
    if (n.isWeapon()) DvActor::showWeaponDamage(wearer, n.damage);
    if (!n.isEquipment()) return;
    if (old) {
        for (const auto& [statistic, value] : old->buffs) {
            const int change = n.getBuff(statistic) - value;
            if (change != 0) DvActor::showBuff(wearer, change, statistic);
        }
    }
    // Only the statistics the old item lacks, since the loop above has dealt with the others.
    for (const auto& [statistic, value] : n.buffs)
        if (!old || !old->buffs.count(statistic)) DvActor::showBuff(wearer, value, statistic);
}

// A spell's charge wedge is hidden in the backpack, the same rule that apply follows when it
// restores a bag.
void DvBag::stashFound(const DvItemPtr& found, const DvItemSlotPtr& backpack) {
    DvItem& n = *found;
    backpack->swapItem(found);
    if (n.isSpell()) {
        if (n.inventoryProxy) n.inventoryProxy->setChargeArcVisible(false);
        notify(around("NOTIFY_GET_STASHSPELL1", n.name, "NOTIFY_GET_STASHSPELL2"), GOOD_NEWS_COLOUR);
    } else {
        notify(around("NOTIFY_GET_STASHNEW1", n.name, "NOTIFY_GET_STASHNEW2"), GOOD_NEWS_COLOUR);
    }
    floatOverHero(n.name);
}

// No slot count is written, so the reader has to supply the slot types in the same number and
// order.
void DvBag::Record::write(data::io::SaveGameIO& io) const {
    for (const auto& item : items) {
        io.writeInt(item ? 1 : 0);
        if (item) item->write(io, false);
    }
}

DvBag::Record DvBag::Record::read(data::io::SaveGameIO& io,
                                  const std::vector<const DvEquipSlot*>& slotTypes) {
    Record r;
    for (size_t i = 0; i < slotTypes.size(); ++i) {
        const int present = DvRecordReader::readInt(io, "bag slot presence");
        if (present != 0 && present != 1)
            throw DvSaveError("A bag slot's presence flag is " + std::to_string(present) + ", not 0 or 1.");
        // Added before the presence test, so an empty slot still takes up its position and later
        // items keep their index.
        auto& item = r.items.emplace_back();
        if (present == 0) continue;
        item = DvItem::Record::read(io);
        // Checked while reading, so that a misplaced item is refused before apply has removed
        // anything from the bag.
        if (!DvItemSlot::takes(slotTypes[i], item->slotType()))
            throw DvSaveError("The item " + item->id + " cannot be in bag slot " + std::to_string(i + 1) +
                              ".");
    }
    return r;
}

// Empty slots get an entry as well, which keeps entry i tied to slot i.
DvBag::Record DvBag::record() const {
    Record r;
    for (const auto& slot : slots)
        r.items.push_back(slot->item ? std::optional<DvItem::Record>(slot->item->record()) : std::nullopt);
    return r;
}

std::vector<const DvEquipSlot*> DvBag::slotTypes() const {
    std::vector<const DvEquipSlot*> types;
    for (const auto& slot : slots)
        types.push_back(slot->equipmentType);
    return types;
}

// Built once, on the first call; a null type marks a backpack slot. Positions matter to records
// read with these types: the weapon is at index 14, the hat at 15 and the backpack at 16 to 24.
const std::vector<const DvEquipSlot*>& DvBag::heroSlotTypes() {
    using S = DvEquipSlot;
    static const std::vector<const DvEquipSlot*> types = [] {
        std::vector<const DvEquipSlot*> t(5, &S::POTION);
        t.insert(t.end(), 5, &S::SPELL);
        t.insert(t.end(), {&S::SHOES, &S::GLOVES, &S::ARMOR, &S::JEWELRY, &S::WEAPON, &S::HAT});
        t.insert(t.end(), 9, nullptr);
        return t;
    }();
    return types;
}

// Stops at the shorter of the two lists, so slots beyond the record keep their items.
void DvBag::apply(const Record& record) {
    for (size_t i = 0; i < slots.size() && i < record.items.size(); ++i) {
        const auto& slot = slots[i];
        // The copied pointer keeps the old item alive after the slot lets go of it, until its icon
        // and the item itself are destroyed.
        if (auto old = slot->item) {
            slot->swapItem(nullptr);
            dropWithIcon(old);
        }
        // The slot has been emptied above, so an entry without an item leaves it empty.
        if (!record.items[i]) continue;
        const DvItemPtr item = DvItem::build(*record.items[i]);
        slot->swapItem(item);
        if (item->isSpell() && item->inventoryProxy) {
            // Tests for the spell type and not just for a typed slot; a spell anywhere else shows
            // no charge wedge and needs no charge update.
            const bool inBelt = slot->equipmentType && *slot->equipmentType == DvEquipSlot::SPELL;
            item->inventoryProxy->setChargeArcVisible(inBelt);
            if (inBelt) item->inventoryProxy->updateCharge();
        }
    }
}

} // namespace dv
