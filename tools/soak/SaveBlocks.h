#pragma once

#include "data/io/SaveGameIO.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/LocalStoreRecord.h"

namespace soak {

// A whole save held in memory: the two sequences and the named blocks with
// their starts, as the store keeps them. Two saves are the same game exactly
// when their blocks are equal.
struct SaveBlocks {
    std::vector<std::string> names;
    std::vector<int32_t> intStarts, stringStarts;
    std::vector<int32_t> ints;
    std::vector<std::string> strings;

    bool operator==(const SaveBlocks&) const = default;
    // A 64-bit digest of everything above, for telling saves apart.
    uint64_t digest() const;
    // The first difference from another save, readable; empty when equal.
    std::string firstDifference(const SaveBlocks& other) const;
    // The first difference from the save of this one loaded again, readable;
    // empty when it is the same game. Both are read by the game's own
    // records. The one change a load may make: a monster saved without
    // charges for its row's spells (a caster's mirror copy) comes back with
    // the row's spells, so its record gains charges; each such monster is
    // counted in grown.
    std::string reloadDifference(const SaveBlocks& reloaded, int& grown) const;
    // The save as the store's record holds it; nullopt when the record is
    // not a whole save of the current version.
    static std::optional<SaveBlocks> fromRecord(const platform::LocalStoreRecord& record);
    // The store's record of this save, of the current version.
    platform::LocalStoreRecord toRecord() const;
    // A compact byte form (the fuzz target's inputs): counts, starts and
    // lengths as unsigned varints, the integers as zigzag varints, texts as
    // their bytes. Decoding takes any bytes: nullopt when they end early or
    // a count runs past them.
    std::string encode() const;
    static std::optional<SaveBlocks> decode(const uint8_t* data, size_t size);
};

// A save stream over SaveBlocks: written, it collects a save; read, it
// serves one.
class MemoryStream : public data::io::SaveGameIO {
public:
    SaveBlocks blocks;

    MemoryStream() = default;
    explicit MemoryStream(SaveBlocks saved) : blocks(std::move(saved)) {}

    void startWrite() override { blocks = SaveBlocks{}; }
    void startBlock(const std::string& name) override;
    void writeInt(int32_t value) override { blocks.ints.push_back(value); }
    void writeString(const std::string& value) override { blocks.strings.push_back(value); }
    bool completeWrite() override { return true; }

    void startLoad() override {
        m_int = m_string = 0;
        m_pastEnd = false;
    }
    int seekToBlock(const std::string& name, int after = -1) override;
    int32_t readInt() override;
    std::optional<std::string> readString() override;
    int intsBeforeNextBlock() override;
    bool readPastEnd() const override { return m_pastEnd; }

    bool hasSave() override { return !blocks.names.empty(); }
    bool clearSave() override {
        blocks = SaveBlocks{};
        return true;
    }

private:
    size_t m_int = 0, m_string = 0;
    int m_block = -1;
    bool m_pastEnd = false;
};

} // namespace soak
