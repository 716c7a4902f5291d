#pragma once

#include "mirel/MrlEnum.h"

#include <string>
#include <vector>

namespace mirel {

// The game's generated pictures, filed in the bitmap cache under their key
// texts. The enumeration keeps the game's package name "dv" in its texts
// because the cache's key texts carry it. Plain values exist once each; a
// value with parameters is made by its factory at each use and told apart
// only by its text.
class DvGraphicKey : public MrlEnum {
public:
    static const DvGraphicKey InventoryCellBG;
    static const DvGraphicKey CellBGHighlight;
    static const DvGraphicKey DropCellBG;
    static const DvGraphicKey DropCellBGHighlight;
    static const DvGraphicKey ItemIconSheet;
    static const DvGraphicKey SpellIconSheet;
    static const DvGraphicKey ItemBG;
    static const DvGraphicKey ItemSelectedBG;
    static const DvGraphicKey EquipmentCellBG;
    static const DvGraphicKey EqCellBGHighlight;
    static const DvGraphicKey CellGlow;
    static const DvGraphicKey ChestEffectParticle;
    static DvGraphicKey SpellEffectParticle(int value);
    static const DvGraphicKey InjureEffectParticle;
    static const DvGraphicKey CharCreateSelector;
    static const DvGraphicKey targetSprite;
    static const DvGraphicKey buttonSprite;
    static DvGraphicKey xball(double value);
    static DvGraphicKey ItemGlow(const std::string& value);
    static DvGraphicKey FromClass(const std::string& className, int frame, double width, double height);
    static DvGraphicKey OneColor(double width, double height, double colour);

    std::string enumTypeName() const override { return "dv.DvGraphicKey"; }
    const std::string& enumName() const override { return _name; }
    int enumIndex() const override { return _index; }
    const std::vector<MrlEnumParam>& enumParams() const override { return _params; }

    // The cache's key text: "dv.DvGraphicKey", the name, the parameters.
    std::string text() const;

private:
    DvGraphicKey(int index, std::string name, std::vector<MrlEnumParam> params = {})
        : _index(index), _name(std::move(name)), _params(std::move(params)) {}
    int _index;
    std::string _name;
    std::vector<MrlEnumParam> _params;
};

} // namespace mirel
