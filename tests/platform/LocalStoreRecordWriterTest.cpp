#include "platform/LocalStoreRecordWriter.h"
#include "platform/LocalStoreRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using platform::LocalStoreRecord;
using platform::LocalStoreRecordWriter;

namespace {

constexpr int32_t Least = std::numeric_limits<int32_t>::min();
constexpr int32_t Most = std::numeric_limits<int32_t>::max();

// Texts at every edge of the JSON writer: bytes written as they are, bytes
// escaped, UTF-8 kept, and bytes that are no UTF-8 replaced.
const std::vector<std::string> Texts = {
    "",
    "Chest",
    "damage multiplier ~!#$%&'()*+,-./:;<=>?@[]^_`{|}",
    "Thief \"Quick\"",
    "back\\slash",
    "\n\t\r\b\f",
    std::string("nul \0 inside", 12),
    "\x01\x1f",
    "\x7f",
    "caf\xc3\xa9",
    "\xf0\x9f\x97\x9d key",
    "\xff",
    "cut \xc3",
    "a\xffz",
    "\xc0\xaf overlong",
    "\xed\xa0\x80 surrogate",
};

// The key of the i-th text, "t100" on. Built by appending: GCC 12's -O3 takes
// a literal joined to a temporary string for an overlapping copy (-Wrestrict).
std::string textKey(size_t i) {
    std::string key = "t";
    key += std::to_string(100 + i);
    return key;
}

// Every length of digits, both signs, and the ends of the range.
std::vector<int32_t> someInts() {
    std::vector<int32_t> ints = {0,  1,   9,   10,   99,   100,  999,   1000,  1023, 1024,     -1,
                                 -9, -10, -99, -100, -128, -129, -1000, Least, Most, Least + 1};
    for (int32_t step = 1; step < Most / 7; step *= 7)
        ints.insert(ints.end(), {step, -step, step + 1});
    return ints;
}

} // namespace

// The writer's text is the record's own, for every kind it writes.
TEST(LocalStoreRecordWriter, WritesTheTextTheRecordWrites) {
    // Long enough to cross the writer's buffer many times over.
    std::vector<int32_t> longInts;
    for (int i = 0; i < 5000; ++i)
        longInts.push_back(i % 11 == 0 ? Least : (i % 3 == 0 ? -i : i * 977));
    std::vector<std::string> manyTexts;
    for (int i = 0; i < 300; ++i)
        manyTexts.push_back(Texts[static_cast<size_t>(i) % Texts.size()] + std::to_string(i));

    struct Case {
        const char* what;
        std::function<void(LocalStoreRecord&)> set;
        std::function<void(LocalStoreRecordWriter&)> write;
    };
    const std::vector<int32_t> ints = someInts();
    const Case cases[] = {
        {"an empty record", [](LocalStoreRecord&) {}, [](LocalStoreRecordWriter&) {}},
        {"integers",
         [](LocalStoreRecord& r) {
             r.setInt("a", std::numeric_limits<int64_t>::min());
             r.setInt("b", 0);
             r.setInt("c", std::numeric_limits<int64_t>::max());
         },
         [](LocalStoreRecordWriter& w) {
             w.addInt("a", std::numeric_limits<int64_t>::min());
             w.addInt("b", 0);
             w.addInt("c", std::numeric_limits<int64_t>::max());
         }},
        {"texts one by one",
         [](LocalStoreRecord& r) {
             for (size_t i = 0; i < Texts.size(); ++i)
                 r.setText(textKey(i), Texts[i]);
         },
         [](LocalStoreRecordWriter& w) {
             for (size_t i = 0; i < Texts.size(); ++i)
                 w.addText(textKey(i), Texts[i]);
         }},
        {"arrays, empty and full",
         [&](LocalStoreRecord& r) {
             r.setInts("a", {});
             r.setTexts("b", {});
             r.setInts("c", ints);
             r.setInts("d", longInts);
             r.setTexts("e", Texts);
             r.setTexts("f", manyTexts);
         },
         [&](LocalStoreRecordWriter& w) {
             w.addInts("a", {});
             w.addTexts("b", {});
             w.addInts("c", ints);
             w.addInts("d", longInts);
             w.addTexts("e", Texts);
             w.addTexts("f", manyTexts);
         }},
        // Keys go in byte order: capitals before small letters, UTF-8 after
        // both; keys are texts like any other.
        {"keys that need care",
         [](LocalStoreRecord& r) {
             r.setInt("", 1);
             r.setInt("B", 2);
             r.setInt("a", 3);
             r.setInt("a\"b", 4);
             r.setInt("ab", 5);
             r.setInt("\xc3\xa9", 6);
         },
         [](LocalStoreRecordWriter& w) {
             w.addInt("", 1);
             w.addInt("B", 2);
             w.addInt("a", 3);
             w.addInt("a\"b", 4);
             w.addInt("ab", 5);
             w.addInt("\xc3\xa9", 6);
         }},
    };
    for (const Case& c : cases) {
        LocalStoreRecord record;
        c.set(record);
        LocalStoreRecordWriter writer;
        c.write(writer);
        EXPECT_EQ(writer.take(), record.toJson()) << c.what;
    }
}

TEST(LocalStoreRecordWriter, KeysOutOfTheRecordsOrderAreRefused) {
    for (const auto& [first, second] : std::vector<std::pair<std::string, std::string>>{
             {"b", "a"}, {"a", "a"}, {"a", "B"}, {"\xc3\xa9", "z"}, {"ab", "a"}}) {
        LocalStoreRecordWriter writer;
        writer.addInt(first, 1);
        EXPECT_THROW(writer.addInt(second, 2), std::logic_error) << first << " then " << second;
    }
    // A taken record starts the order again.
    LocalStoreRecordWriter writer;
    writer.addInts("b", {1});
    EXPECT_EQ(writer.take(), "{\"b\":[1]}");
    writer.addInts("a", {2});
    EXPECT_EQ(writer.take(), "{\"a\":[2]}");
}
