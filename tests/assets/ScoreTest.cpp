/*
 * Checks the text format of scores through Score::parse alone, without rendering sound. One test
 * reads a tune that mixes much of the syntax and compares the settings, notes and step positions
 * it yields; the other feeds in short broken scores and compares the error text. The expected step
 * numbers follow from the note lengths in the tune, so changing a length or repeat there shifts
 * them.
 */
#include "assets/sound/Score.h"

#include <gtest/gtest.h>

using dv::Score;

TEST(Score, ReadsHeaderVoicesAndNotes) {
    auto s = Score::parse(
        "# a tune\n"
        "tempo 90\nloop 16\ngain 0.5\n"
        "voice lead square duty 0.25 vol 0.2 a 0.01 d 0.1 s 0.5 r 0.2 vib 0.1 5 vibdelay 0.2 bend 2 0.05\n"
        "voice pad triangle cycle 30 arp 0,12 20\n"
        "voice echo square copy lead delay 3\n"
        "lead: C4 C#4:2 Db4:3 | .:2 @0.5 A4+C5+E5:4 @1 B8:4 # end\n"
        "pad: [ C3:2 [ G2 ]2 ]4\n");
    EXPECT_DOUBLE_EQ(s.tempo, 90);
    EXPECT_EQ(s.loopSteps, 16);
    EXPECT_DOUBLE_EQ(s.gain, 0.5);
    ASSERT_EQ(s.voices.size(), 3u);
    const auto& lead = s.voices[0];
    EXPECT_EQ(lead.instrument.wave, Score::Wave::SQUARE);
    EXPECT_DOUBLE_EQ(lead.instrument.duty, 0.25);
    EXPECT_DOUBLE_EQ(lead.instrument.bendSemitones, 2);
    EXPECT_DOUBLE_EQ(lead.instrument.vibHz, 5);
    EXPECT_DOUBLE_EQ(lead.instrument.vibDelay, 0.2);
    // The rest makes no note but still takes its steps, so six written items give five notes.
    ASSERT_EQ(lead.notes.size(), 5u);
    EXPECT_EQ(lead.notes[0].midi, std::vector<int>{60});
    EXPECT_EQ(lead.notes[1].midi, std::vector<int>{61});
    EXPECT_EQ(lead.notes[2].midi, std::vector<int>{61});
    EXPECT_EQ(lead.notes[2].startStep, 3);
    // Lengths 1, 2 and 3 bring the position to 6, and the rest of 2 brings it to 8.
    EXPECT_EQ(lead.notes[3].startStep, 8);
    EXPECT_EQ(lead.notes[3].midi, (std::vector<int>{69, 72, 76}));
    EXPECT_DOUBLE_EQ(lead.notes[3].level, 0.5);
    // B8 is 60 + 4 * 12 + 11 = 119; the next note up, C9, is among the rejected cases.
    EXPECT_EQ(lead.notes[4].midi, std::vector<int>{119});
    EXPECT_DOUBLE_EQ(lead.notes[4].level, 1);
    EXPECT_EQ(lead.steps, 16);

    const auto& pad = s.voices[1];
    EXPECT_EQ(pad.instrument.arp, (std::vector<double>{0, 12}));
    EXPECT_DOUBLE_EQ(pad.instrument.cycleHz, 30);
    // One outer pass is C3 and two G2: three notes over 2 + 1 + 1 = 4 steps. Four passes give
    // twelve notes, the second starting at step 4.
    ASSERT_EQ(pad.notes.size(), 12u) << "nested groups repeat";
    EXPECT_EQ(pad.notes[1].midi, std::vector<int>{43});
    EXPECT_EQ(pad.notes[3].startStep, 4);

    const auto& echo = s.voices[2];
    EXPECT_EQ(echo.instrument.delaySteps, 3);
    EXPECT_EQ(echo.notes.size(), lead.notes.size());
    // The delay stays in the instrument: the copied chord keeps step 8 instead of moving to 11.
    EXPECT_EQ(echo.notes[3].startStep, 8);
}

TEST(Score, RejectsFaultsNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Some limits show only after repeats: 9000 passes the length check, but two passes make 18000
    // steps, too long for a voice. Faults of the whole score, such as having no voice, are
    // expected without a line number.
    const Case cases[] = {
        {"voice a square\na: H4", "line 2: not a note: H4"},
        {"voice a square\na: C9", "line 2: not a note: C9"},
        {"voice a square\na: C4:0", "line 2: bad length"},
        {"voice a square\na: C4:1.5", "line 2: bad length"},
        {"voice a square\nb: C4", "line 2: no such voice"},
        {"voice a square\na: [ C4", "line 2: '[' without ']'"},
        {"voice a square\na: C4 ]2", "line 2: ']' without '['"},
        {"voice a square\na: [ C4 ]0", "line 2: bad repeat count"},
        {"voice a square\na: [ [ [ C4 ]100 ]100 ]100", "line 2: too many notes"},
        {"voice a square\na: C4:99999", "line 2: bad length"},
        {"voice a square\na: [ C4:9000 ]2", "line 2: voice a too long"},
        {"voice a square\na: @2 C4", "line 2: level out of 0..1"},
        {"voice a wobble", "line 1: unknown wave"},
        {"voice a square duty 1", "line 1: duty must lie inside"},
        {"voice a square vol 2", "line 1: vol out of 0..1"},
        {"voice a square fizz 1", "line 1: unknown parameter"},
        {"voice a square vol", "line 1: missing value"},
        {"voice a square copy b", "line 1: no voice to copy"},
        {"voice a square copy", "line 1: missing value after copy"},
        {"voice a square vol 0.2 bend 3", "line 1: missing value after bend"},
        {"voice a square\nvoice a noise", "line 2: voice defined twice"},
        {"tempo fast\nvoice a square", "line 1: not a number"},
        {"tempo 5\nvoice a square", "line 1: tempo out of"},
        {"bogus line", "line 1: cannot read"},
        {"tempo 100", "no voice"},
        {"loop 8\nvoice a square\na: C4:4", "voice a is 4 steps long, the loop 8"},
        {"loop 1e12\nvoice a square", "line 1: loop longer than a voice can be"},
        {"voice a square delay 1e12", "line 1: delay out of range"},
        {"voice a square arp 0,7 -8", "line 1: arp rate below 0"},
    };
    for (const auto& c : cases) {
        try {
            Score::parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            // Matches part of the text, so a case may give just the start of a message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
