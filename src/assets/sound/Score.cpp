/*
 * Turns the text of a score into a Score, one line at a time, with words split at white space. A
 * voice line creates a voice and its instrument; a later note line finds that voice by name,
 * unrolls its repeat groups into flat tokens and appends notes at the voice's running step count.
 * Voices that copy others are filled in only after the last line, and then every voice is measured
 * against the loop length. All helpers report a fault by throwing with the line number, so a
 * caller gets either a whole Score or an exception.
 */
#include "assets/sound/Score.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace dv {

namespace {

// Being noreturn, it lets waveOf end in a call to it without a return value, and lets callers use
// a checked value straight after the test.
[[noreturn]] void fail(int line, const std::string& what) {
    throw std::runtime_error("score line " + std::to_string(line) + ": " + what);
}

double number(const std::string& s, int line) {
    size_t used = 0;
    double v = 0;
    // stod throws for text that is no number as well as for one out of range; both become the same
    // message with the line number.
    try {
        v = std::stod(s, &used);
    } catch (const std::exception&) {
        fail(line, "not a number: " + s);
    }
    // stod stops at the first character it can't use, so "4x" would pass as 4 without the length
    // test. It also accepts "inf" and "nan", which would slip through later range checks.
    if (used != s.size() || !std::isfinite(v)) fail(line, "not a number: " + s);
    return v;
}

// Gives the MIDI number of a name such as F#3, with octaves 0 to 8 counted from C. A4 is 12 * (4 +
// 1) + 9 = 69.
int midiOf(const std::string& s, int line) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') fail(line, "not a note: " + s);
    // May leave 0..11 after a sharp or flat, which the sum below carries into the next octave: Cb4
    // gives 60 - 1 = 59, the same as B3.
    int semitone = base[s[0] - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#')
        ++semitone, ++i;
    else if (i < s.size() && s[i] == 'b')
        --semitone, ++i;
    // Exactly one character, the octave digit, must be left here, so a missing octave, a second
    // accidental and a trailing character all fail.
    if (i + 1 != s.size() || s[i] < '0' || s[i] > '8') fail(line, "not a note: " + s);
    return 12 * (s[i] - '0' + 1) + semitone;
}

// Bounds that no sound of ours comes near, so a slip in a score cannot ask
// for gigabytes.
constexpr size_t maxTokens = 1 << 16;
constexpr int maxSteps = 1 << 14;

// Expands "[ ... ]N" groups, nested or not, into a flat token list.
std::vector<std::string> expand(const std::vector<std::string>& tokens, size_t& at, int line, bool inner) {
    std::vector<std::string> out;
    while (at < tokens.size()) {
        const std::string& t = tokens[at++];
        if (t == "[") {
            // The nested call moves the shared position past its own closing token, which is why
            // that token, count included, is found at at - 1.
            auto group = expand(tokens, at, line, true);
            const std::string& close = tokens[at - 1];
            // The count is required: a bare "]" leaves an empty string, which number rejects.
            int count = int(number(close.substr(1), line));
            if (count < 1 || count > 1000) fail(line, "bad repeat count: " + close);
            // Tested before the copies are made, so nested groups can't multiply out of hand: "[ [
            // C4 ]1000 ]1000" stops at the outer group, where 1000 * 1000 exceeds 65536.
            if (out.size() + group.size() * count > maxTokens) fail(line, "too many notes");
            for (int k = 0; k < count; ++k)
                out.insert(out.end(), group.begin(), group.end());
        } else if (t[0] == ']') {
            if (!inner) fail(line, "']' without '['");
            return out;
        } else if (t != "|") {
            out.push_back(t);
        }
    }
    if (inner) fail(line, "'[' without ']'");
    return out;
}

// Appends at v.steps, so a voice's notes may be spread over several lines. The level belongs to
// the caller and lasts until the next "@", across lines too.
void addNotes(Score::Voice& v, double& level, const std::vector<std::string>& tokens, int line) {
    for (const auto& t : tokens) {
        if (t[0] == '@') {
            level = number(t.substr(1), line);
            if (level < 0 || level > 1) fail(line, "level out of 0..1: " + t);
            continue;
        }
        std::string pitches = t;
        int steps = 1;
        if (auto colon = t.find(':'); colon != std::string::npos) {
            pitches = t.substr(0, colon);
            double n = number(t.substr(colon + 1), line);
            // The range test comes before the conversion to int, and keeps the sum of steps below
            // far from overflow.
            if (n < 1 || n > maxSteps || n != std::floor(n)) fail(line, "bad length: " + t);
            steps = int(n);
        }
        // A rest stores no note; only the advance of v.steps below leaves the gap. "C4:2 .:2 E4"
        // puts E4 at step 4.
        if (pitches != ".") {
            Score::Note note{v.steps, steps, {}, level};
            std::stringstream parts(pitches);
            std::string p;
            while (std::getline(parts, p, '+'))
                note.midi.push_back(midiOf(p, line));
            v.notes.push_back(std::move(note));
        }
        v.steps += steps;
        if (v.steps > maxSteps) fail(line, "voice " + v.name + " too long");
    }
}

// A constant table rather than a lazily built map: the start-up render
// threads parse scores too, and a function-local map made by one of them
// would be destroyed at exit before those threads are joined.
constexpr std::pair<std::string_view, Score::Wave> waves[] = {
    {"square", Score::Wave::SQUARE}, {"triangle", Score::Wave::TRIANGLE}, {"saw", Score::Wave::SAW},
    {"sine", Score::Wave::SINE},     {"noise", Score::Wave::NOISE},       {"metal", Score::Wave::METAL},
};

Score::Wave waveOf(const std::string& s, int line) {
    for (const auto& [name, wave] : waves)
        if (name == s) return wave;
    fail(line, "unknown wave: " + s);
}

void setParams(Score::Instrument& in, const std::vector<std::string>& w, size_t from, int line,
               std::string& copy) {
    // Index of the parameter being read, kept for the message when one of its values is missing.
    size_t at = from;
    auto arg = [&](size_t i) -> double {
        if (i >= w.size()) fail(line, "missing value after " + w[at]);
        return number(w[i], line);
    };
    // The pointers lead into this call's instrument, so the table can't be static.
    const std::map<std::string, double*> single = {
        {"vol", &in.vol},       {"duty", &in.duty},         {"a", &in.attack},     {"d", &in.decay},
        {"s", &in.sustain},     {"r", &in.release},         {"lp", &in.lowpassHz}, {"hp", &in.highpassHz},
        {"cycle", &in.cycleHz}, {"vibdelay", &in.vibDelay},
    };
    for (size_t i = from; i < w.size();) {
        at = i;
        const std::string& p = w[i];
        if (auto it = single.find(p); it != single.end()) {
            *it->second = arg(i + 1);
            i += 2;
        } else if (p == "delay") {
            double d = arg(i + 1);
            // Keeps the conversion to int in range; a negative delay is refused with the other
            // checks at the end.
            if (std::abs(d) > maxSteps) fail(line, "delay out of range: " + w[i + 1]);
            in.delaySteps = int(d);
            i += 2;
        } else if (p == "copy") {
            if (i + 1 >= w.size()) fail(line, "missing value after copy");
            copy = w[i + 1];
            i += 2;
        } else if (p == "bend") {
            in.bendSemitones = arg(i + 1);
            in.bendSeconds = arg(i + 2);
            i += 3;
        } else if (p == "vib") {
            in.vibSemitones = arg(i + 1);
            in.vibHz = arg(i + 2);
            i += 3;
        } else if (p == "arp") {
            if (i + 2 >= w.size()) fail(line, "arp needs offsets and a rate");
            std::stringstream parts(w[i + 1]);
            std::string o;
            while (std::getline(parts, o, ','))
                in.arp.push_back(number(o, line));
            in.arpHz = arg(i + 2);
            i += 3;
        } else {
            fail(line, "unknown parameter: " + p);
        }
    }
    // Limits are checked once all parameters are read, so they cover the defaults and the last
    // value given for a repeated parameter.
    if (in.duty <= 0 || in.duty >= 1) fail(line, "duty must lie inside 0..1");
    if (in.attack < 0 || in.decay < 0 || in.release < 0 || in.sustain < 0 || in.sustain > 1)
        fail(line, "bad envelope");
    if (in.vol < 0 || in.vol > 1) fail(line, "vol out of 0..1");
    if (in.delaySteps < 0) fail(line, "delay below 0");
    // A negative rate would index the offsets before their start.
    if (in.arpHz < 0) fail(line, "arp rate below 0");
}

} // namespace

bool Score::loops(std::string_view text) {
    // Braces are needed: with parentheses this would declare a function named in.
    std::stringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        std::stringstream words(raw);
        std::string head, value, more;
        // A third word rules the line out unless it starts a comment, matching the two words parse
        // asks for. The value itself isn't checked here.
        if (words >> head >> value && head == "loop" && !(words >> more && more[0] != '#')) return true;
    }
    return false;
}

Score Score::parse(std::string_view text) {
    Score score;
    // Holds indices rather than pointers, since score.voices may move its elements as it grows.
    std::map<std::string, size_t> byName;
    std::map<std::string, double> levels;
    // (copy, original) pairs; the notes are copied once all are read.
    std::vector<std::pair<size_t, size_t>> copies;
    std::stringstream in{std::string(text)};
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        std::stringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) {
            // A word starting with '#' starts a comment; inside a note it is a sharp.
            if (s[0] == '#') break;
            // Splits off leading brackets but leaves a lone "[" for the push below, so "[[C4"
            // becomes "[", "[" and "C4".
            for (; s.size() > 1 && s[0] == '['; s.erase(0, 1))
                w.push_back("[");
            // "F4]4" is a note and the end of a group.
            for (size_t close; (close = s.find(']', 1)) != std::string::npos; s.erase(0, close))
                w.push_back(s.substr(0, close));
            w.push_back(s);
        }
        if (w.empty()) continue;
        const std::string& head = w[0];
        // Tested before the keywords, so any first word ending in a colon is taken as a voice's
        // name, and that voice must already be declared.
        if (head.back() == ':') {
            auto it = byName.find(head.substr(0, head.size() - 1));
            if (it == byName.end()) fail(line, "no such voice: " + head);
            size_t at = 1;
            auto tokens = expand(w, at, line, false);
            addNotes(score.voices[it->second], levels[it->first], tokens, line);
        } else if (head == "tempo" && w.size() == 2) {
            score.tempo = number(w[1], line);
            if (score.tempo < 20 || score.tempo > 2000) fail(line, "tempo out of 20..2000");
        } else if (head == "loop" && w.size() == 2) {
            double steps = number(w[1], line);
            if (steps < 1) fail(line, "loop must be at least one step");
            if (steps > maxSteps) fail(line, "loop longer than a voice can be");
            score.loopSteps = int(steps);
        } else if (head == "gain" && w.size() == 2) {
            score.gain = number(w[1], line);
        } else if (head == "voice" && w.size() >= 3) {
            if (byName.count(w[1])) fail(line, "voice defined twice: " + w[1]);
            Voice v;
            v.name = w[1];
            v.instrument.wave = waveOf(w[2], line);
            std::string copy;
            setParams(v.instrument, w, 3, line, copy);
            if (!copy.empty()) {
                auto src = byName.find(copy);
                // The voice's own name is entered only further down, so it can't copy itself or a
                // later voice.
                if (src == byName.end()) fail(line, "no voice to copy: " + copy);
                copies.push_back({score.voices.size(), src->second});
            }
            byName[v.name] = score.voices.size();
            levels[v.name] = 1;
            score.voices.push_back(std::move(v));
        } else {
            fail(line, "cannot read: " + raw);
        }
    }
    if (score.voices.empty()) fail(line, "no voice");
    // Runs in order of declaration, so a copy of a copy finds its source already filled. Notes
    // written for the copying voice itself are replaced.
    for (auto [copy, original] : copies) {
        score.voices[copy].notes = score.voices[original].notes;
        score.voices[copy].steps = score.voices[original].steps;
    }
    // Comes after the copying, which sets the step counts of the copies. Without a loop line
    // voices may differ in length.
    for (const auto& v : score.voices)
        if (score.loopSteps > 0 && v.steps != score.loopSteps)
            throw std::runtime_error("score: voice " + v.name + " is " + std::to_string(v.steps) +
                                     " steps long, the loop " + std::to_string(score.loopSteps));
    return score;
}

} // namespace dv
