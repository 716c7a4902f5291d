/*
 * Defines the picture keys: one shared constant for each plain value, and factories that build a
 * new key from their parameters. A key's text, made by enumToString, is what the bitmap cache
 * files a picture under, so a changed name or parameter leads to a different entry.
 */
#include "mirel/DvGraphicKey.h"

#include "mirel/MrlUtil.h"

namespace mirel {

const DvGraphicKey DvGraphicKey::InventoryCellBG{0, "InventoryCellBG"};
const DvGraphicKey DvGraphicKey::CellBGHighlight{1, "CellBGHighlight"};
const DvGraphicKey DvGraphicKey::DropCellBG{2, "DropCellBG"};
const DvGraphicKey DvGraphicKey::DropCellBGHighlight{3, "DropCellBGHighlight"};
const DvGraphicKey DvGraphicKey::ItemIconSheet{4, "ItemIconSheet"};
const DvGraphicKey DvGraphicKey::SpellIconSheet{5, "SpellIconSheet"};
const DvGraphicKey DvGraphicKey::ItemBG{6, "ItemBG"};
const DvGraphicKey DvGraphicKey::ItemSelectedBG{7, "ItemSelectedBG"};
const DvGraphicKey DvGraphicKey::EquipmentCellBG{8, "EquipmentCellBG"};
const DvGraphicKey DvGraphicKey::EqCellBGHighlight{9, "EqCellBGHighlight"};
const DvGraphicKey DvGraphicKey::CellGlow{10, "CellGlow"};
const DvGraphicKey DvGraphicKey::ChestEffectParticle{11, "ChestEffectParticle"};
// Index 12 is left out of the constants because SpellEffectParticle's factory uses it; 17 to 20
// belong to factories too.
const DvGraphicKey DvGraphicKey::InjureEffectParticle{13, "InjureEffectParticle"};
const DvGraphicKey DvGraphicKey::CharCreateSelector{14, "CharCreateSelector"};
const DvGraphicKey DvGraphicKey::targetSprite{15, "targetSprite"};
const DvGraphicKey DvGraphicKey::buttonSprite{16, "buttonSprite"};

DvGraphicKey DvGraphicKey::SpellEffectParticle(int value) {
    return {12, "SpellEffectParticle", {value}};
}
DvGraphicKey DvGraphicKey::xball(double value) {
    return {17, "xball", {value}};
}
DvGraphicKey DvGraphicKey::ItemGlow(const std::string& value) {
    return {18, "ItemGlow", {value}};
}
// All four values become parameters of the key, so the same class and frame at another size is a
// separate picture.
DvGraphicKey DvGraphicKey::FromClass(const std::string& className, int frame, double width, double height) {
    return {19, "FromClass", {className, frame, width, height}};
}
DvGraphicKey DvGraphicKey::OneColor(double width, double height, double colour) {
    return {20, "OneColor", {width, height, colour}};
}

std::string DvGraphicKey::text() const {
    return MrlUtil::enumToString(this);
}

} // namespace mirel
