/*
 * Loads the embedded tables before each test and checks their content: row counts, unique keys,
 * sample rows, rows chosen by level, displayed texts, and the references between tables. The
 * fixture captures what the load prints, finds tables by file name and picks rows by level. Tests
 * that read a row directly see the table's own data, while those that go through
 * Resources::getString see the text after the phone wording has been preferred. The last test
 * gathers keys from literals and from the tables themselves and requires a text for each of them.
 */
#include "data/Resources.h"
#include "data/StatsFileEmbed.h"

#include <gtest/gtest.h>

#include "data/StatsFileValuePrint.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

using data::Resources;
using data::StatsFile;
using data::StatsFileEntry;

namespace {

// Gives each test freshly loaded tables, the load's printed output, and two lookup helpers.
class EmbeddedTablesTest : public ::testing::Test {
protected:
    // Every test starts without tables (StaticsReset.cpp).
    void SetUp() override {
        ::testing::internal::CaptureStderr();
        data::StatsFileEmbed::loadEmbeddedFiles();
        trace = ::testing::internal::GetCapturedStderr();
    }

    // A table that is not registered is reported as a failure, but null is still returned and the
    // test goes on. Callers that use the result at once rely on the table being there.
    static std::shared_ptr<StatsFile> table(const std::string& name) {
        auto file = Resources::getStatsFile(name);
        EXPECT_NE(file, nullptr) << name;
        return file;
    }

    // The row of a class or spell with the greatest Level not above the level.
    static std::shared_ptr<StatsFileEntry> byLevel(const std::string& tableName, const std::string& id,
                                                   int level) {
        // Looks at every row instead of stopping at the first match, so the rows may stand in any
        // order. Of two rows with the same level the first is kept, because the comparison is
        // strict. For FIGHTER at level 10 the row of level 9 wins; with no row low enough the
        // result is null.
        std::shared_ptr<StatsFileEntry> best;
        for (const auto& row : table(tableName)->iterator()) {
            int rowLevel = row->getField("Level").asInt();
            if (row->getField("ID") == id && rowLevel <= level &&
                (!best || rowLevel > best->getField("Level").asInt()))
                best = row;
        }
        return best;
    }

    // Written anew by each SetUp, so it holds the output of the latest load only.
    static std::string trace;
};

std::string EmbeddedTablesTest::trace;

TEST_F(EmbeddedTablesTest, AllNineAreRegisteredWithTheirRowsAndNoSyntaxMessage) {
    // An empty capture means the load printed nothing to standard error.
    EXPECT_EQ(trace, "");
    const std::map<std::string, size_t> rows = {
        {"classes.txt", 3},     {"classStats.txt", 27}, {"descriptions.txt", 68},
        {"items.txt", 28},      {"mobs.txt", 29},       {"potions.txt", 5},
        {"spellDamage.txt", 9}, {"spells.txt", 18},     {"strings.txt", 209},
    };
    // The loop below finds a table that is absent; only this size comparison finds one too many.
    EXPECT_EQ(Resources::statsFiles.size(), rows.size());
    for (const auto& [name, count] : rows) {
        auto file = table(name);
        // Ends the test here, since the next checks go through the pointer.
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(file->m_loaded) << name;
        EXPECT_EQ(file->iterator().size(), count) << name;
    }
}

TEST_F(EmbeddedTablesTest, EveryLookedUpKeyColumnIsUnique) {
    // classStats.txt and spellDamage.txt are left out because an ID repeats there, once for each
    // level. Mobs are identified by their Sprite column, not by an ID.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"classes.txt", "ID"},  {"items.txt", "ID"},   {"potions.txt", "ID"},      {"spells.txt", "ID"},
        {"mobs.txt", "Sprite"}, {"strings.txt", "ID"}, {"descriptions.txt", "ID"},
    };
    for (const auto& [name, columnName] : keys) {
        std::set<std::string> seen;
        for (const auto& row : table(name)->iterator()) {
            // insert reports false in its second member when the value was already in the set,
            // which marks a repeated key.
            EXPECT_TRUE(seen.insert(row->getField(columnName).asString()).second)
                << name << " repeats " << row->getField(columnName).asString();
        }
    }
}

TEST_F(EmbeddedTablesTest, RowsReadWithEveryColumnInPlace) {
    auto wizard = table("classes.txt")->getEntry("ID", "WIZARD");
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->getField("Portrait"), 2);
    EXPECT_EQ(wizard->getField("EntryBG"), std::string_view("SpriteWizardEntry"));
    EXPECT_EQ(wizard->getField("SpiritPref"), 300);
    EXPECT_EQ(wizard->getField("Item5"), std::string_view("PURPLE_POTION"));
    // A kit column with nothing in it reads as empty text, which the starting kit check further
    // down skips.
    EXPECT_EQ(wizard->getField("Item6"), std::string_view(""));

    auto green = table("potions.txt")->getEntry("ID", "GREEN_POTION");
    EXPECT_EQ(green->getField("Effect"), std::string_view("damage multiplier"));
    // EffectVal is compared as text, even for a number, because the same column holds the word
    // "full" for the red potion.
    EXPECT_EQ(green->getField("EffectVal"), std::string_view("2"));
    auto red = table("potions.txt")->getEntry("ID", "RED_POTION");
    EXPECT_EQ(red->getField("Buff"), std::string_view(""));
    // With no buff named, the numeric column still reads as 0.
    EXPECT_EQ(red->getField("BuffVal"), 0);
    EXPECT_EQ(red->getField("Effect"), std::string_view("heal"));
    EXPECT_EQ(red->getField("EffectVal"), std::string_view("full"));

    auto heal = table("spells.txt")->getEntry("ID", "HEAL");
    EXPECT_EQ(heal->getField("Stat"), std::string_view("xp"));
    // A negative value shows that the minus sign survives the parsing.
    EXPECT_EQ(heal->getField("Buff1Val"), -3);
    EXPECT_EQ(heal->getField("Effect"), std::string_view("heal"));
    auto shadow = table("spells.txt")->getEntry("ID", "SHADOW_WALK");
    // An empty column in the middle of a row must keep its place; if it were skipped, "invisible"
    // would land in the wrong column.
    EXPECT_EQ(shadow->getField("Buff1"), std::string_view(""));
    EXPECT_EQ(shadow->getField("Effect"), std::string_view("invisible"));
    EXPECT_EQ(table("spells.txt")->getEntry("ID", "MAGIC_MIRROR")->getField("Target"), 2);

    // The ID is BROAD_SWORD, while the name shown to the player is "Twin Bladed Katana", as the
    // display text test checks.
    auto katana = table("items.txt")->getEntry("ID", "BROAD_SWORD");
    EXPECT_EQ(katana->getField("Slot"), std::string_view("WEAPON"));
    EXPECT_EQ(katana->getField("DamageMax"), 12);
    EXPECT_EQ(katana->getField("Buff1Val"), -2);
    EXPECT_EQ(katana->getField("Buff2"), std::string_view("speed"));
    EXPECT_EQ(table("items.txt")->getEntry("ID", "RUNE_SWORD")->getField("Weight"), 50);

    auto minotaur = table("mobs.txt")->getEntry("Sprite", "minotaur_axe");
    EXPECT_EQ(minotaur->getField("Class"), std::string_view("Minotaur"));
    EXPECT_EQ(minotaur->getField("XP"), 950);
    EXPECT_EQ(minotaur->getField("Spell1"), std::string_view("BERSERK"));
    EXPECT_EQ(minotaur->getField("Spell2"), std::string_view(""));
    EXPECT_EQ(table("mobs.txt")->getEntry("Sprite", "succubus_scepter")->getField("Spell2"),
              std::string_view("SHADOW_WALK"));
}

// Asks for levels with and without a row of their own, and checks both which row answers and its
// health.
TEST_F(EmbeddedTablesTest, ClassStatisticsTakeTheGreatestLevelNotAbove) {
    struct Case {
        const char* id;
        int level;
        int rowLevel;
        int hp;
    };
    // FIGHTER at 10 and at 40 both fall back to the row of level 9 with 44 health, while THIEF at
    // 2 has a row of its own.
    const Case cases[] = {
        {"FIGHTER", 1, 1, 12}, {"FIGHTER", 9, 9, 44}, {"FIGHTER", 10, 9, 44}, {"FIGHTER", 40, 9, 44},
        {"WIZARD", 1, 1, 8},   {"WIZARD", 5, 5, 16},  {"THIEF", 2, 2, 9},     {"THIEF", 9, 9, 30},
    };
    for (const Case& c : cases) {
        auto row = byLevel("classStats.txt", c.id, c.level);
        ASSERT_NE(row, nullptr) << c.id << " " << c.level;
        EXPECT_EQ(row->getField("Level"), c.rowLevel) << c.id << " " << c.level;
        EXPECT_EQ(row->getField("HP"), c.hp) << c.id << " " << c.level;
    }
    // The lowest FIGHTER row is above level 0, so nothing qualifies and the result is null.
    EXPECT_EQ(byLevel("classStats.txt", "FIGHTER", 0), nullptr);
    // Level gains change nothing past level 9 but health.
    auto nine = byLevel("classStats.txt", "THIEF", 9);
    // Compares the whole set of fields, Level and HP included, so the query for level 10 must give
    // the same content as the one for level 9.
    EXPECT_EQ(byLevel("classStats.txt", "THIEF", 10)->m_fields, nine->m_fields);
    // Statistics but HP stay the same at every level of a class.
    for (const char* id : {"FIGHTER", "WIZARD", "THIEF"}) {
        // The row of level 1 is the yardstick for the levels after it. HP is not in the list of
        // columns because it grows: FIGHTER goes from 12 at level 1 to 44 at level 9.
        auto first = byLevel("classStats.txt", id, 1);
        for (int level = 2; level <= 9; ++level) {
            auto row = byLevel("classStats.txt", id, level);
            for (const char* stat : {"Attack", "Defense", "Speed", "Spirit", "Vitality"})
                EXPECT_EQ(row->getField(stat), first->getField(stat)) << id << level << stat;
        }
    }
    auto fighter = byLevel("classStats.txt", "FIGHTER", 1);
    EXPECT_EQ(fighter->getField("Attack"), 5);
    EXPECT_EQ(fighter->getField("Vitality"), 4);
}

TEST_F(EmbeddedTablesTest, SpellDamageTakesTheGreatestLevelNotAbove) {
    struct Case {
        int level;
        int min;
        int max;
    };
    // Unlike the class statistics, this table answers for level 0 as well. Levels 8 and 9 give the
    // same 5 to 14.
    const Case cases[] = {{0, 1, 3}, {1, 1, 4}, {3, 2, 6}, {8, 5, 14}, {9, 5, 14}};
    for (const Case& c : cases) {
        auto row = byLevel("spellDamage.txt", "FIREBALL", c.level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getField("DamageMin"), c.min) << c.level;
        EXPECT_EQ(row->getField("DamageMax"), c.max) << c.level;
    }
    // FREEZE has no damage row up to level 5, so a caller has to expect null for a spell.
    EXPECT_EQ(byLevel("spellDamage.txt", "FREEZE", 5), nullptr);
}

TEST_F(EmbeddedTablesTest, DisplayTextsOfTheTables) {
    // The flag picks the table: false reads strings.txt, true reads descriptions.txt.
    struct Case {
        const char* key;
        bool descriptions;
        const char* text;
    };
    const Case cases[] = {
        {"YELLOW_POTION", false, "Espresso Elixir"},
        {"NOTIFY_DOWNSTAIRS", false, "Tap to go downstairs"},
        {"INVENTORY_HINT", false,
         "Tap an item twice to see its attributes and effects. Tap an item and then another cell to move "
         "it."},
        {"FIGHTER", false, "Fighter"},
        {"BANDIT_CAPTAIN", false, "Captain"},
        {"ELEMENTAL_SORCERY", false, "Sorcery Elemental"},
        {"BROAD_SWORD", false, "Twin Bladed Katana"},
        {"attack", false, "attack"},
        {"damage multiplier", false, "damage multiplier"},
        {"Attack", false, "???"},
        {"invisible", false, "???"},
        {"STAT_LIFE", false, "Life"},
        {"UI_TIMES", false, "x"},
        {"POPUP_0", false, "[hotkey 0]"},
        {"NOTIFY_GET_EQUAL2", false, " is just as good as this."},
        {"NOTIFY_GET_STASHSPELL2", false, " spell in my bag."},
        {"MENU_UPGRADE1", false, "Upgrade to version "},
        {"MENU_SAVEQUIT", false, "Save & Quit"},
        {"CHEST", false, "Chest"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resources::getString(c.key, c.descriptions), c.text) << c.key;

    // getString tries the key with MOBILE_ in front first, so WIZARD and MOBILE_WIZARD end at the
    // same row. The next check reads the two rows directly and shows that their own texts differ.
    EXPECT_EQ(Resources::getString("WIZARD", true), Resources::getString("MOBILE_WIZARD", true));
    EXPECT_NE(table("descriptions.txt")->getEntry("ID", "WIZARD")->getField("Data"),
              table("descriptions.txt")->getEntry("ID", "MOBILE_WIZARD")->getField("Data"));
    // The plain row keeps its own wording, although getString answers "Espresso Elixir" for the
    // same key.
    EXPECT_EQ(table("strings.txt")->getEntry("ID", "YELLOW_POTION")->getField("Data"),
              std::string_view("Coca-leaf Cocktail"));
    // The same key names the class in one table and describes it in the other, so the flag must
    // not be ignored.
    EXPECT_NE(Resources::getString("FIGHTER", true), "Fighter");
}

TEST_F(EmbeddedTablesTest, LongTextsHaveTheirParagraphs) {
    // Counts the blank-line separators and adds one, so "a\n\nb" gives 2 and a text without a
    // separator, even an empty one, gives 1.
    auto paragraphs = [](const std::string& text) {
        size_t n = 1;
        // Going on two characters later keeps three line feeds in a row from counting as two
        // separators.
        for (size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at + 2))
            ++n;
        return n;
    };
    const std::map<std::string, size_t> expected = {
        {"RavovidaIntro", 3},
        {"RavovidaDefeated", 3},
        {"FIGHTER", 2},
        {"WIZARD", 2},
        {"MOBILE_WIZARD", 2},
        {"THIEF", 2},
        {"SpriteKnightEntry", 2},
        {"SpriteWizardEntry", 2},
        {"SpriteThiefEntry", 2},
        {"BERSERK", 2},
        {"SHADOW_WALK", 2},
        {"HEAL", 2},
        {"FIREBALL", 1},
        {"RED_POTION", 1},
        {"DAGGER", 1},
    };
    for (const auto& [key, count] : expected) {
        // Reads the row directly because getString would answer WIZARD with the text of
        // MOBILE_WIZARD, and the row of WIZARD would never be measured.
        auto row = table("descriptions.txt")->getEntry("ID", key);
        ASSERT_NE(row, nullptr) << key;
        EXPECT_EQ(paragraphs(row->getField("Data").asString()), count) << key;
    }
    // The spells that do not charge with spirit say what charges them.
    EXPECT_NE(Resources::getString("BERSERK", true).find("Attack"), std::string::npos);
    EXPECT_NE(Resources::getString("SHADOW_WALK", true).find("Speed"), std::string::npos);
    EXPECT_NE(Resources::getString("HEAL", true).find("experience"), std::string::npos);
    for (const char* key : {"ATTACK", "DEFENSE", "SPEED", "SPIRIT", "VITALITY"}) {
        std::string text = Resources::getString(key, true);
        // Exactly one line feed means that each attribute's text fills two lines.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << key;
    }
    for (const char* key : {"ATTRIBUTES", "HEALTH"})
        EXPECT_EQ(Resources::getString(key, true).find('\n'), std::string::npos) << key;
}

// Every key the game's code asks for, written in its code or built from the
// tables, has a row.
TEST_F(EmbeddedTablesTest, EveryKeyTheGameLooksUpResolves) {
    // Keys that need a row in strings.txt. The literal ones come first; the loops below add those
    // built from digits, statistic names and table rows.
    std::vector<std::string> keys = {
        "LOG_YOU_HIT",
        "LOG_HIT_YOU",
        "LOG_YOU_KILL",
        "LOG_KILLS_YOU",
        "LOG_YOU_MISS",
        "LOG_MISS_YOU",
        "LOG_EFFECT",
        "LOG_XP1",
        "LOG_XP2",
        "LOG_EXPIRED_TIMER",
        "MENU_NEW_GAME",
        "MENU_RESUME_GAME",
        "MENU_CREDITS",
        "MENU_SAVEQUIT",
        "MENU_QUIT",
        "MENU_MUSIC",
        "MENU_SOUND",
        "MENU_VERSION",
        "MENU_UPGRADE1",
        "MENU_UPGRADE2",
        "MENU_CREATECHARACTER",
        "MENU_START",
        "MENU_MAIN_MENU",
        "MENU_GAME_OVER",
        "MENU_FULLSCREEN",
        "MENU_WINDOWED",
        "MENU_MENU",
        "MENU_HELP",
        "MENU_CREDITLINE",
        "NOTIFY_INV_FULL",
        "NOTIFY_STAIRS",
        "NOTIFY_LATE_STAIRS",
        "NOTIFY_EXPLORE",
        "NOTIFY_LATE_EXPLORE",
        "NOTIFY_DOWNSTAIRS",
        "NOTIFY_PICK_SPACE1",
        "NOTIFY_PICK_SPACE2",
        "NOTIFY_PICK_TARGET1",
        "NOTIFY_PICK_TARGET2",
        "NOTIFY_GET_FIRST",
        "NOTIFY_GET_DUPLICATE",
        "NOTIFY_GET_EQUAL1",
        "NOTIFY_GET_EQUAL2",
        "NOTIFY_GET_SELLOLD1",
        "NOTIFY_GET_SELLOLD2",
        "NOTIFY_GET_SELLNEW1",
        "NOTIFY_GET_SELLNEW2",
        "NOTIFY_GET_STASHOLD1",
        "NOTIFY_GET_STASHOLD2",
        "NOTIFY_GET_REDUNDANT",
        "NOTIFY_GET_STASHNEW1",
        "NOTIFY_GET_STASHNEW2",
        "NOTIFY_GET_STASHSPELL1",
        "NOTIFY_GET_STASHSPELL2",
        "POPUP_C",
        "POPUP_I",
        "POPUP_M",
        "POPUP_ESC",
        "POPUP_F1",
        "POPUP_RECOVERED",
        "POPUP_EXPIRED",
        "POPUP_MIRROR",
        "POPUP_MIRROR_EXPIRED",
        "POPUP_INVIS_EXPIRED",
        "POPUP_EFFECT_EXPIRED",
        "POPUP_INVIS_BREAK1",
        "POPUP_INVIS_BREAK2",
        "POPUP_INVIS_BROKEN",
        "POPUP_CHARM_BREAK",
        "POPUP_FEAR_BREAK",
        "POPUP_BACKSTAB",
        "POPUP_BUMP1",
        "POPUP_BUMP2",
        "POPUP_BUMPED",
        "POPUP_INVIS",
        "POPUP_HEALED",
        "POPUP_CHARGED",
        "POPUP_CHARM",
        "POPUP_FEAR",
        "POPUP_SLEEP",
        "POPUP_POLYMORPH",
        "POPUP_COIN",
        "POPUP_COINS",
        "STAT_HEALTH",
        "STAT_ATTACK",
        "STAT_DEFENSE",
        "STAT_SPEED",
        "STAT_SPIRIT",
        "STAT_VITALITY",
        "PREFIX_SUPERB",
        "PREFIX_WONDROUS",
        "PREFIX_MAGICAL",
        "UI_LEVEL",
        "UI_TIMES",
        "UI_FLOOR",
        "UI_MAP",
        "UI_INV",
        "UI_CHAR",
        "UI_DAMAGE",
        "UI_DESTROY",
        "INVENTORY_HINT",
        "MOBILE_INVENTORY_HINT",
        "damage",
        // Effect names that have a floating text or a log line of their own.
        "damage multiplier",
        "charm",
        "fear",
        "sleep",
        "heal",
        "charge",
    };
    // Adds POPUP_0 to POPUP_9.
    for (int digit = 0; digit <= 9; ++digit)
        keys.push_back("POPUP_" + std::to_string(digit));
    // Each statistic needs two texts, one under its lower-case name and one under its upper-case
    // name with a prefix: "life" adds both "life" and "STAT_LIFE".
    for (const char* stat : {"attack", "defense", "life", "speed", "spirit"}) {
        std::string upper = stat;
        // toupper is undefined for negative values other than EOF, so the character passes through
        // unsigned char first.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        keys.push_back(stat);
        keys.push_back("STAT_" + upper);
    }
    // Keys that need a row in descriptions.txt, kept apart because they are looked up with the
    // flag set.
    std::vector<std::string> described = {"RavovidaIntro", "RavovidaDefeated"};
    for (const char* name : {"classes.txt", "items.txt", "potions.txt", "spells.txt"}) {
        // An ID from these tables goes into both lists, so a new class, item, potion or spell
        // needs a name as well as a description.
        for (const auto& row : table(name)->iterator()) {
            keys.push_back(row->getField("ID").asString());
            described.push_back(row->getField("ID").asString());
        }
    }
    for (const auto& row : table("classes.txt")->iterator()) {
        described.push_back(row->getField("EntryBG").asString());
        // Kit columns are numbered from 1 to 6. An entry may be an item, a potion or a spell, so
        // it counts as found when one of the three tables has it.
        for (int i = 1; i <= 6; ++i) {
            std::string id = row->getField("Item" + std::to_string(i)).asString();
            if (id.empty()) continue;
            bool found = false;
            for (const char* name : {"items.txt", "potions.txt", "spells.txt"})
                found = found || table(name)->getEntry("ID", id) != nullptr;
            EXPECT_TRUE(found) << "starting kit " << id;
        }
    }
    for (const auto& row : table("mobs.txt")->iterator()) {
        // A mob's name is looked up through NameID, not through the Sprite column that identifies
        // its row.
        keys.push_back(row->getField("NameID").asString());
        for (const char* column : {"Spell1", "Spell2"}) {
            std::string spell = row->getField(column).asString();
            // Either spell column may be empty, but a spell that is named must exist.
            if (!spell.empty()) {
                EXPECT_NE(table("spells.txt")->getEntry("ID", spell), nullptr) << spell;
            }
        }
    }
    // A damage row whose spell does not exist could never be reached through the spell table.
    for (const auto& row : table("spellDamage.txt")->iterator())
        EXPECT_NE(table("spells.txt")->getEntry("ID", row->getField("ID").asString()), nullptr);
    for (const std::string& key : keys)
        EXPECT_NE(Resources::getString(key), "???") << key;
    for (const std::string& key : described)
        EXPECT_NE(Resources::getString(key, true), "???") << key;
}

} // namespace
