#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace data::io {

// The save stream: two sequences, 32-bit integers and texts, that writers
// append to and readers consume in order, cut into named blocks that a
// reader can jump to by name. One pair of positions serves for reading and
// for writing.
class SaveGameIO {
public:
    virtual ~SaveGameIO() = default;

    // Starts a new save; the positions are left as they are.
    virtual void startWrite() = 0;
    // Appends a block starting at the current positions.
    virtual void startBlock(const std::string& name) = 0;
    virtual void writeInt(int32_t value) = 0;
    // The values in order, as that many writeInt calls would.
    virtual void writeInts(const int32_t* values, size_t count) {
        for (size_t i = 0; i < count; ++i)
            writeInt(values[i]);
    }
    virtual void writeString(const std::string& value) = 0;
    // Makes the save durable; false when nothing was stored, in which case
    // the previous save is still the store's.
    virtual bool completeWrite() = 0;

    // Both positions back to 0; forgets an earlier read past the end.
    virtual void startLoad() = 0;
    // The index of the first block named so after the block `after`, with
    // both positions moved to its starts; -1 (positions kept) when none.
    virtual int seekToBlock(const std::string& name, int after = -1) = 0;
    // 0 past the end of the integers; the position advances regardless.
    virtual int32_t readInt() = 0;
    // nullopt past the end of the texts; the position advances regardless.
    virtual std::optional<std::string> readString() = 0;
    // How many integers lie between the reading position and the integer
    // start of the block after the one last sought (the end of the integers
    // when it is the last); 0 when the position is already past it.
    virtual int intsBeforeNextBlock() = 0;
    // True once a readInt or readString of this stream has gone past the end
    // of its values (or found no store to read), since the stream was made or
    // last started a load: the values read are then not the save's, and a
    // loader refuses the save rather than build from them.
    virtual bool readPastEnd() const = 0;

    // True only when the store holds a whole save.
    virtual bool hasSave() = 0;
    // Leaves the store holding no save; false when that could not be stored.
    virtual bool clearSave() = 0;
};

} // namespace data::io
