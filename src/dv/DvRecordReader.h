#pragma once

#include "data/io/SaveGameIO.h"

#include <cstdint>
#include <string>

namespace dv {

// Checked reads of a save record's values: a value missing or out of its
// range throws DvSaveError naming what was read.
class DvRecordReader {
public:
    static int32_t readInt(data::io::SaveGameIO& io, const std::string& what);
    static int32_t readInt(data::io::SaveGameIO& io, const std::string& what, int32_t min, int32_t max);
    static bool readFlag(data::io::SaveGameIO& io, const std::string& what);
    static std::string readString(data::io::SaveGameIO& io, const std::string& what);

    // Bounds the creature and item records share; a value past one can
    // only come from a damaged save.
    static constexpr int32_t MAX_HP = 1000000;
    static constexpr int32_t MAX_CREATURE_BUFF = 100000;
    static constexpr int32_t MAX_ACTION_POINTS = 100000;
    static constexpr int32_t MAX_CHARGE = 1000000;
};

} // namespace dv
