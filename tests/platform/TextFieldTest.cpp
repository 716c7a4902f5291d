/*
 * Checks font lookup and the layout side of a text field without drawing anything. Fonts are
 * registered by name before each test; fields then measure lines, wrap, align, hold a bold run and
 * accept typed characters. Most tests change one property and read the metrics again, relying on
 * the layout following each change. Expected values come from the field's own measurements where
 * they depend on the font, so few font sizes are fixed here.
 */
#include "platform/TextField.h"

#include "platform/FontLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

using platform::FontLibrary;
using platform::TextAlign;
using platform::TextField;
using platform::TextFormat;

namespace {

// The program's three fonts under the names the game gives them.
void registerFonts() {
    // Assertions of this kind return from this function only, which is enough because SetUp does
    // nothing after the call.
    ASSERT_TRUE(FontLibrary::registerFont("FontDungeon", "Blankenburg.ttf"));
    ASSERT_TRUE(FontLibrary::registerFont("FontAnonymousPro", "AnonymousPro.ttf"));
    ASSERT_TRUE(FontLibrary::registerFont("FontAnonymousProB", "AnonymousPro-Bold.ttf"));
}

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override { registerFonts(); }

    static TextFormat fmt(const std::string& font = "FontAnonymousPro", double size = 12,
                          TextAlign align = TextAlign::LEFT) {
        TextFormat f;
        f.font = font;
        f.size = size;
        f.color = 0xFFFFFF;
        f.align = align;
        return f;
    }
};

TEST_F(TextFieldTest, FontsComeFromTheProgramsFolderOnly) {
    std::string dir = FontLibrary::fontsDirectory();
    // The expected paths below are built on this folder, so an empty one would make them
    // meaningless.
    ASSERT_FALSE(dir.empty());
    auto file = [&](const char* name) { return (std::filesystem::path(dir) / name).string(); };
    struct Case {
        const char* name;
        bool bold;
        std::string file;
    };
    // A bold request for FontAnonymousPro moves to the bold file, while FontDungeon has no bold
    // file and keeps its only one.
    const Case cases[] = {
        {"FontAnonymousPro", false, file("AnonymousPro.ttf")},
        {"FontAnonymousProB", false, file("AnonymousPro-Bold.ttf")},
        {"FontAnonymousPro", true, file("AnonymousPro-Bold.ttf")},
        {"FontDungeon", false, file("Blankenburg.ttf")},
        {"FontDungeon", true, file("Blankenburg.ttf")},
        // The families the files report answer too.
        {"Anonymous Pro", false, file("AnonymousPro.ttf")},
        {"Blankenburg_UNZ1A", false, file("Blankenburg.ttf")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontLibrary::resolveFile(c.name, c.bold), c.file) << c.name << (c.bold ? " bold" : "");

    // Names of system fonts still land on one of the program's files.
    for (const char* name : {"DejaVu Sans", "sans-serif", "monospace", ""}) {
        std::string f = FontLibrary::resolveFile(name);
        EXPECT_EQ(std::filesystem::path(f).parent_path().string(), dir) << name << " -> " << f;
    }
}

TEST_F(TextFieldTest, FacesReportTheirFamilies) {
    auto regular = FontLibrary::face("FontAnonymousPro");
    auto bold = FontLibrary::face("FontAnonymousProB");
    auto display = FontLibrary::face("FontDungeon");
    ASSERT_TRUE(regular && bold && display);
    EXPECT_EQ(regular->family, "Anonymous Pro");
    // Both Anonymous Pro files report the same family, so the weight is what tells them apart.
    EXPECT_EQ(regular->weight, 400);
    EXPECT_EQ(bold->family, "Anonymous Pro");
    EXPECT_EQ(bold->weight, 700);
    EXPECT_EQ(display->family, "Blankenburg_UNZ1A");
    // face() gives null for an unknown name, unlike resolveFile(), which falls back to one of the
    // program's files.
    EXPECT_FALSE(FontLibrary::face("NoSuchFont"));
}

TEST_F(TextFieldTest, RegisteringIsIdempotentAndChecksTheFile) {
    // SetUp has already registered this pair; repeating it succeeds, but the same name with
    // another file is refused.
    EXPECT_TRUE(FontLibrary::registerFont("FontAnonymousPro", "AnonymousPro.ttf"));
    EXPECT_FALSE(FontLibrary::registerFont("FontAnonymousPro", "Blankenburg.ttf"));
    EXPECT_FALSE(FontLibrary::registerFont("Missing", "NoSuchFile.ttf"));
    EXPECT_FALSE(FontLibrary::registerFont("NotAFont", "LICENSE-Blankenburg.txt"));
    // A refused registration must not leave the name behind.
    EXPECT_FALSE(FontLibrary::face("Missing"));
}

// Work started ahead runs on a thread of its own while the caller goes on;
// the caller's first use of the library waits for it and finds its fonts.
TEST_F(TextFieldTest, UseWaitsForTheWorkStartedAhead) {
    // The pause makes it likely that face() is called while the work is still under way. A lookup
    // that did not wait would then find no FontAhead and return null.
    FontLibrary::prepareAhead([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        FontLibrary::registerFont("FontAhead", "AnonymousPro.ttf");
        FontLibrary::warmUp("FontAhead");
    });
    auto face = FontLibrary::face("FontAhead");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->family, FontLibrary::face("FontAnonymousPro")->family);
}

TEST_F(TextFieldTest, OneLineMetrics) {
    TextField tf(200, 100);
    tf.setFormat(fmt("FontAnonymousPro", 16));
    tf.setText("a");
    double one = tf.lineMetrics(0).width;
    ASSERT_GT(one, 0);
    tf.setText("abcdefghij");
    ASSERT_EQ(tf.numLines(), 1);
    auto m = tf.lineMetrics(0);
    // A monospaced face: ten characters are ten advances.
    EXPECT_DOUBLE_EQ(m.width, 10 * one);
    EXPECT_GT(m.ascent, 0);
    EXPECT_GT(m.descent, 0);
    EXPECT_DOUBLE_EQ(m.height, m.ascent + m.descent + m.leading);
    EXPECT_GE(m.height, 16);
    EXPECT_LE(m.height, 16 * 1.5);
    EXPECT_DOUBLE_EQ(tf.textWidth(), m.width);
    EXPECT_DOUBLE_EQ(tf.textHeight(), m.height);
    // Lines that do not exist measure nothing.
    EXPECT_EQ(tf.lineMetrics(1).height, 0);
    EXPECT_EQ(tf.lineMetrics(-1).width, 0);

    // Larger pixel sizes give wider lines; size is in pixels.
    TextField big(400, 100);
    big.setFormat(fmt("FontAnonymousPro", 32));
    big.setText("abcdefghij");
    // The margin is one pixel for each of the ten characters, as advances need not scale exactly
    // with size.
    EXPECT_NEAR(big.lineMetrics(0).width, 2 * m.width, 10);
}

TEST_F(TextFieldTest, EmptyTextHasOneEmptyLine) {
    TextField tf(100, 100);
    tf.setFormat(fmt());
    tf.setText("");
    EXPECT_EQ(tf.numLines(), 1);
    EXPECT_EQ(tf.textWidth(), 0);
    // The empty line still has the height of its font, so an empty field does not collapse to
    // nothing.
    EXPECT_GT(tf.textHeight(), 0);
    EXPECT_EQ(tf.length(), 0);
}

TEST_F(TextFieldTest, AlignmentPlacesEachLineInsideTheGutter) {
    const double w = 100;
    // The room left between the two gutters: 100 - 4 = 96.
    const double inner = w - 2 * TextField::GUTTER;
    struct Case {
        TextAlign align;
        const char* text;
    };
    const Case cases[] = {{TextAlign::LEFT, "Menu"},
                          {TextAlign::CENTER, "Menu"},
                          {TextAlign::RIGHT, "Menu"},
                          {TextAlign::CENTER, "Resume Game"}};
    for (const Case& c : cases) {
        TextField tf(w, 40);
        tf.setFormat(fmt("FontDungeon", 12, c.align));
        tf.setText(c.text);
        auto m = tf.lineMetrics(0);
        double expected = c.align == TextAlign::LEFT     ? 0
                          : c.align == TextAlign::CENTER ? std::floor((inner - m.width) / 2)
                                                         : inner - m.width;
        EXPECT_EQ(m.x, expected) << c.text << " " << int(c.align);
    }
}

TEST_F(TextFieldTest, WordWrapBreaksAtTheWidth) {
    const std::string text = "The dungeon below the fortress is deep and dark, and few come back.";
    TextField tf(120, 400);
    tf.setFormat(fmt("FontAnonymousPro", 15));
    tf.setText(text);
    ASSERT_EQ(tf.numLines(), 1);
    // Without word wrap the line simply runs past the field's width.
    EXPECT_GT(tf.lineMetrics(0).width, 120);

    tf.setWordWrap(true);
    int n = tf.numLines();
    EXPECT_GE(n, 4);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        auto m = tf.lineMetrics(i);
        // Wrapping must respect the gutters, so a line may take 116 of the 120 pixels.
        EXPECT_LE(m.width, 120 - 2 * TextField::GUTTER) << "line " << i;
        EXPECT_GT(m.width, 0);
        sum += m.height;
    }
    EXPECT_DOUBLE_EQ(tf.textHeight(), sum);

    // Line breaks always start lines; a narrower field wraps into more.
    TextField breaks(400, 100);
    breaks.setFormat(fmt());
    // This field never turns word wrap on, so the three lines come from the breaks alone.
    breaks.setText("one\ntwo\nthree");
    EXPECT_EQ(breaks.numLines(), 3);
    // The text is not set again: the new width alone must wrap it afresh.
    tf.setWidth(60);
    EXPECT_GT(tf.numLines(), n);
}

TEST_F(TextFieldTest, BoldRunIsClampedToTheText) {
    TextField tf(300, 40);
    tf.setFormat(fmt());
    tf.setText("héllo wörld"); // 11 characters, 13 bytes
    // Run positions count characters, not bytes; é and ö take two bytes each.
    ASSERT_EQ(tf.length(), 11);
    struct Case {
        int start, end;
        bool set;
        int wantStart, wantEnd;
    };
    // Start and end are clamped to 0 and 11: -4 to 3 becomes 0 to 3, and 6 to 999 becomes 6 to 11.
    // A range that is empty, reversed or wholly outside the text leaves no run and reads as 0, 0.
    const Case cases[] = {
        {2, 5, true, 2, 5},  {-4, 3, true, 0, 3},   {6, 999, true, 6, 11}, {3, 3, false, 0, 0},
        {5, 2, false, 0, 0}, {-9, -1, false, 0, 0}, {20, 30, false, 0, 0}, {0, 11, true, 0, 11},
    };
    for (const Case& c : cases) {
        // Each call replaces the run before it. The case 3 to 3 follows a valid 6 to 11, so it
        // also shows that a range without characters clears an existing run.
        tf.setBoldRun(c.start, c.end, "FontAnonymousProB");
        EXPECT_EQ(tf.hasBoldRun(), c.set) << c.start << ".." << c.end;
        EXPECT_EQ(tf.boldRunStart(), c.wantStart) << c.start << ".." << c.end;
        EXPECT_EQ(tf.boldRunEnd(), c.wantEnd) << c.start << ".." << c.end;
        EXPECT_EQ(tf.numLines(), 1);
    }
    // A shorter text cuts the run; a new format clears it.
    tf.setBoldRun(4, 10);
    tf.setText("héllo");
    // The run 4 to 10 keeps its start and loses what lies past the fifth character.
    EXPECT_EQ(tf.boldRunEnd(), 5);
    tf.setText("hé");
    // Two characters end before the run's start at 4, so nothing of it is left.
    EXPECT_FALSE(tf.hasBoldRun());
    tf.setBoldRun(0, 2);
    tf.setFormat(fmt());
    EXPECT_FALSE(tf.hasBoldRun());
}

TEST_F(TextFieldTest, BoldRunInAnotherFontChangesTheLayout) {
    TextField plain(300, 40), run(300, 40);
    for (TextField* tf : {&plain, &run}) {
        tf->setFormat(fmt("FontAnonymousPro", 20));
        tf->setText("Welcome back");
    }
    // Replaces the font of "Welcome" only, yet the whole line's width must change, so the layout
    // has to measure the run in its own font.
    run.setBoldRun(0, 7, "FontDungeon");
    EXPECT_NE(run.lineMetrics(0).width, plain.lineMetrics(0).width);
}

TEST_F(TextFieldTest, InvalidUtf8IsCutAtTheFirstBadByte) {
    TextField tf;
    tf.setFormat(fmt());
    // The byte 0xFF occurs nowhere in UTF-8. The valid text after the bad bytes is dropped too,
    // not joined to the start.
    tf.setText(std::string("ok\xff\xfe rest"));
    EXPECT_EQ(tf.text(), "ok");
    EXPECT_EQ(tf.numLines(), 1);
}

// Only well-formed UTF-8 is kept, up to the first fault: overlong forms,
// surrogates, code points above U+10FFFF, bytes that cannot start or go on
// a sequence, a sequence cut short and a NUL all end the text there.
TEST_F(TextFieldTest, TextKeepsItsWellFormedUtf8Start) {
    struct Case {
        std::string given, kept;
        int length;
    };
    // The first case has characters of one, two, three and four bytes: 11 bytes, but a length of
    // 5. Neighbours on both sides of a limit are paired, such as ED 9F BF, the last before the
    // surrogates, and ED A0 80, the first of them.
    const Case cases[] = {
        {"a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z", "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z", 5},
        {"\xdf\xbf\xef\xbf\xbf\xf4\x8f\xbf\xbf", "\xdf\xbf\xef\xbf\xbf\xf4\x8f\xbf\xbf",
         3},                   // the last of each length
        {"a\xc0\xaf", "a", 1}, // overlong /
        {"a\xc1\xbf", "a", 1},
        {"a\xe0\x80\xaf", "a", 1},
        {"a\xf0\x8f\xbf\xbf", "a", 1},
        {"a\xed\xa0\x80", "a", 1}, // a surrogate
        {"a\xed\x9f\xbf", "a\xed\x9f\xbf", 2},
        {"a\xf4\x90\x80\x80", "a", 1}, // above U+10FFFF
        {"a\xf5\x80\x80\x80", "a", 1},
        {"a\x80", "a", 1},     // a lone continuation byte
        {"a\xe2\x82", "a", 1}, // cut short
        {"a\xe2\x82z", "a", 1},
        {std::string("ab\0cd", 5), "ab", 2},
    };
    for (const Case& c : cases) {
        TextField tf;
        // No format is set, since what text is kept must not depend on a font.
        tf.setText(c.given);
        EXPECT_EQ(tf.text(), c.kept) << testing::PrintToString(c.given);
        EXPECT_EQ(tf.length(), c.length) << testing::PrintToString(c.given);
    }
}

TEST_F(TextFieldTest, Typing) {
    TextField tf;
    tf.setFormat(fmt());
    int changes = 0;
    tf.onChange = [&] { ++changes; };
    // Refused while the field is not editable, and onChange must stay silent, as the count of 3
    // below confirms.
    EXPECT_FALSE(tf.typeCharacter('a')); // not editable
    tf.editable = true;
    tf.maxLength = 3;
    // The fourth character exceeds maxLength and is dropped; é counts as one although it is stored
    // in two bytes.
    for (int c : {int('a'), 0xE9, int('c'), int('d')})
        tf.typeCharacter(c);
    // The literal is split because a hex escape takes in every hex digit that follows, and c is
    // one.
    EXPECT_EQ(tf.text(), "a\xc3\xa9"
                         "c");
    EXPECT_EQ(changes, 3);
    // 13 is Enter, which is accepted only once the field is multiline.
    EXPECT_FALSE(tf.typeCharacter(13)); // one line
    EXPECT_TRUE(tf.typeCharacter(8));
    // The second backspace removes é, so both of its bytes must go together.
    EXPECT_TRUE(tf.typeCharacter(8));
    EXPECT_EQ(tf.text(), "a");
    EXPECT_FALSE(tf.typeCharacter(27));
    // A surrogate is not a character of its own and could not be stored as well-formed UTF-8.
    EXPECT_FALSE(tf.typeCharacter(0xD800));
    tf.setMultiline(true);
    EXPECT_TRUE(tf.typeCharacter(13));
    EXPECT_EQ(tf.numLines(), 2);
    // Three characters typed, two deletions and one line break; refused keys add nothing.
    EXPECT_EQ(changes, 6);
}

} // namespace
