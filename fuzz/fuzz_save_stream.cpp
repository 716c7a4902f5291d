// The save stream over any store contents: JSON text as found on the device,
// records of every shape, and written saves read back. Reading must never
// crash, and a save that was written must read back exactly.
#include "data/io/LocalStoreIO.h"
#include "platform/LocalStoreMemory.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using data::io::LocalStoreIO;
using platform::LocalStoreMemory;
using platform::LocalStoreRecord;

namespace {

const char* const BlockNames[] = {"Map", "Chest", "Item", "Mob", "Player"};

// One draw in eight gives free text of up to 12 bytes, possibly empty; the others pick one of the
// five names, so repeated names are common. Once the input is used up, draws return their lowest
// value, and the name is empty.
std::string blockName(FuzzedDataProvider& in) {
    if (in.ConsumeIntegralInRange(0, 7) == 0) return in.ConsumeRandomLengthString(12);
    return BlockNames[in.ConsumeIntegralInRange<size_t>(0, 4)];
}

// Gives 0 to 12 values within lo and hi, both included. If the input ends midway, the remaining
// values are lo.
std::vector<int32_t> ints(FuzzedDataProvider& in, int32_t lo, int32_t hi) {
    std::vector<int32_t> out(in.ConsumeIntegralInRange<size_t>(0, 12));
    for (auto& v : out)
        v = in.ConsumeIntegralInRange(lo, hi);
    return out;
}

std::vector<std::string> texts(FuzzedDataProvider& in) {
    std::vector<std::string> out(in.ConsumeIntegralInRange<size_t>(0, 12));
    for (auto& v : out)
        v = in.ConsumeRandomLengthString(8);
    return out;
}

// Each key absent, of its own kind, or of another kind.
LocalStoreRecord shapedRecord(FuzzedDataProvider& in) {
    LocalStoreRecord r;
    switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0:
        break;
    case 1:
        r.setText("version", "1.3");
        break;
    case 2:
        r.setText("version", in.ConsumeRandomLengthString(4));
        break;
    case 3:
        r.setInt("version", in.ConsumeIntegral<int32_t>());
        break;
    default:
        r.setBool("version", in.ConsumeBool());
        break;
    }
    auto intKey = [&](const char* key, int32_t lo, int32_t hi) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            break;
        case 1:
            r.setTexts(key, texts(in));
            break;
        case 2:
            r.setNumber(key, in.ConsumeFloatingPoint<double>());
            break;
        default:
            r.setInts(key, ints(in, lo, hi));
            break;
        }
    };
    auto textKey = [&](const char* key) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            break;
        case 1:
            r.setInts(key, ints(in, INT32_MIN, INT32_MAX));
            break;
        case 2:
            r.setText(key, in.ConsumeRandomLengthString(8));
            break;
        default: {
            std::vector<std::string> names(in.ConsumeIntegralInRange<size_t>(0, 12));
            for (auto& n : names)
                n = blockName(in);
            r.setTexts(key, names);
        }
        }
    };
    textKey("blockName");
    // The lists hold at most 12 entries, so -2 to 14 covers places before the start, inside, and
    // past the end. Each list draws its own length, so they need not agree with one another.
    intKey("blockIntSeek", -2, 14);
    intKey("blockStringSeek", -2, 14);
    intKey("ints", INT32_MIN, INT32_MAX);
    textKey("strings");
    return r;
}

// Makes random calls in random order and ignores their results: just a crash counts here. Each
// step uses up input, and the cap of 64 bounds the time spent on a long one.
void readAround(LocalStoreIO& io, FuzzedDataProvider& in) {
    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
            io.seekToBlock(blockName(in), in.ConsumeIntegral<int>());
            break;
        case 1:
            io.seekToBlock(blockName(in));
            break;
        case 2:
            io.readInt();
            break;
        case 3:
            io.readString();
            break;
        case 4:
            io.startLoad();
            break;
        default:
            io.hasSave();
            break;
        }
    }
}

// Texts that are not UTF-8 are kept with replacement characters.
std::string asStored(const std::string& s) {
    // The expected text comes from the same JSON round trip that the stored record takes, so the
    // replacement rule is not repeated here. Two different texts can come out equal.
    LocalStoreRecord probe;
    probe.setText("s", s);
    return LocalStoreRecord::fromJson(probe.toJson())->getText("s").value_or("");
}

// One written block, kept as the model that the reading is compared with.
struct Block {
    std::string name;
    std::vector<int32_t> ints;
    std::vector<std::string> strings;
};

// Writes up to 10 blocks, passes the stored record through JSON text, and reads the blocks back in
// the order written, trapping at the first difference. When the store is told to fail its flush,
// the write must report failure, and the reading after it just has to survive.
void writeAndReadBack(FuzzedDataProvider& in, LocalStoreMemory& memory) {
    std::vector<Block> blocks(in.ConsumeIntegralInRange<size_t>(0, 10));
    for (auto& b : blocks) {
        b.name = blockName(in);
        b.ints = ints(in, INT32_MIN, INT32_MAX);
        b.strings = texts(in);
    }
    bool refuse = in.ConsumeBool();
    memory.setFailFlush(refuse);
    {
        LocalStoreIO writer;
        writer.startWrite();
        for (const auto& b : blocks) {
            writer.startBlock(b.name);
            for (int32_t v : b.ints)
                writer.writeInt(v);
            for (const auto& s : b.strings)
                writer.writeString(s);
        }
        // The result must be the opposite of refuse: true with a working flush, false with a
        // failing one. Equal values mean a wrong report.
        if (writer.completeWrite() == refuse) __builtin_trap();
    }
    memory.setFailFlush(false);
    // Read back through a stream of a later run, from the record as the
    // database would hand it back.
    if (auto stored = memory.stored(LocalStoreIO::StoreName)) {
        auto reparsed = LocalStoreRecord::fromJson(stored->toJson());
        if (!reparsed) __builtin_trap();
        memory.put(LocalStoreIO::StoreName, *reparsed);
    }
    // The reset comes after the reparsed record is put in place, so the reader starts from that
    // record and not from state the writer left.
    LocalStoreIO::reset();
    LocalStoreIO reader;
    if (refuse) {
        readAround(reader, in);
        return;
    }
    // This holds for zero blocks too: an empty save is still a save.
    if (!reader.hasSave()) __builtin_trap();
    // Maps each name, as stored, to the index of its last block found, with -1 before the first. A
    // seek must return the next block of that name after the given index. For Map, Item, Map the
    // seeks are Map from -1, giving 0; Item from -1, giving 1; Map from 0, giving 2. Keying by the
    // stored form matters, since names that become equal in the store share one sequence.
    std::map<std::string, int> last;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        auto it = last.try_emplace(asStored(b.name), -1).first;
        int found = reader.seekToBlock(it->first, it->second);
        if (found != static_cast<int>(i)) __builtin_trap();
        it->second = found;
        for (int32_t v : b.ints)
            if (reader.readInt() != v) __builtin_trap();
        for (const auto& s : b.strings) {
            // A missing text fails even where the expected one is empty.
            auto got = reader.readString();
            if (!got || *got != asStored(s)) __builtin_trap();
        }
    }
    // Past its last block, each name must give -1; in the example above, Map from 2.
    for (const auto& [name, index] : last)
        if (reader.seekToBlock(name, index) != -1) __builtin_trap();
    if (!reader.clearSave() || reader.hasSave()) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Runs once before the first input, so the stream's log stays silent for the whole run.
    LocalStoreIO::setLog([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider in(bytes, size);
    // Each input gets a new store, installed before the reset, so nothing carries over from the
    // input before.
    auto memory = std::make_shared<LocalStoreMemory>();
    platform::LocalStore::install(memory);
    LocalStoreIO::reset();

    // Integers are taken from the end of the input and texts from the front, so the last byte
    // picks the case: modulo 3, a 0 gives the JSON case.
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: {
        // A backslash followed by a character other than a backslash ends this text early, so a
        // seed must double its backslashes. Text that does not parse leaves the store empty, and
        // the reads then run without a save.
        std::string json = in.ConsumeRandomLengthString(4096);
        if (auto record = LocalStoreRecord::fromJson(json)) memory->put(LocalStoreIO::StoreName, *record);
        LocalStoreIO io;
        readAround(io, in);
        break;
    }
    case 1: {
        memory->put(LocalStoreIO::StoreName, shapedRecord(in));
        LocalStoreIO io;
        readAround(io, in);
        break;
    }
    default:
        writeAndReadBack(in, *memory);
        break;
    }

    LocalStoreIO::reset();
    platform::LocalStore::install(nullptr);
    return 0;
}
