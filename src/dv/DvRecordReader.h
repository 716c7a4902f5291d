#pragma once

#include "data/io/SaveGameIO.h"

#include <cstdint>
#include <string>

namespace dv {

// Checked reads of a save record for the item and hero loaders: a value
// missing or out of its range throws DvSaveError naming what was read.
class DvRecordReader {
public:
    static int32_t readInt(data::io::SaveGameIO& io, const std::string& what);
    static int32_t readInt(data::io::SaveGameIO& io, const std::string& what, int32_t min, int32_t max);
    static bool readFlag(data::io::SaveGameIO& io, const std::string& what);
    static std::string readString(data::io::SaveGameIO& io, const std::string& what);
};

} // namespace dv
