#pragma once

#include "mirel/MrlEnum.h"

#include <array>
#include <string>
#include <vector>

namespace dv {

// The type of item a bag slot takes. The name is the item table's Slot text;
// the index picks the slot's own statistic for enchantments. A slot with no
// type (a backpack slot) is held as a null pointer to this type.
class DvEquipSlot : public mirel::MrlEnum {
public:
    static const DvEquipSlot SHOES;
    static const DvEquipSlot ARMOR;
    static const DvEquipSlot JEWELRY;
    static const DvEquipSlot HAT;
    static const DvEquipSlot GLOVES;
    static const DvEquipSlot WEAPON;
    static const DvEquipSlot SPELL;
    static const DvEquipSlot POTION;
    static const std::array<const DvEquipSlot*, 8>& values();

    // The value of that name; throws std::runtime_error for an unknown name.
    static const DvEquipSlot& byName(const std::string& name);
    // Null for an unknown name.
    static const DvEquipSlot* find(const std::string& name);

    std::string enumTypeName() const override { return "dv.DvEquipSlot"; }
    const std::string& enumName() const override;
    int enumIndex() const override { return _index; }
    const std::vector<mirel::MrlEnumParam>& enumParams() const override;

    // Equipment: anything worn or wielded, not a spell or potion.
    bool isEquipment() const { return _index <= WEAPON._index; }

    bool operator==(const DvEquipSlot& o) const { return _index == o._index; }

private:
    explicit constexpr DvEquipSlot(int index) : _index(index) {}
    int _index;
};

} // namespace dv
