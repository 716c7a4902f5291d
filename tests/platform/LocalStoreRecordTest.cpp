/*
 * Checks that LocalStoreRecord keeps typed values under string keys, writes them as JSON and reads
 * them back unchanged. Getters return an optional that is empty when the key is missing or holds
 * another kind, so the tests tell an absent value from a stored false, 0 or empty text. Broken or
 * unusual input is fed in as JSON text, since the setters could not produce most of it.
 */
#include "platform/LocalStoreRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::LocalStoreRecord;

namespace {

// For JSON that must be valid. A refusal is reported as a failure with the text, and an empty
// record is returned so that the calling test can go on without dereferencing nothing.
LocalStoreRecord parse(const char* json) {
    auto r = LocalStoreRecord::fromJson(json);
    EXPECT_TRUE(r.has_value()) << json;
    return r.value_or(LocalStoreRecord{});
}

} // namespace

// The values are picked for what a round trip could lose: false, 0 and "" must come back as
// present, the name needs its quote, newline and backslash escaped, the integers reach both ends
// of int32_t, and the last string is a two-byte UTF-8 character.
TEST(LocalStoreRecord, EveryKindSurvivesTheJsonRoundTrip) {
    LocalStoreRecord inner;
    inner.setBool("flag", true);
    LocalStoreRecord r;
    r.setBool("mute", false);
    r.setNumber("volume", 0.5);
    r.setInt("version", 0);
    r.setText("name", "Grey \"rat\"\n\\");
    r.setRecord("sound", inner);
    r.setInts("ints", {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()});
    r.setTexts("strings", {"", "a", "\xc3\xa9"});

    auto back = LocalStoreRecord::fromJson(r.toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
    EXPECT_EQ(back->getBool("mute"), false);
    EXPECT_EQ(back->getNumber("volume"), 0.5);
    EXPECT_EQ(back->getInt("version"), 0);
    EXPECT_EQ(back->getText("name"), "Grey \"rat\"\n\\");
    EXPECT_EQ(back->getRecord("sound")->getBool("flag"), true);
    EXPECT_EQ(back->getInts("ints")->size(), 4u);
    EXPECT_EQ(back->getTexts("strings")->at(2), "\xc3\xa9");
}

TEST(LocalStoreRecord, ReadsOfTheWrongKindAreAbsent) {
    // One key per kind, plus a null, which reads as absent. The number 1.5 is not an integer, and
    // the empty object under "r" does not pass for an empty list.
    LocalStoreRecord r = parse(R"({"b":true,"n":1.5,"i":7,"t":"x","r":{},"a":[1,2],"s":["x"],"z":null})");
    // Each getter accepts only its own keys.
    EXPECT_EQ(r.getBool("n"), std::nullopt);
    EXPECT_EQ(r.getBool("z"), std::nullopt);
    EXPECT_EQ(r.getNumber("t"), std::nullopt);
    EXPECT_EQ(r.getNumber("b"), std::nullopt);
    EXPECT_EQ(r.getInt("n"), std::nullopt);
    EXPECT_EQ(r.getInt("t"), std::nullopt);
    EXPECT_EQ(r.getText("i"), std::nullopt);
    EXPECT_EQ(r.getRecord("a"), std::nullopt);
    EXPECT_EQ(r.getInts("s"), std::nullopt);
    EXPECT_EQ(r.getTexts("a"), std::nullopt);
    EXPECT_EQ(r.getInts("r"), std::nullopt);
    EXPECT_EQ(r.getText("missing"), std::nullopt);
    // Whole reals count as integers; integers read as numbers.
    EXPECT_EQ(parse(R"({"i":3.0})").getInt("i"), 3);
    EXPECT_EQ(r.getNumber("i"), 7.0);
}

// A single unfit element makes the whole array absent; nothing is skipped or converted. An empty
// array has no element to object to, so it reads as both kinds.
TEST(LocalStoreRecord, ArraysAreCheckedElementByElement) {
    struct Case {
        const char* json;
        bool ints;
        bool texts;
    };
    // 2147483648 and -2147483649 lie one step outside int32_t on either side. 18446744073709551615
    // is the largest unsigned 64-bit value and would turn into -1 if it were simply narrowed, and
    // 1e300 is a whole real far out of range.
    const Case cases[] = {
        {R"({"a":[]})", true, true},
        {R"({"a":[1,2,3]})", true, false},
        {R"({"a":[1,"2"]})", false, false},
        {R"({"a":[1,2.5]})", false, false},
        {R"({"a":[2147483648]})", false, false},
        {R"({"a":[-2147483649]})", false, false},
        {R"({"a":[18446744073709551615]})", false, false},
        {R"({"a":[1e300]})", false, false},
        {R"({"a":[[1]]})", false, false},
        {R"({"a":["x",null]})", false, false},
        {R"({"a":["x","y"]})", false, true},
    };
    for (const Case& c : cases) {
        LocalStoreRecord r = parse(c.json);
        EXPECT_EQ(r.getInts("a").has_value(), c.ints) << c.json;
        EXPECT_EQ(r.getTexts("a").has_value(), c.texts) << c.json;
    }
}

// Valid JSON is not enough: the top level must be an object, and text left over after it, as in
// the last case, makes the parse fail.
TEST(LocalStoreRecord, OnlyJsonObjectsAreRecords) {
    for (const char* text : {"", "[]", "1", "\"x\"", "null", "{", "{\"a\":}", "{\"a\":1} x"})
        EXPECT_FALSE(LocalStoreRecord::fromJson(text)) << text;
    EXPECT_TRUE(LocalStoreRecord::fromJson("{}"));
}

TEST(LocalStoreRecord, UnstorableValuesNeverBreakTheRecord) {
    LocalStoreRecord r;
    r.setNumber("x", 1);
    // JSON has no NaN, so setting it drops the key, including the 1 stored just before, instead of
    // leaving the old value in place.
    r.setNumber("x", std::nan(""));
    EXPECT_FALSE(r.has("x"));
    // These bytes are not valid UTF-8. The record must still serialise to JSON that parses, with
    // text under the key; what that text becomes is left open.
    r.setText("bad", "\xff\xfe");
    auto back = LocalStoreRecord::fromJson(r.toJson());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->getText("bad"));
}

TEST(LocalStoreRecord, KeysCanBeListedRemovedAndCleared) {
    LocalStoreRecord r;
    EXPECT_TRUE(r.empty());
    r.setInt("a", 1);
    r.setInt("b", 2);
    // The keys were added in alphabetical order, so this check holds for a sorted list as well as
    // for one in insertion order.
    EXPECT_EQ(r.keys(), (std::vector<std::string>{"a", "b"}));
    r.remove("a");
    EXPECT_FALSE(r.has("a"));
    r.clear();
    EXPECT_TRUE(r.empty());
}
