#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dv {

// A sound written as text, rendered by Synth. Lines:
//   tempo BPM            quarter notes per minute; a step is a sixteenth note
//   loop STEPS           a looping track of STEPS steps, which every voice fills exactly
//                        (no such line: a one-shot)
//   gain G               overall level
//   voice NAME WAVE [PARAM VALUE]...
//                        WAVE: square, triangle, saw, sine, noise, metal (short-cycle noise)
//                        PARAM: vol, duty, a, d, s, r (seconds; s is a level 0..1),
//                        bend SEMITONES SECONDS, vib SEMITONES HZ, vibdelay SECONDS (the
//                        vibrato sets in over 0.1 s after that), arp OFFSET,OFFSET,... HZ,
//                        lp HZ (low-pass), hp HZ (high-pass), cycle HZ (a chord's notes
//                        sound one at a time, in turn: an arpeggio), delay STEPS (a loop's
//                        notes start later, wrapping round), copy VOICE (that earlier voice's
//                        notes, e.g. for an echo)
//   NAME: TOKEN...       the voice's notes, appended in order from step 0
// Tokens: C4, F#3, Bb5 (a note, one step) with an optional length ":STEPS";
// C4+E4+G4:4 (notes together); ".:4" (a rest); "@0.5" (level of the following
// notes); "[ ... ]3" (the group three times); "|" (a bar line, ignored).
// A word starting with '#' starts a comment. A noise voice's note sets its clock: eight times the
// note's frequency.
class Score {
public:
    enum class Wave { SQUARE, TRIANGLE, SAW, SINE, NOISE, METAL };
    struct Instrument {
        Wave wave = Wave::SQUARE;
        double vol = 0.3, duty = 0.5;
        double attack = 0.002, decay = 0, sustain = 1, release = 0.02;
        double bendSemitones = 0, bendSeconds = 0;
        double vibSemitones = 0, vibHz = 0, vibDelay = 0;
        std::vector<double> arp;
        double arpHz = 0;
        double lowpassHz = 0, highpassHz = 0;
        double cycleHz = 0;
        int delaySteps = 0;
    };
    struct Note {
        int startStep, steps;
        std::vector<int> midi;
        double level;
    };
    struct Voice {
        std::string name;
        Instrument instrument;
        std::vector<Note> notes;
        int steps = 0;
    };

    // Throws std::runtime_error naming the line on any fault.
    static Score parse(std::string_view text);
    // Whether the text has a loop line, read without parsing the rest: a
    // track loops, an effect plays once.
    static bool loops(std::string_view text);

    double tempo = 120;
    // 0 for a one-shot.
    int loopSteps = 0;
    double gain = 1;
    std::vector<Voice> voices;
};

} // namespace dv
