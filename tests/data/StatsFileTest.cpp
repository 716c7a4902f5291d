/*
 * Runs small text tables through StatsFile::loadFromString and checks the columns, rows, lookups
 * and syntax messages that come out. Each test writes its text in place, sends it through the
 * fixture's build and reads the result cell by cell or as a whole column. The tables are all
 * registered under the one name test.txt, so a later build takes the earlier one's place in
 * Resources, while a test can go on using the earlier table through its shared pointer. Rows come
 * back with the last line first, which decides both the expected lists and which of several
 * matching rows a lookup returns.
 */
#include "data/StatsFile.h"
#include "data/Resources.h"

#include <gtest/gtest.h>

#include "data/StatsFileValuePrint.h"

#include <string>
#include <vector>

using data::Resources;
using data::StatsFile;
using data::StatsFileFieldType;
using data::StatsFileValue;

namespace {

// Holds no state and has no teardown. Nothing here clears the registry between tests, so a test
// that looks up test.txt must build its own table first.
class StatsFileTest : public ::testing::Test {
protected:
    // Builds a table and returns it together with everything it traced.
    static std::shared_ptr<StatsFile> build(const std::string& text, std::string* trace = nullptr) {
        ::testing::internal::CaptureStderr();
        // The load has to run between the two capture calls, because syntax messages go to stderr
        // while the text is being read. GoogleTest allows one stderr capture at a time, so a test
        // must not hold its own around build.
        auto file = StatsFile::loadFromString("test.txt", text);
        std::string traced = ::testing::internal::GetCapturedStderr();
        // Without a pointer the captured messages are dropped, so a test that cares about a
        // message, or about there being none, has to pass one.
        if (trace) *trace = traced;
        return file;
    }

    static std::vector<std::string> column(const StatsFile& file, const std::string& name) {
        std::vector<std::string> out;
        for (const auto& entry : file.iterator())
            out.push_back(entry->getField(name).asString());
        return out;
    }
};

// Text without a single column still gives a table that counts as loaded and can be looked up. An
// unknown name gives a null pointer, not an empty table.
TEST_F(StatsFileTest, EmptyTextIsRegisteredLoadedAndEmpty) {
    auto file = build("");
    EXPECT_TRUE(file->m_loaded);
    EXPECT_TRUE(file->m_fieldDescs->empty());
    EXPECT_TRUE(file->iterator().empty());
    EXPECT_EQ(Resources::getStatsFile("test.txt"), file);
    EXPECT_EQ(Resources::getStatsFile("other.txt"), nullptr);
}

// Holding first keeps its object alive, so second cannot reuse its address and the two pointers
// differ only if a new table was really made.
TEST_F(StatsFileTest, RegisteringUnderTheSameNameReplacesTheTable) {
    auto first = build("field string ID\r\nfirst\r\n");
    auto second = build("field string ID\r\nsecond\r\n");
    EXPECT_NE(first, second);
    EXPECT_EQ(Resources::getStatsFile("test.txt"), second);
}

TEST_F(StatsFileTest, OnlyCrLfEndsALine) {
    std::string trace;
    // Without CR LF the whole text is one line. It begins with the word field, so it is taken as a
    // declaration, and splitting it at spaces gives six words instead of three. It is refused, and
    // neither a column nor a row comes of it.
    auto lfOnly = build("field string ID\nfield string Data\nKEY \"value\"\n", &trace);
    EXPECT_TRUE(lfOnly->m_fieldDescs->empty());
    EXPECT_TRUE(lfOnly->iterator().empty());
    EXPECT_EQ(trace,
              "Syntax error in field definition \"field string ID\nfield string Data\nKEY \"value\"\n\" "
              "(more than 3 words).\n");

    // Lone line feeds and carriage returns stay inside the value; the last
    // line needs no CR LF.
    auto mixed = build("field string ID\r\nfield string Data\r\nKEY \"one\ntwo\rthree\"");
    ASSERT_EQ(mixed->iterator().size(), 1u);
    EXPECT_EQ(mixed->iterator().front()->getField("Data"), std::string_view("one\ntwo\rthree"));
}

TEST_F(StatsFileTest, DeclarationsAreCheckedForWordCountAndTypeWord) {
    struct Case {
        std::string line;
        std::string trace;
        size_t columns;
    };
    // A declaration needs exactly three words with single spaces between them. Two words, as in
    // "field int", give the same message as too many. A trailing or doubled space counts as an
    // extra, empty word, so "field int ID " has four. The keyword and the type word match in any
    // case.
    const std::vector<Case> cases = {
        {"field string ID", "", 1},
        {"FIELD INT Level", "", 1},
        {"Field String Name", "", 1},
        {"field int", "Syntax error in field definition \"field int\" (more than 3 words).\n", 0},
        {"field int ID ", "Syntax error in field definition \"field int ID \" (more than 3 words).\n", 0},
        {"field  int ID", "Syntax error in field definition \"field  int ID\" (more than 3 words).\n", 0},
        {"field int Level Extra",
         "Syntax error in field definition \"field int Level Extra\" (more than 3 words).\n", 0},
        {"field float Weight", "Syntax error in field definition (unknown type \"float\".\n", 0},
        {"field Real Weight", "Syntax error in field definition (unknown type \"Real\".\n", 0},
    };
    for (const Case& c : cases) {
        std::string trace;
        auto file = build(c.line + "\r\n", &trace);
        EXPECT_EQ(trace, c.trace) << c.line;
        EXPECT_EQ(file->m_fieldDescs->size(), c.columns) << c.line;
        // A refused declaration is not read as a data row instead.
        EXPECT_TRUE(file->iterator().empty()) << c.line;
    }
    auto file = build("FIELD INT Level\r\nfield String Name\r\n");
    ASSERT_EQ(file->m_fieldDescs->size(), 2u);
    EXPECT_EQ((*file->m_fieldDescs)[0].m_type, StatsFileFieldType::FIELD_INT);
    // Only the first two words ignore case; the column name is kept as written.
    EXPECT_EQ((*file->m_fieldDescs)[0].m_name, "Level");
    EXPECT_EQ((*file->m_fieldDescs)[1].m_type, StatsFileFieldType::FIELD_STRING);
    EXPECT_EQ(data::name(StatsFileFieldType::FIELD_STRING), "FIELD_STRING");
    EXPECT_EQ(data::index(StatsFileFieldType::FIELD_STRING), 1);
}

TEST_F(StatsFileTest, CommentsAndShortLinesAreSkipped) {
    // Two columns: a line of up to two characters is too short to be a row.
    auto file = build("field string A\r\nfield string B\r\n"
                      "; a comment\r\n"
                      ";\r\n"
                      "\r\n"
                      "ab\r\n"
                      "abc\r\n"
                      " ;x y\r\n");
    // The semicolon marks a comment only as the very first character. In " ;x y" a space comes
    // before it, so the line is a row whose first word is ";x". The three characters of "abc" are
    // just over the limit of two, and its missing second word reads as empty text.
    EXPECT_EQ(column(*file, "A"), (std::vector<std::string>{";x", "abc"}));
    EXPECT_EQ(column(*file, "B"), (std::vector<std::string>{"y", ""}));
}

// The limit grows with the columns declared so far: with 16 columns the line of 16 characters is
// skipped and the line of 17 becomes a row, though it holds a single word.
TEST_F(StatsFileTest, ShortLineLimitCountsDeclaredColumns) {
    std::string text;
    for (int i = 0; i < 16; ++i)
        text += "field string C" + std::to_string(i) + "\r\n";
    text += std::string(16, 'x') + "\r\n" + std::string(17, 'y') + "\r\n";
    auto file = build(text);
    ASSERT_EQ(file->iterator().size(), 1u);
    EXPECT_EQ(file->iterator().front()->getField("C0"), std::string_view(std::string(17, 'y')));
}

TEST_F(StatsFileTest, LinesWithoutValuesGiveDefaults) {
    auto spaces = build("field string Name\r\nfield int Count\r\n     \r\n");
    // Five spaces are longer than the limit of two, so the line is a row with no words. Its cells
    // hold the defaults of their types, which is not the same as having no value.
    ASSERT_EQ(spaces->iterator().size(), 1u);
    auto row = spaces->iterator().front();
    EXPECT_EQ(row->getField("Name"), std::string_view(""));
    EXPECT_EQ(row->getField("Count"), 0);

    // A row read before any column exists has no values at all.
    auto early = build("orphan row\r\nfield string Name\r\n");
    ASSERT_EQ(early->iterator().size(), 1u);
    EXPECT_TRUE(early->iterator().front()->m_fields.empty());
    EXPECT_TRUE(early->iterator().front()->getField("Name").isNull());
}

TEST_F(StatsFileTest, ColumnDeclaredAfterRowsIsVisibleButEmptyInThem) {
    auto file = build("field string ID\r\n"
                      "EARLY\r\n"
                      "field int Level\r\n"
                      "LATE 0\r\n"
                      "LATER 3\r\n");
    ASSERT_EQ(file->iterator().size(), 3u);
    auto early = file->getEntry("ID", "EARLY");
    ASSERT_NE(early, nullptr);
    // The early row sees the column list of the whole table, but holds values only for the columns
    // known when its line was read. Index 1 is therefore a known column without a value.
    EXPECT_EQ(early->m_fieldDescs->size(), 2u);
    EXPECT_TRUE(early->getField("Level").isNull());
    EXPECT_TRUE(early->getFieldByIndex(1).isNull());
    // The early row has no value there, so it never matches, not even 0.
    EXPECT_EQ(file->getEntry("Level", 0)->getField("ID"), std::string_view("LATE"));
    EXPECT_EQ(file->getEntry("Level", 3)->getField("ID"), std::string_view("LATER"));
}

// A lookup by name takes the first column whose name matches exactly, case included. The second
// "Name" can be reached by index only, and "name" is a column of its own.
TEST_F(StatsFileTest, DuplicateColumnNamesReadTheFirst) {
    auto file =
        build("field string Name\r\nfield string Name\r\nfield string name\r\nfirst second third\r\n");
    auto row = file->iterator().front();
    EXPECT_EQ(row->getField("Name"), std::string_view("first"));
    EXPECT_EQ(row->getField("name"), std::string_view("third"));
    EXPECT_EQ(row->getFieldByIndex(1), std::string_view("second"));
    EXPECT_TRUE(row->getField("NAME").isNull());
    EXPECT_EQ(file->getEntry("NAME", "first"), nullptr);
}

TEST_F(StatsFileTest, ValuesReadAsTheirColumnType) {
    struct Case {
        std::string row;
        StatsFileValue key;
        // An empty StatsFileValue here means that the cell must have no value, which differs from
        // a stored 0.
        StatsFileValue number;
        StatsFileValue text;
    };
    // An integer cell takes an optional sign and the leading digits, so 12ab gives 12. A word that
    // starts with no number gives no value, a missing word gives 0, and a number out of range
    // stops at the nearest int limit. Only spaces separate words, so a tab stays inside the key.
    // An opening quote joins words up to the closing quote or the end of the line, and runs of
    // spaces inside shrink to one.
    const std::vector<Case> cases = {
        {"K 5 word", std::string("K"), 5, std::string("word")},
        {"K -3 x", std::string("K"), -3, std::string("x")},
        {"K +7 x", std::string("K"), 7, std::string("x")},
        {"K 12ab x", std::string("K"), 12, std::string("x")},
        {"K abc x", std::string("K"), {}, std::string("x")},
        {"K - x", std::string("K"), {}, std::string("x")},
        {"K \"5\" x", std::string("K"), {}, std::string("x")},
        {"K 99999999999 x", std::string("K"), 2147483647, std::string("x")},
        {"K -99999999999 x", std::string("K"), -2147483647 - 1, std::string("x")},
        {"K   5    spaced   out", std::string("K"), 5, std::string("spaced")},
        {"K\t5 x", std::string("K\t5"), {}, std::string("")},
        {"\"A B\" 1 \"two  spaces  inside\"", std::string("A B"), 1, std::string("two spaces inside")},
        {"K 1 \"\" surplus", std::string("K"), 1, std::string("")},
        {"K 1 \"one\" surplus values", std::string("K"), 1, std::string("one")},
        {"K 1 say\"what\"", std::string("K"), 1, std::string("say\"what\"")},
        {"K 1 \"a\"b", std::string("K"), 1, std::string("a\"")},
        {"K 1 \" leading", std::string("K"), 1, std::string(" leading")},
        {"K 1 \"open quote runs on", std::string("K"), 1, std::string("open quote runs on")},
        {"K 1 \"", std::string("K"), 1, std::string("")},
        {"KEY 1", std::string("KEY"), 1, std::string("")},
        {"KEYS", std::string("KEYS"), 0, std::string("")},
    };
    for (const Case& c : cases) {
        auto file = build("field string Key\r\nfield int Number\r\nfield string Text\r\n" + c.row + "\r\n");
        ASSERT_EQ(file->iterator().size(), 1u) << c.row;
        auto row = file->iterator().front();
        // The row has one value per declared column whatever the line holds: missing words are
        // filled with defaults and surplus words are dropped.
        EXPECT_EQ(row->m_fields.size(), 3u) << c.row;
        EXPECT_EQ(row->getField("Key"), c.key) << c.row;
        EXPECT_EQ(row->getField("Number"), c.number) << c.row;
        EXPECT_EQ(row->getField("Text"), c.text) << c.row;
    }
}

TEST_F(StatsFileTest, RowsAreMetFromTheLastLineToTheFirst) {
    auto file = build("field string ID\r\nfield int Value\r\nA 1\r\nB 2\r\nA 3\r\nC 2\r\n");
    EXPECT_EQ(column(*file, "ID"), (std::vector<std::string>{"C", "A", "B", "A"}));
    // A lookup returns the first match in iterator order, so the later line wins: A gives 3 rather
    // than 1, and the value 2 gives C rather than B.
    EXPECT_EQ(file->getEntry("ID", "A")->getField("Value"), 3);
    EXPECT_EQ(file->getEntry("Value", 2)->getField("ID"), std::string_view("C"));
    EXPECT_EQ(file->getEntry("ID", "a"), nullptr);
    EXPECT_EQ(file->getEntry("Value", 4), nullptr);
    // Texts never equal integers, nor integers texts.
    EXPECT_EQ(file->getEntry("Value", "1"), nullptr);
    EXPECT_EQ(file->getEntry("Missing", "A"), nullptr);
}

} // namespace
