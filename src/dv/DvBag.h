#pragma once

#include "dv/BagGrantResult.h"
#include "dv/DvItemSlot.h"
#include "dv/ItemIterator.h"
#include "dv/SpellIterator.h"
#include "mirel/Range.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data::io {
class SaveGameIO;
}

namespace dv {

class DvActor;

// A creature's ordered list of slots. The hero's has one slot per inventory
// cell (5 potion, 5 spell, 6 equipment, 9 backpack); a monster's holds its
// own spells. The bag knows its creature, whose statistics it recomputes
// when what is equipped changes; once the creature is gone that does
// nothing. Selling always pays the hero.
class DvBag {
public:
    explicit DvBag(DvActor* creature = nullptr) : owner(creature) {}
    virtual ~DvBag();
    DvBag(const DvBag&) = delete;
    DvBag& operator=(const DvBag&) = delete;

    std::vector<DvItemSlotPtr> slots;
    // The creature that owns the bag; it clears this when it goes.
    DvActor* owner = nullptr;

    // A new empty slot bound to the cell (none for the trash cell, which gets
    // no slot). Throws when the cell has a slot already.
    DvItemSlotPtr addSlot(const std::shared_ptr<DvItemCell>& cell, const DvEquipSlot* type);
    // A slot of its own, without cell, holding the item.
    void grantIntrinsic(const DvItemPtr& item);
    // The grant rules for a found item: stack, sell, equip, swap or stash.
    const BagGrantResult& grant(const DvItemPtr& item);
    // Pays the hero the item's value; the item stays where it is.
    void giveMoney(const DvItem& item);

    // The summed range of the equipped weapons; none when both ends sum to 0.
    virtual std::optional<mirel::Range> equippedDamage() const;
    // The buff summed over equipped items other than spells and potions.
    virtual int equippedBuff(const std::string& statistic) const;
    ItemIterator items(const DvEquipSlot* type = nullptr, bool equippedOnly = true) const {
        return ItemIterator(slots, type, equippedOnly);
    }
    SpellIterator spells(bool equippedOnly = true) const { return SpellIterator(slots, equippedOnly); }
    // Whether the hero would rather have b than a.
    bool shouldPreferItem(const DvItem* a, const DvItem* b) const;
    // Shows or hides the charge wedges of the spells in the backpack.
    void setInventoryChargeArcsVisible(bool shown);

    // The bag's part of a creature's record: per slot in order, the record
    // of its item or none.
    struct Record {
        std::vector<std::optional<DvItem::Record>> items;

        // Per slot: 0, or 1 and the item's record without block mark.
        void write(data::io::SaveGameIO& io) const;
        // One entry per slot of the types (none for a backpack slot). Throws
        // DvSaveError for a presence flag other than 0 or 1, a bad item
        // record or an item its slot cannot hold.
        static Record read(data::io::SaveGameIO& io, const std::vector<const DvEquipSlot*>& slotTypes);
    };
    Record record() const;
    // Replaces what each slot holds with a new item of its record; the old
    // items and their icons go.
    void apply(const Record& record);
    void save(data::io::SaveGameIO& io) const { record().write(io); }
    // A refused part leaves the bag as it was.
    void load(data::io::SaveGameIO& io) { apply(Record::read(io, slotTypes())); }
    std::vector<const DvEquipSlot*> slotTypes() const;
    // The hero's 25 slot types in the inventory's order: 5 potion, 5 spell,
    // shoes, gloves, armor, jewelry, weapon, hat, 9 backpack.
    static const std::vector<const DvEquipSlot*>& heroSlotTypes();
    // The items stay as they are.
    void destroy() {}

    // Recomputes the owner's statistics; nothing once the owner is gone.
    void onEquipmentChanged();

private:
    // What becomes of a found item, chosen from the bag alone before
    // anything is shown, played or moved. `slot` takes the item (the
    // stack's, the typed slot or the backpack's); `other` is the held item a
    // sale is measured against, or the one the equipped item replaces.
    struct GrantChoice {
        enum class Kind {
            STACK,
            SELL_DUPLICATE,
            SELL_EQUAL,
            SELL_OUTCLASSED,
            SELL_REDUNDANT,
            EQUIP,
            EQUIP_SELLING_OLD,
            EQUIP_STASHING_OLD,
            BACKPACK,
            NO_SPACE
        };
        Kind kind;
        DvItemSlotPtr slot;
        DvItemPtr other;
    };
    GrantChoice chooseGrant(const DvItem& found) const;
    // What grant shows, plays and moves for each choice.
    const BagGrantResult& sellFound(const DvItem& found, const std::string& text, uint32_t colour);
    void equipFound(const DvItemPtr& found, const GrantChoice& choice);
    static void showEquipChange(DvActor& wearer, const DvItem& found, const DvItem* old);
    void stashFound(const DvItemPtr& found, const DvItemSlotPtr& backpack);
    DvItemSlotPtr firstEmptyBackpackSlot() const;
};

} // namespace dv
