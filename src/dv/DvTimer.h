#pragma once

#include "data/io/SaveGameIO.h"
#include "dv/DvSpecialEffectValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace dv {

// Takes a buff back, or ends an effect, once its creature has counted down
// `ticks` scheduler ticks.
class DvTimer {
public:
    int ticks = 0;
    // The statistic whose buff this timer takes back; none on effect timers.
    std::optional<std::string> buffName;
    // The amount to take back; -1 on effect timers.
    int buffValue = 0;
    DvSpecialEffectValuePtr specialEffect;
    // Kept with the timer in saves; nothing sets them.
    std::optional<std::string> specialMessage;
    uint32_t messageColor = 0;

    // Most ticks and the largest buff a timer read back from a save may hold.
    static constexpr int MAX_TICKS = 100000;
    static constexpr int MAX_BUFF = 10000;

    explicit DvTimer(int tickCount = 0, std::optional<std::string> statName = std::nullopt, int amount = 0,
                     DvSpecialEffectValuePtr effect = nullptr)
        : ticks(tickCount), buffName(std::move(statName)), buffValue(amount),
          specialEffect(std::move(effect)) {}

    // A timer record as values.
    struct Record {
        int ticks = 0;
        std::optional<std::string> buffName;
        int buffValue = 0;
        std::optional<DvSpecialEffectValue> effect;
        std::optional<std::string> message;
        uint32_t messageColor = 0;

        // The save stream has no "no text": a missing name or message is
        // stored as the empty text, which no statistic name is.
        void write(data::io::SaveGameIO& io) const;
        // Throws DvSaveError for ticks of 0 or less, an unknown statistic, a
        // value out of range, a bad effect flag or a bad effect record.
        static Record read(data::io::SaveGameIO& io);
    };
    Record record() const;
    // Takes every value of the record, with an effect of its own.
    void apply(const Record& record);

    void save(data::io::SaveGameIO& io) const { record().write(io); }
    // Reads a timer record into this timer; a refused one leaves it as it was.
    void load(data::io::SaveGameIO& io) { apply(Record::read(io)); }
};

using DvTimerPtr = std::shared_ptr<DvTimer>;

} // namespace dv
