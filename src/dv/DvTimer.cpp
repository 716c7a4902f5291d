/*
 * Turns a timer into a plain record and back, and moves that record through the save stream. write
 * and read must keep the same field order, since the stream carries no field names. Loading
 * finishes read before apply starts, so a refused record never reaches the timer.
 */
#include "dv/DvTimer.h"

#include "dv/DvSaveError.h"
#include "dv/EffectiveStats.h"

namespace dv {

namespace {

// Undoes the value_or("") of write: an empty text becomes none again, and a text the stream could
// not give stays none.
std::optional<std::string> noneIfEmpty(std::optional<std::string> text) {
    if (text && text->empty()) return std::nullopt;
    return text;
}

} // namespace

void DvTimer::Record::write(data::io::SaveGameIO& io) const {
    io.writeInt(ticks);
    io.writeString(buffName.value_or(""));
    io.writeInt(buffValue);
    // The flag tells read whether an effect record follows; without it the message would be taken
    // for an effect's name.
    io.writeInt(effect ? 1 : 0);
    if (effect) effect->save(io);
    io.writeString(message.value_or(""));
    io.writeInt(static_cast<int32_t>(messageColor));
}

DvTimer::Record DvTimer::Record::read(data::io::SaveGameIO& io) {
    Record r;
    r.ticks = io.readInt();
    if (r.ticks <= 0 || r.ticks > MAX_TICKS)
        throw DvSaveError("timer record: " + std::to_string(r.ticks) + " ticks left");
    r.buffName = noneIfEmpty(io.readString());
    // No name is fine, as on effect timers; a name that is present must be a real statistic.
    if (r.buffName && !EffectiveStats::isStatName(*r.buffName))
        throw DvSaveError("timer record: unknown statistic \"" + *r.buffName + "\"");
    r.buffValue = io.readInt();
    if (r.buffValue < -MAX_BUFF || r.buffValue > MAX_BUFF)
        throw DvSaveError("timer record: buff " + std::to_string(r.buffValue) + " out of range");
    const int flag = io.readInt();
    if (flag != 0 && flag != 1) throw DvSaveError("timer record: effect flag " + std::to_string(flag));
    if (flag == 1) r.effect = DvSpecialEffectValue::read(io);
    r.message = noneIfEmpty(io.readString());
    const int32_t colour = io.readInt();
    // Tested while still signed: the cast below would turn -1 into 4294967295.
    if (colour < 0 || colour > 0xFFFFFF)
        throw DvSaveError("timer record: message colour " + std::to_string(colour) + " out of range");
    r.messageColor = static_cast<uint32_t>(colour);
    return r;
}

DvTimer::Record DvTimer::record() const {
    Record r{ticks, buffName, buffValue, std::nullopt, specialMessage, messageColor};
    // Copies the effect itself and not the pointer, so later changes to the live effect do not
    // reach the record.
    if (specialEffect) r.effect = *specialEffect;
    return r;
}

void DvTimer::apply(const Record& record) {
    ticks = record.ticks;
    buffName = record.buffName;
    buffValue = record.buffValue;
    // A record without an effect clears the one the timer had.
    specialEffect = record.effect ? std::make_shared<DvSpecialEffectValue>(*record.effect) : nullptr;
    specialMessage = record.message;
    messageColor = record.messageColor;
}

} // namespace dv
