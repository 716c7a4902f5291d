/*
 * Pins the index and the text of graphic keys. A text is the type name, the value name and then
 * the parameters, joined without separators. One test asks the keys themselves; the other goes
 * through MrlUtil, which can leave the type name out and can turn a list of keys into a list of
 * texts.
 */
#include "mirel/DvGraphicKey.h"
#include "EngineFixture.h"
#include "mirel/MrlUtil.h"

using namespace mirel;

// Adds nothing to the engine set-up; it gives these tests a suite name of their own.
class DvGraphicKeyTest : public EngineTest {};

TEST_F(DvGraphicKeyTest, EveryValueHasItsIndexAndText) {
    // Parameters follow in call order: FromClass with 2, 16 and 16.5 ends in \"21616.5\". Colours
    // are written in decimal, so 0xFF0000 reads 16711680.
    struct Case {
        DvGraphicKey key;
        int index;
        const char* text;
    } cases[] = {
        {DvGraphicKey::InventoryCellBG, 0, "dv.DvGraphicKeyInventoryCellBG"},
        {DvGraphicKey::CellBGHighlight, 1, "dv.DvGraphicKeyCellBGHighlight"},
        {DvGraphicKey::DropCellBG, 2, "dv.DvGraphicKeyDropCellBG"},
        {DvGraphicKey::DropCellBGHighlight, 3, "dv.DvGraphicKeyDropCellBGHighlight"},
        {DvGraphicKey::ItemIconSheet, 4, "dv.DvGraphicKeyItemIconSheet"},
        {DvGraphicKey::SpellIconSheet, 5, "dv.DvGraphicKeySpellIconSheet"},
        {DvGraphicKey::ItemBG, 6, "dv.DvGraphicKeyItemBG"},
        {DvGraphicKey::ItemSelectedBG, 7, "dv.DvGraphicKeyItemSelectedBG"},
        {DvGraphicKey::EquipmentCellBG, 8, "dv.DvGraphicKeyEquipmentCellBG"},
        {DvGraphicKey::EqCellBGHighlight, 9, "dv.DvGraphicKeyEqCellBGHighlight"},
        {DvGraphicKey::CellGlow, 10, "dv.DvGraphicKeyCellGlow"},
        {DvGraphicKey::ChestEffectParticle, 11, "dv.DvGraphicKeyChestEffectParticle"},
        {DvGraphicKey::SpellEffectParticle(3), 12, "dv.DvGraphicKeySpellEffectParticle3"},
        {DvGraphicKey::InjureEffectParticle, 13, "dv.DvGraphicKeyInjureEffectParticle"},
        {DvGraphicKey::CharCreateSelector, 14, "dv.DvGraphicKeyCharCreateSelector"},
        {DvGraphicKey::targetSprite, 15, "dv.DvGraphicKeytargetSprite"},
        {DvGraphicKey::buttonSprite, 16, "dv.DvGraphicKeybuttonSprite"},
        {DvGraphicKey::xball(0.1), 17, "dv.DvGraphicKeyxball0.1"},
        {DvGraphicKey::ItemGlow("ring"), 18, "dv.DvGraphicKeyItemGlowring"},
        {DvGraphicKey::FromClass("dv.SpriteHeart", 2, 16, 16.5), 19,
         "dv.DvGraphicKeyFromClassdv.SpriteHeart21616.5"},
        {DvGraphicKey::OneColor(20, 20, 16711680), 20, "dv.DvGraphicKeyOneColor202016711680"},
    };
    for (const auto& c : cases) {
        // The text is added to the message so that a failure names its row, and the remaining rows
        // are still checked.
        EXPECT_EQ(c.key.enumIndex(), c.index) << c.text;
        EXPECT_EQ(c.key.text(), c.text);
    }
}

TEST_F(DvGraphicKeyTest, WithoutTypeNameTheTextIsTheValueNameAlone) {
    EXPECT_EQ(MrlUtil::enumToString(&DvGraphicKey::CellGlow, false), "CellGlow");
    // A key with parameters is returned by value, so it needs a variable before its address can be
    // passed. Keys without parameters are already objects.
    auto ball = DvGraphicKey::xball(2);
    EXPECT_EQ(MrlUtil::enumToString(&ball, false), "xball2");
    std::vector<const MrlEnum*> values{&DvGraphicKey::ItemBG, &DvGraphicKey::CellGlow};
    // The list form keeps the type name and the order of the keys.
    EXPECT_EQ(MrlUtil::enumToStringArray(&values),
              (std::vector<std::string>{"dv.DvGraphicKeyItemBG", "dv.DvGraphicKeyCellGlow"}));
}
