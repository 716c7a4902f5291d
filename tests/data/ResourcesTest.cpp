#include "data/Resources.h"
#include "data/StatsFile.h"

#include <gtest/gtest.h>

using data::Resources;
using data::StatsFile;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A table is its field lines followed by one row per entry, with quotes around values that
        // contain spaces. ESCAPED holds a backslash and an n as two characters, while RAW holds a
        // real line feed.
        StatsFile::loadFromString("strings.txt", "field string ID\r\nfield string Data\r\n"
                                                 "PLAIN \"plain text\"\r\n"
                                                 "MOBILE_BOTH \"phone wording\"\r\n"
                                                 "BOTH \"desktop wording\"\r\n"
                                                 "ONLY \"desktop only\"\r\n"
                                                 "MOBILE_ONLYPHONE \"phone only\"\r\n"
                                                 "ESCAPED \"one\\ntwo\\\\n\"\r\n"
                                                 "RAW \"one\ntwo\"\r\n"
                                                 "EMPTY \"\"\r\n"
                                                 "\"two words\" \"quoted key\"\r\n");
        StatsFile::loadFromString("descriptions.txt", "field string ID\r\nfield string Data\r\n"
                                                      "PLAIN \"the long text\"\r\n");
    }
};

TEST_F(ResourcesTest, LooksKeysUpWithThePhoneRowFirst) {
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"PLAIN", "plain text"},
        {"BOTH", "phone wording"},
        {"ONLY", "desktop only"},
        {"ONLYPHONE", "phone only"},
        {"MOBILE_ONLYPHONE", "phone only"},
        {"MOBILE_BOTH", "phone wording"},
        {"two words", "quoted key"},
        {"EMPTY", ""},
        {"plain", "???"},
        {"MISSING", "???"},
        {"", "???"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resources::getString(c.key), c.text) << c.key;
}

TEST_F(ResourcesTest, BackslashNBecomesALineFeedAndLineFeedsStay) {
    // The table has two backslashes before the last n. The second one joins the n to form a line
    // feed and the first stays, so a backslash cannot be escaped by doubling it.
    EXPECT_EQ(Resources::getString("ESCAPED"), "one\ntwo\\\n");
    EXPECT_EQ(Resources::getString("RAW"), "one\ntwo");
}

TEST_F(ResourcesTest, TheFlagSelectsTheDescriptionTable) {
    EXPECT_EQ(Resources::getString("PLAIN", true), "the long text");
    // The key exists in the string table only, and there is no fallback from one table to the
    // other.
    EXPECT_EQ(Resources::getString("ONLY", true), "???");
}

TEST_F(ResourcesTest, WithoutTablesEveryKeyIsUnknown) {
    // Drops the tables that SetUp has just loaded.
    Resources::reset();
    EXPECT_EQ(Resources::getString("PLAIN"), "???");
    EXPECT_EQ(Resources::getString("PLAIN", true), "???");
}

} // namespace
