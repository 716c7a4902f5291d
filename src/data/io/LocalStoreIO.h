#pragma once

#include "data/io/SaveGameIO.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class LocalStoreSlot;
}

namespace data::io {

// The save stream over the local store "duvessa". All streams share one
// store handle, opened by the first stream that succeeds; each stream has
// its own positions, both 0 when it is made.
//
// A write is prepared in the stream's memory and reaches the store only at
// completeWrite, whole: until then, and when the write fails or is dropped,
// the store and every reader still see the previous save.
class LocalStoreIO : public SaveGameIO {
public:
    static constexpr const char* StoreName = "duvessa";
    static constexpr const char* Version = "1.3";

    LocalStoreIO();

    void startWrite() override;
    void startBlock(const std::string& name) override;
    void writeInt(int32_t value) override;
    void writeInts(const int32_t* values, size_t count) override;
    void writeString(const std::string& value) override;
    bool completeWrite() override;

    void startLoad() override;
    int seekToBlock(const std::string& name, int after = -1) override;
    int32_t readInt() override;
    std::optional<std::string> readString() override;
    int intsBeforeNextBlock() override;
    bool readPastEnd() const override { return m_readPastEnd; }

    bool hasSave() override;
    bool clearSave() override;

    int intSeek() const { return m_intSeek; }
    int stringSeek() const { return m_stringSeek; }

    // Whether a stream has opened the store in this run.
    static bool isStoreOpen();
    // The stored save record copied beside the store before a save can write
    // over it (a save the game refuses); what became of it, for a log line.
    static std::string keepDamaged();
    // Forgets the shared handle, so the next stream opens the store again (tests).
    static void reset();
    // Where failures are reported: by default stderr and the engine log.
    static void setLog(std::function<void(const std::string&)> sink);
    static void log(const std::string& text);

private:
    // The six keys of the store, decoded.
    struct Contents {
        enum class Version { Absent, Cleared, Text };
        Version version = Version::Absent;
        std::string versionText;
        std::vector<std::string> blockName;
        std::vector<int32_t> blockIntSeek;
        std::vector<int32_t> blockStringSeek;
        std::vector<int32_t> ints;
        std::vector<std::string> strings;
    };
    struct Store {
        std::shared_ptr<platform::LocalStoreSlot> slot;
        Contents saved;
        // The length of the last record written, room for the next one.
        size_t recordBytes = 0;
    };

    static Contents decode(const platform::LocalStoreSlot& slot);
    // The save being written; every integer of a save passes here.
    Contents& draft() { return m_draft ? *m_draft : continueStored(); }
    Contents& continueStored();

    static std::shared_ptr<Store> s_localStore;
    int m_intSeek = 0;
    int m_stringSeek = 0;
    // The block found by the last seek; -1 before one.
    int m_block = -1;
    bool m_readPastEnd = false;
    std::optional<Contents> m_draft;
};

} // namespace data::io
