/*
 * Keeps a save in memory as two separate lists, one of integers and one of strings; a block is
 * just a name with the lengths both lists had when it was started. Writes append, while reads
 * advance a position in each list that seekToBlock moves to a block's start. A read past the end
 * yields zero or no string and sets a flag that stays until the next startLoad or reset.
 */
#pragma once

#include "data/io/SaveGameIO.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A save stream in memory, blocks included, whose values a test can read
// and change.
class MemorySaveIO : public data::io::SaveGameIO {
public:
    std::vector<int32_t> ints;
    std::vector<std::string> strings;
    std::vector<std::string> blockNames;
    std::vector<size_t> blockInts, blockStrings;
    size_t intAt = 0, stringAt = 0;
    int block = -1;
    bool pastEnd = false;

    void startWrite() override { *this = MemorySaveIO(); }
    void startBlock(const std::string& name) override {
        blockNames.push_back(name);
        blockInts.push_back(ints.size());
        blockStrings.push_back(strings.size());
    }
    void writeInt(int32_t value) override { ints.push_back(value); }
    void writeString(const std::string& value) override { strings.push_back(value); }
    bool completeWrite() override { return true; }
    void startLoad() override {
        intAt = stringAt = 0;
        pastEnd = false;
    }
    // The search starts behind the index given, so passing the last result finds the next block of
    // that name: with blocks A, B, A, seeking A gives 0, and seeking it after 0 gives 2. A miss
    // returns -1 and leaves the read positions alone.
    int seekToBlock(const std::string& name, int after = -1) override {
        for (size_t i = static_cast<size_t>(after + 1); i < blockNames.size(); ++i) {
            if (blockNames[i] != name) continue;
            intAt = blockInts[i];
            stringAt = blockStrings[i];
            block = static_cast<int>(i);
            return block;
        }
        return -1;
    }
    int32_t readInt() override {
        if (intAt < ints.size()) return ints[intAt++];
        ++intAt;
        pastEnd = true;
        return 0;
    }
    std::optional<std::string> readString() override {
        if (stringAt < strings.size()) return strings[stringAt++];
        ++stringAt;
        pastEnd = true;
        return std::nullopt;
    }
    // With blocks starting at integers 0 and 3, one read into the first leaves 3 - 1 = 2. The last
    // block ends with the list, and a position beyond the end gives 0.
    int intsBeforeNextBlock() override {
        const size_t next = static_cast<size_t>(block + 1);
        const size_t end = next < blockInts.size() ? blockInts[next] : ints.size();
        return end > intAt ? static_cast<int>(end - intAt) : 0;
    }
    bool readPastEnd() const override { return pastEnd; }
    bool hasSave() override { return !ints.empty() || !strings.empty() || !blockNames.empty(); }
    bool clearSave() override {
        *this = MemorySaveIO();
        return true;
    }
};
