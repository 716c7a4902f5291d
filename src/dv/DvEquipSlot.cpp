/*
 * Defines the eight slot types as fixed objects and finds them by name. find compares the text
 * exactly, case included, and byName turns its null into an exception.
 */
#include "dv/DvEquipSlot.h"

#include <stdexcept>

namespace dv {

// Each index is also the position of the type's name in enumName, and isEquipment counts 0 up to
// WEAPON's 5 as equipment. A type added or moved must keep the name list in step and stay on the
// right side of WEAPON.
const DvEquipSlot DvEquipSlot::SHOES{0};
const DvEquipSlot DvEquipSlot::ARMOR{1};
const DvEquipSlot DvEquipSlot::JEWELRY{2};
const DvEquipSlot DvEquipSlot::HAT{3};
const DvEquipSlot DvEquipSlot::GLOVES{4};
const DvEquipSlot DvEquipSlot::WEAPON{5};
const DvEquipSlot DvEquipSlot::SPELL{6};
const DvEquipSlot DvEquipSlot::POTION{7};

const std::array<const DvEquipSlot*, 8>& DvEquipSlot::values() {
    static const std::array<const DvEquipSlot*, 8> all{&SHOES,  &ARMOR,  &JEWELRY, &HAT,
                                                       &GLOVES, &WEAPON, &SPELL,   &POTION};
    return all;
}

const DvEquipSlot* DvEquipSlot::find(const std::string& name) {
    for (const DvEquipSlot* value : values())
        if (value->enumName() == name) return value;
    return nullptr;
}

const DvEquipSlot& DvEquipSlot::byName(const std::string& name) {
    if (const DvEquipSlot* value = find(name)) return *value;
    throw std::runtime_error("No slot type named \"" + name + "\".");
}

const std::string& DvEquipSlot::enumName() const {
    static const std::array<std::string, 8> names{"SHOES",  "ARMOR",  "JEWELRY", "HAT",
                                                  "GLOVES", "WEAPON", "SPELL",   "POTION"};
    return names[static_cast<size_t>(_index)];
}

const std::vector<mirel::MrlEnumParam>& DvEquipSlot::enumParams() const {
    static const std::vector<mirel::MrlEnumParam> none;
    return none;
}

} // namespace dv
