#include "dv/DvTimer.h"

#include "dv/DvSaveError.h"
#include "dv/EffectiveStats.h"

namespace dv {

namespace {

std::optional<std::string> noneIfEmpty(std::optional<std::string> text) {
    if (text && text->empty()) return std::nullopt;
    return text;
}

} // namespace

void DvTimer::save(data::io::SaveGameIO& io) const {
    io.writeInt(ticks);
    io.writeString(buffName.value_or(""));
    io.writeInt(buffValue);
    io.writeInt(specialEffect ? 1 : 0);
    if (specialEffect) specialEffect->save(io);
    io.writeString(specialMessage.value_or(""));
    io.writeInt(static_cast<int32_t>(messageColor));
}

void DvTimer::load(data::io::SaveGameIO& io) {
    const int readTicks = io.readInt();
    if (readTicks <= 0 || readTicks > MAX_TICKS)
        throw DvSaveError("timer record: " + std::to_string(readTicks) + " ticks left");
    auto readName = noneIfEmpty(io.readString());
    if (readName && !EffectiveStats::isStatName(*readName))
        throw DvSaveError("timer record: unknown statistic \"" + *readName + "\"");
    const int readValue = io.readInt();
    if (readValue < -MAX_BUFF || readValue > MAX_BUFF)
        throw DvSaveError("timer record: buff " + std::to_string(readValue) + " out of range");
    const int flag = io.readInt();
    if (flag != 0 && flag != 1) throw DvSaveError("timer record: effect flag " + std::to_string(flag));
    DvSpecialEffectValuePtr readEffect;
    if (flag == 1) {
        readEffect = std::make_shared<DvSpecialEffectValue>();
        readEffect->load(io);
    }
    auto readMessage = noneIfEmpty(io.readString());
    const int32_t readColor = io.readInt();
    if (readColor < 0 || readColor > 0xFFFFFF)
        throw DvSaveError("timer record: message colour " + std::to_string(readColor) + " out of range");
    ticks = readTicks;
    buffName = std::move(readName);
    buffValue = readValue;
    specialEffect = std::move(readEffect);
    specialMessage = std::move(readMessage);
    messageColor = static_cast<uint32_t>(readColor);
}

} // namespace dv
