#pragma once

#include "data/io/SaveGameIO.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A save stream in memory: the two sequences without blocks.
class MemorySaveIO : public data::io::SaveGameIO {
public:
    std::vector<int32_t> ints;
    std::vector<std::string> strings;
    size_t intAt = 0;
    size_t stringAt = 0;

    void startWrite() override { ints.clear(), strings.clear(); }
    void startBlock(const std::string&) override {}
    void writeInt(int32_t value) override { ints.push_back(value); }
    void writeString(const std::string& value) override { strings.push_back(value); }
    bool completeWrite() override { return true; }
    void startLoad() override { intAt = stringAt = 0; }
    int seekToBlock(const std::string&, int) override { return -1; }
    int32_t readInt() override { return intAt < ints.size() ? ints[intAt++] : (++intAt, 0); }
    std::optional<std::string> readString() override {
        if (stringAt < strings.size()) return strings[stringAt++];
        ++stringAt;
        return std::nullopt;
    }
    bool hasSave() override { return !ints.empty() || !strings.empty(); }
    bool clearSave() override {
        startWrite();
        return true;
    }
};
