/*
 * Reads a save's values one at a time and turns a short stream or a number out of bounds into a
 * DvSaveError. The ranged readInt and readFlag go through the plain readInt, so a missing value is
 * reported as missing before its range is looked at.
 */
#include "dv/DvRecordReader.h"

#include "dv/DvSaveError.h"

namespace dv {

int32_t DvRecordReader::readInt(data::io::SaveGameIO& io, const std::string& what) {
    const int32_t value = io.readInt();
    if (io.readPastEnd()) throw DvSaveError("The save ends before the " + what + ".");
    return value;
}

int32_t DvRecordReader::readInt(data::io::SaveGameIO& io, const std::string& what, int32_t min, int32_t max) {
    const int32_t value = readInt(io, what);
    // Both bounds are allowed values: with 0 and 1, as readFlag passes them, -1 and 2 throw.
    if (value < min || value > max)
        throw DvSaveError("The saved " + what + " is " + std::to_string(value) + ", outside " +
                          std::to_string(min) + " to " + std::to_string(max) + ".");
    return value;
}

bool DvRecordReader::readFlag(data::io::SaveGameIO& io, const std::string& what) {
    return readInt(io, what, 0, 1) == 1;
}

std::string DvRecordReader::readString(data::io::SaveGameIO& io, const std::string& what) {
    auto text = io.readString();
    if (!text) throw DvSaveError("The save ends before the " + what + ".");
    return *text;
}

} // namespace dv
