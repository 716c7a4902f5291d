/*
 * Checks the sprite pictures against the tables that pick frames out of them. The first two tests
 * take the frame names in cell order from the embedded manifest, compare them with what
 * getSpriteIndex returns and look at the pixels to tell drawn cells from empty ones. The last test
 * goes the other way, from the sprite names in the data tables to the frames they select. Sheets
 * and tables leave static state behind, so the tile test and the table test reset it around their
 * work.
 */
#include "assets/pictures/EmbeddedPicture.h"
#include "assets/sheets/SpriteItems.h"
#include "assets/sheets/SpriteMonsters.h"
#include "assets/sheets/SpritePlayer.h"
#include "assets/sheets/SpriteSpells.h"
#include "data/Resources.h"
#include "data/StatsFile.h"
#include "data/StatsFileEmbed.h"
#include "dv/SpriteDecorations.h"
#include "dv/SpriteTiles.h"

#include "assets/pictures/PictureCheck.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace dv;

// The tile map draws tile number n with the n-th 16 x 16 cell of the picture,
// eleven to a row; the manifest holds the baker's order.
TEST(ArtSheetsTest, TilePictureHoldsTileNumberNInItsNthCell) {
    platform::BitmapPtr bmp = SpriteTiles::imageClass().make();
    ASSERT_TRUE(bmp);
    // Eleven columns by four rows make 44 cells, the number of names expected from the manifest
    // below.
    EXPECT_EQ(bmp->width(), 11 * 16);
    EXPECT_EQ(bmp->height(), 4 * 16);
    test_art::Manifest manifest(EmbeddedPicture::manifest());
    const test_art::Manifest::Entry* e = manifest.find("SpriteTiles");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->start, 1);
    // Static state of an earlier sheet is dropped before one is built here. Making a tile sheet
    // also fills the tile lists in data::Resources, hence the second reset at the end.
    SpriteTiles::resetStatics();
    SpriteTiles tiles;
    ASSERT_EQ(e->names.size(), 44u);
    for (size_t cell = 0; cell < e->names.size(); ++cell) {
        // Tile numbers start at 1 while cells start at 0, so cell 8 holds number 9.
        EXPECT_EQ(tiles.getSpriteIndex(e->names[cell]), int(cell) + 1) << e->names[cell];
        EXPECT_FALSE(test_art::frameEmpty(*bmp, int(cell), 16, 16)) << e->names[cell];
    }
    struct Case {
        const char* name;
        int number;
    };
    // Fixed numbers catch a change of order that shifts the manifest and the sheet's table
    // together, which the loop above would accept.
    for (const Case& c : {Case{"red_wall4", 9},
                          {"red_floor0", 3},
                          {"red_door_close", 10},
                          {"red_down", 2},
                          {"green_door_open", 44}})
        EXPECT_EQ(e->names[c.number - 1], c.name);
    SpriteTiles::resetStatics();
    data::Resources::reset();
}

TEST(ArtSheetsTest, DecorationPictureIsTwentyOneCellsWideInNameOrder) {
    platform::BitmapPtr bmp = SpriteDecorations::imageClass().make();
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width(), 21 * 16);
    EXPECT_EQ(bmp->height(), 2 * 16);
    SpriteDecorations deco;
    test_art::Manifest manifest(EmbeddedPicture::manifest());
    const test_art::Manifest::Entry* e = manifest.find("SpriteDecorations");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->names.size(), 42u);
    for (size_t i = 0; i < e->names.size(); ++i) {
        // Unlike tile numbers, decoration numbers start at 0 and equal the cell.
        EXPECT_EQ(deco.getSpriteIndex(e->names[i]), int(i)) << e->names[i];
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. Names with the prefix must have an empty cell, and the others must be drawn.
        bool blank = e->names[i].rfind("blank", 0) == 0;
        EXPECT_EQ(test_art::frameEmpty(*bmp, int(i), 16, 16), blank) << e->names[i];
    }
    struct Case {
        const char* name;
        int number;
    };
    // The blanks, 16 to 20, fill up the first row of 21 cells, so that floor_pile at 21 opens the
    // second row.
    for (const Case& c : {Case{"pic0", 0},
                          {"wall_green_blood2", 15},
                          {"blank0", 16},
                          {"blank4", 20},
                          {"floor_pile", 21},
                          {"baricade2", 37},
                          {"carpet0", 38},
                          {"carpet3", 41}})
        EXPECT_EQ(deco.getSpriteIndex(c.name), c.number) << c.name;
    // The lists and the blanks share out the picture: 16 wall frames, 5 blanks, 17 floor frames
    // from 21 to 37 and 4 carpets from 38 to 41, together 42.
    EXPECT_EQ(SpriteDecorations::wall.size(), 16u);
    EXPECT_EQ(SpriteDecorations::floor.size(), 17u);
    EXPECT_EQ(SpriteDecorations::carpet.size(), 4u);
}

namespace {

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can have, so each character
    // goes through unsigned char.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The frame a name selects shows something; a missing name would fall back
// to frame 0, so it must also be in the table.
void expectDrawn(const mirel::MrlSpriteSheet& sheet, const mirel::MrlImageClass& ic,
                 const std::string& name) {
    // Kept across calls, so a picture is made once for the many names looked up in it.
    static std::map<std::string, platform::BitmapPtr> pictures;
    platform::BitmapPtr& bmp = pictures[ic.name];
    if (!bmp) bmp = ic.make();
    ASSERT_TRUE(bmp);
    // A failed ASSERT returns from this helper only; the caller's loop goes on and reports the
    // other bad names too.
    ASSERT_TRUE(sheet.spriteIndex.count(name)) << name << " is not in " << ic.name;
    EXPECT_FALSE(test_art::frameEmpty(*bmp, sheet.getSpriteIndex(name), 16, 16)) << name << " in " << ic.name;
}

} // namespace

// Every sprite name of the data tables, as the game looks it up, names a
// frame that is drawn.
TEST(ArtSheetsTest, EverySpriteNameOfTheTablesShowsAFrame) {
    data::Resources::reset();
    data::StatsFileEmbed::loadEmbeddedFiles();
    SpriteItems items;
    SpriteSpells spells;
    SpriteMonsters monsters;
    SpritePlayer player;
    struct Table {
        const char* file;
        const mirel::MrlSpriteSheet& sheet;
        const mirel::MrlImageClass& ic;
    };
    const Table tables[] = {
        {"items.txt", items, SpriteItems::imageClass()},
        {"potions.txt", items, SpriteItems::imageClass()},
        {"spells.txt", spells, SpriteSpells::imageClass()},
        {"mobs.txt", monsters, SpriteMonsters::imageClass()},
    };
    int seen = 0;
    for (const Table& t : tables) {
        auto file = data::Resources::getStatsFile(t.file);
        ASSERT_TRUE(file) << t.file;
        for (const auto& row : file->iterator()) {
            // Items lower-case their sprite names before the lookup.
            expectDrawn(t.sheet, t.ic, lower(row->getField("Sprite").asString()));
            ++seen;
        }
    }
    // An empty table would pass the loop without a single check, so the total of 80 rows is
    // required as well.
    EXPECT_EQ(seen, 28 + 5 + 18 + 29);
    auto classes = data::Resources::getStatsFile("classes.txt");
    ASSERT_TRUE(classes);
    for (const auto& row : classes->iterator()) {
        std::string base = row->getField("Sprite").asString();
        expectDrawn(player, SpritePlayer::imageClass(), base);
        // A class needs six frames: the bare figure and one for each of these weapons. Their names
        // are looked up as written, without lower-casing.
        for (const char* weapon : {"_dagger", "_short_sword", "_long_sword", "_staff", "_axe"})
            expectDrawn(player, SpritePlayer::imageClass(), base + weapon);
    }
    expectDrawn(items, SpriteItems::imageClass(), lower("CHEST"));
    data::Resources::reset();
}
