#pragma once

#include "dv/DvEquipSlot.h"
#include "dv/DvSpecialEffectValue.h"
#include "mirel/MrlPoint.h"
#include "mirel/MrlRect.h"
#include "mirel/Range.h"
#include "world/GameObjectImpl.h"
#include "world/Loot.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data::io {
class SaveGameIO;
}

namespace mirel {
class MrlState;
}

namespace dv {

class DvActor;
class DvItemIcon;
class DvItemSlot;
class Level;
class Tile;

// The bitmap of an item's halo.
using DvItemBMPData = platform::Bitmap;

// Everything that lies on a tile or sits in a bag slot: equipment, potions,
// spells (DvSpell) and chests (DvChest).
class DvItem : public GameObjectImpl, public Loot {
public:
    // The five statistics that buffs, comparisons and valuation look at.
    static const std::vector<std::string>& statNames();

    // Built at a pixel position on the level; items made for a bag at (-1, -1).
    DvItem(double px, double py, std::string itemId, const std::string& sprite)
        : DvItem(px, py, std::move(itemId), sprite, false) {}

    std::string id;
    std::string name;
    std::string spriteIndex;
    // Null for chests.
    const DvEquipSlot* equipSlot = nullptr;
    mirel::Range damage;
    // Statistic name to buff; a missing statistic counts 0.
    std::map<std::string, int> buffs;
    std::vector<DvSpecialEffectValuePtr> specialEffects;
    int duration = -1;
    bool consumable = false;
    int stackSize = 1;
    // 1: never stacks; below 1: no limit; above 1: the cap.
    int stackSizeMax = 1;
    // The statistic that charges a spell each tick; "xp" for experience.
    std::optional<std::string> stat;
    int statPoints = 0;
    int statPointsRequired = 0;
    bool targetsOther = false;
    bool targetsEmptyTile = false;
    bool isSuperb = false;
    bool isWondrous = false;
    bool isMagical = false;
    bool isActive = false;
    int currentActivationDamage = 0;
    // The slot that holds the item; kept by the slot.
    std::weak_ptr<DvItemSlot> itemSlot;
    // The icon of an item in a slot that has a cell; made by the cell.
    std::shared_ptr<DvItemIcon> inventoryProxy;
    bool isGlowing = false;
    bool hasGlow = false;
    std::shared_ptr<DvItemBMPData> glowSprite;
    mirel::MrlRect glowRect{0, 0, 48, 48};
    double oldX = 0;
    double oldY = 0;

    // --- the item record (DvItemRecord.cpp) ---
    // An "Item" record as values. What it lacks (name, slot type, sprite,
    // aim, consumable) comes from the tables by the ID when it is built.
    struct Record {
        int tileX = 0, tileY = 0;
        std::string id;
        mirel::Range damage;
        std::map<std::string, int> buffs;
        std::vector<DvSpecialEffectValue> effects;
        bool isSuperb = false, isMagical = false, isWondrous = false;
        int duration = -1;
        int stackSize = 1, stackSizeMax = 1;
        std::optional<std::string> stat;
        int statPoints = 0, statPointsRequired = 0;

        // The block mark "Item" only for items on the floor.
        void write(data::io::SaveGameIO& io, bool writeBlockMark) const;
        // The record at the stream's position. Throws DvSaveError for an ID
        // the tables lack or a value out of its range.
        static Record read(data::io::SaveGameIO& io);
        // The slot type of the item built from the record.
        const DvEquipSlot* slotType() const;
        // A buff of the item built from the record: the record's, else the table's.
        int builtBuff(const std::string& statistic) const;
    };
    Record record() const;
    // A new item of the record's ID from the tables with the record laid
    // over it, at the pixel position of its tile on the level given (else on
    // the current level), and put on the level given.
    static std::shared_ptr<DvItem> build(const Record& record, Level* placeOn = nullptr);
    // Reads a record and builds its item, put on the current level when
    // asked. A refused record (DvSaveError) builds nothing.
    static std::shared_ptr<DvItem> loadItem(data::io::SaveGameIO& io, bool addToLevel = true);
    // The block mark "Item" only for items on the floor; a chest writes its
    // own block.
    virtual void save(data::io::SaveGameIO& io, bool writeBlockMark = true) const;

    // --- using the item (DvItemUse.cpp) ---
    // The hero's use from a belt (or its hotkey): aimed items enter
    // targeting, others are used at once and end the turn.
    bool tryToActivate(bool fromHotkey = false);
    bool computeIsReadyToActivate();
    void activate(const std::shared_ptr<DvActor>& user, const std::shared_ptr<DvActor>& target,
                  const std::optional<mirel::MrlPoint>& tile);
    void useOn(const std::shared_ptr<DvActor>& user, const std::shared_ptr<DvActor>& target);
    // The landing of a use: floating texts, bursts and the damage.
    void completeUseOn(const std::shared_ptr<DvActor>& user, const std::shared_ptr<DvActor>& target);
    void useAt(const std::shared_ptr<DvActor>& user, const mirel::MrlPoint& tile);
    void applyEffectAt(const std::shared_ptr<DvActor>& user, const DvSpecialEffectValuePtr& effect,
                       Tile& tile, int effectDuration = -1);
    // The rise and fade of an item the hero picked up.
    void doPickupEffect();
    void pickupTweenUpdate(const std::vector<double>& values);
    void pickupTweenOnComplete();
    // Ends a running pick-up animation as its completion would: back in
    // place and off the screen.
    void finishPickup();
    // Every running pick-up animation ended so (before every tween stops).
    static void finishPickups();
    // Back to the start-up values of the statics (test fixtures).
    static void resetStatics() { _pickups.clear(); }
    // Ends a use whose landing will never come (its projectile stopped):
    // the item is ready again once charged.
    void cancelUse();

    // The buff of a statistic, 0 when missing.
    int getBuff(const std::string& statistic) const;
    bool isEquipment() const { return equipSlot && equipSlot->isEquipment(); }
    bool isWeapon() const { return equipSlot && *equipSlot == DvEquipSlot::WEAPON; }
    bool isSpell() const { return equipSlot && *equipSlot == DvEquipSlot::SPELL; }
    bool isPotion() const { return equipSlot && *equipSlot == DvEquipSlot::POTION; }

    // The name with its enchantment words (superb, wondrous, magical).
    std::string computeFullName() const;
    // ceil((sum of buffs + mean damage) / 2).
    int computeMonetaryValue() const;
    // Same five buffs and same damage ends.
    bool equalTo(const DvItem& other) const;
    // At least as good in every statistic and in damage sum, and not equal.
    bool makesRedundant(const DvItem& other) const;

    void setGlow(bool on);
    void customGlow(uint32_t colour);
    // The glow of the enchantment flags, or none.
    static std::optional<uint32_t> glowColourOf(bool superb, bool magical, bool wondrous);
    void renderSprite() override;
    void renderGlow();

    void addSpecialEffect(const std::string& effectName, const std::string& value);

    void destroy() override;

protected:
    // Spells show their frame from the spell sheet, everything else from the
    // item sheet.
    DvItem(double px, double py, std::string itemId, const std::string& sprite, bool spellSheet);
    std::shared_ptr<DvItem> self() {
        return std::static_pointer_cast<DvItem>(GameObjectImpl::shared_from_this());
    }

private:
    // The level an aimed cast under way was cast on: a cast cut off by a
    // change of floor (its projectile stopped with every tween) is over.
    std::weak_ptr<Level> _activeOn;
    bool _activeOnLevel = false;
    bool _pickingUp = false;
    // The items whose pick-up animation runs.
    static inline std::vector<std::weak_ptr<DvItem>> _pickups;
};

using DvItemPtr = std::shared_ptr<DvItem>;

} // namespace dv
