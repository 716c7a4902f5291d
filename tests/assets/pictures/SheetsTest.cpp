/*
 * Checks the sprite sheets against the name tables in their classes and against the baker's
 * manifest. A frame is found by its position in the table, so the table, the manifest and the
 * picture must agree on order, frame size and row length; a name moved in one of them alone would
 * show the wrong frame. One static table of cases drives the layout and pixel tests, and the
 * remaining tests pin frame numbers, icons, plain picture sizes and separate bitmaps per load.
 */
#include "assets/pictures/EmbeddedPicture.h"
#include "assets/pictures/MobileUiBeltHorizontal.h"
#include "assets/pictures/MobileUiInventoryBox.h"
#include "assets/pictures/SpriteButtonBg.h"
#include "assets/pictures/SpriteCoin.h"
#include "assets/pictures/SpriteHeart.h"
#include "assets/pictures/SpriteInfo.h"
#include "assets/pictures/SpriteItemSlot3.h"
#include "assets/pictures/SpriteLogo.h"
#include "assets/pictures/SpriteStartButton.h"
#include "assets/sheets/MobileUiBeltVertical.h"
#include "assets/sheets/SpriteCursor.h"
#include "assets/sheets/SpriteEquipmentIcons.h"
#include "assets/sheets/SpriteIcons.h"
#include "assets/sheets/SpriteItems.h"
#include "assets/sheets/SpriteMonsters.h"
#include "assets/sheets/SpritePlayer.h"
#include "assets/sheets/SpritePortrait.h"
#include "assets/sheets/SpritePortraitPaper.h"
#include "assets/sheets/SpriteSoundToggle.h"
#include "assets/sheets/SpriteSpells.h"

#include "assets/pictures/PictureCheck.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dv;
using test_art::Manifest;

namespace {

// Holds functions instead of their results, so no image class or name table is requested until a
// test calls them.
struct SheetCase {
    const char* cls;
    const mirel::MrlImageClass& (*imageClass)();
    const std::vector<std::vector<std::string>>& (*names)();
    int frameW, frameH;
    // Names in all rows of the table together, blank frames included.
    int count;
};

const SheetCase sheetCases[] = {
    {"SpritePlayer", &SpritePlayer::imageClass, &SpritePlayer::names, 16, 16, 30},
    {"SpriteMonsters", &SpriteMonsters::imageClass, &SpriteMonsters::names, 16, 16, 32},
    {"SpriteItems", &SpriteItems::imageClass, &SpriteItems::names, 16, 16, 34},
    {"SpriteSpells", &SpriteSpells::imageClass, &SpriteSpells::names, 16, 16, 19},
    {"SpritePortrait", &SpritePortrait::imageClass, &SpritePortrait::names, 64, 64, 3},
    {"SpritePortraitPaper", &SpritePortraitPaper::imageClass, &SpritePortraitPaper::names, 100, 100, 3},
    {"SpriteEquipmentIcons", &SpriteEquipmentIcons::imageClass, &SpriteEquipmentIcons::names, 16, 16, 8},
    {"SpriteIcons", &SpriteIcons::imageClass, &SpriteIcons::names, 32, 32, 4},
    {"SpriteSoundToggle", &SpriteSoundToggle::imageClass, &SpriteSoundToggle::names, 48, 48, 2},
    {"MobileUiBeltVertical", &MobileUiBeltVertical::imageClass, &MobileUiBeltVertical::names, 71, 320, 2},
    {"SpriteCursor", &SpriteCursor::imageClass, &SpriteCursor::names, 32, 32, 2},
};

// Joins the rows in reading order, so an index into the result is the frame number that frameEmpty
// expects.
std::vector<std::string> flatten(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows)
        out.insert(out.end(), r.begin(), r.end());
    return out;
}

} // namespace

// The picture holds the frames at the size the code cuts them, as many as the
// name table has, in the table's order, and keeps the table's rows as its rows.
TEST(SheetsTest, PicturesMatchTheirNameTables) {
    Manifest manifest(EmbeddedPicture::manifest());
    for (const SheetCase& c : sheetCases) {
        SCOPED_TRACE(c.cls);
        const mirel::MrlImageClass& ic = c.imageClass();
        EXPECT_EQ(ic.name, std::string("dv.") + c.cls);
        platform::BitmapPtr bmp = ic.make();
        ASSERT_TRUE(bmp);
        std::vector<std::string> names = flatten(c.names());
        EXPECT_EQ(int(names.size()), c.count);
        // The first row sets the number of columns, so the table and its first row must not be
        // empty: front() needs a row, and the division below needs a name in it.
        size_t firstRow = c.names().front().size();
        EXPECT_EQ(bmp->width(), int(firstRow) * c.frameW);
        // Rounds up, so a last row that is only partly filled still counts. Ten names with four in
        // the first row give (10 + 3) / 4 = 3 rows.
        int rows = (c.count + int(firstRow) - 1) / int(firstRow);
        EXPECT_EQ(bmp->height(), rows * c.frameH);

        const Manifest::Entry* e = manifest.find(c.cls);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->frameW, c.frameW);
        EXPECT_EQ(e->frameH, c.frameH);
        // Compares the order as well as the names; two swapped entries fail although the count and
        // the picture's size still match.
        EXPECT_EQ(e->names, names) << "the baked frame order differs from the class's name table";
    }
}

TEST(SheetsTest, EveryNamedFrameHasPixels) {
    for (const SheetCase& c : sheetCases) {
        SCOPED_TRACE(c.cls);
        platform::BitmapPtr bmp = c.imageClass().make();
        ASSERT_TRUE(bmp);
        std::vector<std::string> names = flatten(c.names());
        for (size_t i = 0; i < names.size(); ++i) {
            // The check works both ways: "blank_icon" must have no visible pixel, and a frame with
            // another name must have at least one.
            bool blank = names[i] == "blank_icon";
            EXPECT_EQ(test_art::frameEmpty(*bmp, int(i), c.frameW, c.frameH), blank) << names[i];
        }
    }
}

TEST(SheetsTest, NamesGiveTheirFrameNumbers) {
    SpriteItems items;
    SpriteSpells spells;
    SpritePlayer player;
    SpriteMonsters monsters;
    SpritePortraitPaper paper;
    SpriteEquipmentIcons equipment;
    SpriteSoundToggle toggle;
    struct Case {
        // Refers to the sheet objects declared above, which therefore have to outlive the cases.
        const mirel::MrlSpriteSheet& sheet;
        const char* name;
        int frame;
    };
    // Lookup is case sensitive and an unknown name gives 0, not an error: "chest" is 4 but "CHEST"
    // is 0. A result of 0 can thus mean the first frame or a misspelt name, so the entries with
    // other numbers are the stronger checks.
    const Case cases[] = {
        {items, "red_potion", 18},
        {items, "rune_sword", 33},
        {items, "amulet", 0},
        {items, "chest", 4},
        {items, "helm", 19},
        {items, "CHEST", 0},
        {spells, "heal", 18},
        {spells, "freeze", 0},
        {spells, "pass_wall", 15},
        {player, "fighter_axe", 26},
        {player, "fighter", 1},
        {player, "thief_long_sword", 8},
        {player, "cloaked_thief_axe", 29},
        {monsters, "elemental_blue", 31},
        {monsters, "kobold_spear", 0},
        {monsters, "bandit_knives", 11},
        {paper, "thief", 0},
        {paper, "fighter", 1},
        {paper, "wizard", 2},
        {paper, "FIGHTER", 0},
        {equipment, "shoes", 4},
        {equipment, "weapon", 7},
        {equipment, "destroy", 3},
        {toggle, "on", 0},
        {toggle, "off", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sheet.getSpriteIndex(c.name), c.frame) << c.name;
    EXPECT_EQ(SpriteItems::potions, (std::vector<std::string>{"purple_potion", "green_potion", "blue_potion",
                                                              "yellow_potion", "red_potion"}));
    // As an unknown name gives 0, the bound also proves that every potion is present in the
    // sheet's table.
    for (const std::string& p : SpriteItems::potions)
        EXPECT_GE(items.getSpriteIndex(p), 14);
}

TEST(SheetsTest, IconOfTheTrashCellIsFrameThreeAtDoubleSize) {
    SpriteEquipmentIcons equipment;
    // Size 16 times scale 2 gives the 32 pixel frame checked below, while the frame number stays
    // the one that "destroy" has in the sheet.
    mirel::MrlSpritePtr icon = equipment.getIcon("destroy", 16, 2);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->frameWidth, 32);
    EXPECT_EQ(icon->frameHeight, 32);
    EXPECT_EQ(icon->getFrame(), 3);
    SpritePortrait portrait;
    EXPECT_EQ(portrait.getIcon("wizard", 64, 1)->getFrame(), 2);
}

// The switch shows frame 1 while it is on: frame 0 carries the red cross of
// a silenced speaker, frame 1 none.
TEST(SheetsTest, SoundSwitchShowsThePlayingSpeakerInFrameOne) {
    platform::BitmapPtr bmp = SpriteSoundToggle::imageClass().make();
    ASSERT_TRUE(bmp);
    // Counts the clearly red pixels of one frame. The frames lie side by side, so frame 1 starts
    // at x = 48.
    auto redPixels = [&](int frame) {
        int n = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                uint32_t p = bmp->getPixel32(frame * 48 + x, y);
                int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                // Needs strong red with weak green and blue: 0xFFC02020 has r = 192 and g = b = 32
                // and counts, whereas white fails on green. Mostly transparent pixels are left
                // out.
                if ((p >> 24) > 128 && r > 150 && g < 90 && b < 90) ++n;
            }
        return n;
    };
    // A minimum rather than an exact count, so the cross may be redrawn without changing the test.
    EXPECT_GT(redPixels(0), 20);
    EXPECT_EQ(redPixels(1), 0);
}

TEST(SheetsTest, PlainPicturesHaveTheSizesTheCodeRelieson) {
    struct Case {
        const mirel::MrlImageClass& (*imageClass)();
        int w, h; // 0: any
    };
    const Case cases[] = {
        {&SpriteLogo::imageClass, 345, 0},
        {&SpriteHeart::imageClass, 18, 18},
        {&SpriteCoin::imageClass, 18, 18},
        {&SpriteInfo::imageClass, 64, 64},
        {&SpriteItemSlot3::imageClass, 64, 64},
        {&SpriteStartButton::imageClass, 90, 26},
        {&SpriteButtonBg::imageClass, 90, 26},
        {&MobileUiBeltHorizontal::imageClass, 340, 37},
        {&MobileUiInventoryBox::imageClass, 155, 202},
    };
    for (const Case& c : cases) {
        platform::BitmapPtr bmp = c.imageClass().make();
        SCOPED_TRACE(c.imageClass().name);
        ASSERT_TRUE(bmp);
        EXPECT_EQ(bmp->width(), c.w);
        // Only the logo leaves its height open; its width of 345 is still checked.
        if (c.h) {
            EXPECT_EQ(bmp->height(), c.h);
        }
        // Passing the full size makes the picture one frame, so a single pixel that is not fully
        // transparent is enough.
        EXPECT_FALSE(test_art::frameEmpty(*bmp, 0, bmp->width(), bmp->height()));
    }
}

// Every load hands out pixels of its own: drawing into one copy changes no other.
TEST(SheetsTest, EachMakeGivesAFreshBitmap) {
    const mirel::MrlImageClass& ic = SpriteItemSlot3::imageClass();
    platform::BitmapPtr a = ic.make(), b = ic.make();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    uint32_t before = b->getPixel32(32, 32);
    // Fills a completely, including 32,32, so a bitmap shared with b would change the value read
    // before.
    a->fillRect({0, 0, 64, 64}, 0xFFFF00FF);
    EXPECT_EQ(b->getPixel32(32, 32), before);
    SpriteHeart heart;
    // The sprite must have its bitmap straight after construction, without a separate load call.
    ASSERT_TRUE(heart.bitmap);
    EXPECT_EQ(heart.bitmap->width(), 18);
}
