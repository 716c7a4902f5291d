/*
 * Writes an effect as name, tag and value, and reads it back under stricter rules than it was
 * written with. read accepts the name first, lets the tag decide what to read next, and passes the
 * pair to checkValue before it builds the effect. A record that fails on the way throws, and no
 * effect comes out of it.
 */
#include "dv/DvSpecialEffectValue.h"

#include "dv/DvSaveError.h"

#include <array>
#include <charconv>

namespace dv {

namespace {

// These numbers are stored in saves, so changing one changes how existing records are read.
constexpr int TAG_NONE = -1;
constexpr int TAG_TEXT = 1;
constexpr int TAG_INT = 0;

// A save holds the speed a sleeper had; no creature is faster than this.
constexpr int MAX_SLEEP_SPEED = 1000;

// True when the whole text is one decimal number that fits an int. "2" gives 2; "2x" stops at the
// x and fails, and " 2" and "+2" fail because from_chars skips neither blanks nor a plus sign.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Holds the value rules by effect name; the name itself has been checked by read.
void checkValue(const std::string& name, const DvSpecialEffectValue::Value& value) {
    if (name == DvSpecialEffectValue::DAMAGE_MULTIPLIER) {
        int m = 0;
        // The multiplier may come as text or as a number, and both end up in m for the same range
        // test.
        if (const auto* text = std::get_if<std::string>(&value)) {
            if (!parseInt(*text, m))
                throw DvSaveError("effect \"" + name + "\": multiplier \"" + *text + "\" is not a number");
        } else if (const auto* n = std::get_if<int>(&value)) {
            m = *n;
        } else {
            // A multiplier without a value is accepted, and there is no range to test.
            return;
        }
        if (m < 1 || m > DvSpecialEffectValue::MAX_MULTIPLIER)
            throw DvSaveError("effect \"" + name + "\": multiplier " + std::to_string(m) + " out of range");
    } else if (name == DvSpecialEffectValue::SLEEP) {
        if (const auto* n = std::get_if<int>(&value); n && (*n < 0 || *n > MAX_SLEEP_SPEED))
            throw DvSaveError("effect \"" + name + "\": speed " + std::to_string(*n) + " out of range");
    } else if (std::holds_alternative<int>(value)) {
        // The remaining effects may carry a text or nothing; a number is refused.
        throw DvSaveError("effect \"" + name + "\" takes no number");
    }
}

} // namespace

// A new effect name has to be added to this list too: save would write it without complaint, but
// read would refuse the record.
bool DvSpecialEffectValue::isKnownName(const std::string& name) {
    static const std::array<const char*, 12> names{
        HEAL, CHARGE, DAMAGE_MULTIPLIER, INVISIBLE,    REVEAL,  BLINK, CHARM,
        FEAR, SLEEP,  POLYMORPH,         MAGIC_MIRROR, TELEPORT};
    for (const char* known : names)
        if (name == known) return true;
    return false;
}

void DvSpecialEffectValue::save(data::io::SaveGameIO& io) const {
    io.writeString(name);
    if (const auto* text = textValue()) {
        io.writeInt(TAG_TEXT);
        io.writeString(*text);
    } else if (const auto* n = intValue()) {
        io.writeInt(TAG_INT);
        io.writeInt(*n);
    } else {
        io.writeInt(TAG_NONE);
    }
}

DvSpecialEffectValue DvSpecialEffectValue::read(data::io::SaveGameIO& io) {
    auto readName = io.readString();
    if (!readName) throw DvSaveError("effect record: name missing");
    if (!isKnownName(*readName)) throw DvSaveError("effect record: unknown effect \"" + *readName + "\"");
    Value readValue;
    const int tag = io.readInt();
    if (tag == TAG_TEXT) {
        auto text = io.readString();
        if (!text) throw DvSaveError("effect \"" + *readName + "\": text value missing");
        readValue = *text;
    } else if (tag == TAG_INT) {
        readValue = static_cast<int>(io.readInt());
    } else if (tag != TAG_NONE) {
        throw DvSaveError("effect \"" + *readName + "\": unknown value tag " + std::to_string(tag));
    }
    checkValue(*readName, readValue);
    // The name is moved from last, since the messages above still use it.
    return DvSpecialEffectValue(std::move(*readName), std::move(readValue));
}

} // namespace dv
