/*
 * Carries a whole save between the game's stream interface, the store's record and a compact byte
 * string, and tells where two saves differ. MemoryStream collects blocks while the game writes,
 * then serves them back from separate read positions for integers and texts. The record and the
 * byte form both rebuild the same five lists, so either can feed a MemoryStream. Comparison works
 * on those lists directly, except after a reload, where unequal saves first pass through the
 * game's own reader.
 */
#include "SaveBlocks.h"

#include "data/io/LocalStoreIO.h"
#include "dv/DvSaveCheck.h"
#include "platform/LocalStoreRecord.h"

#include <algorithm>
#include <exception>
#include <sstream>

namespace soak {

namespace {

struct Digest {
    uint64_t h = 1469598103934665603ull;
    void byte(unsigned char b) {
        h ^= b;
        h *= 1099511628211ull;
    }
    // Takes the bytes lowest first by shifting, so the result does not depend on the machine's
    // byte order.
    void number(int64_t v) {
        for (int i = 0; i < 8; ++i)
            byte(static_cast<unsigned char>(static_cast<uint64_t>(v) >> (8 * i)));
    }
    void text(const std::string& s) {
        // The length goes in first, so that the texts "ab", "c" and "a", "bc" feed different
        // bytes.
        number(static_cast<int64_t>(s.size()));
        for (char c : s)
            byte(static_cast<unsigned char>(c));
    }
};

// Entries are compared before sizes: {1, 9} against {1, 2, 3} gives "int[1]: 9 vs 2", while {1, 2}
// against {1, 2, 3} gives "int: 2 vs 3 entries". Equal lists give an empty text.
template <class T>
std::string listDifference(const char* what, const std::vector<T>& a, const std::vector<T>& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    std::ostringstream out;
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) {
            out << what << "[" << i << "]: " << a[i] << " vs " << b[i];
            return out.str();
        }
    if (a.size() != b.size()) out << what << ": " << a.size() << " vs " << b.size() << " entries";
    return out.str();
}

} // namespace

uint64_t SaveBlocks::digest() const {
    Digest d;
    d.number(static_cast<int64_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        d.text(names[i]);
        // A name without a start counts as -1, so lists of uneven length can still be digested.
        d.number(i < intStarts.size() ? intStarts[i] : -1);
        d.number(i < stringStarts.size() ? stringStarts[i] : -1);
    }
    d.number(static_cast<int64_t>(ints.size()));
    for (int32_t v : ints)
        d.number(v);
    d.number(static_cast<int64_t>(strings.size()));
    for (const auto& s : strings)
        d.text(s);
    return d.h;
}

// Blocks come first because a block that grew shifts the start of the next one. With "a" at 0 and
// "b" at 5 in one save and 7 in the other, the report names "b" and adds that "a" has 5 vs 7 ints.
// A change that moves no start, such as one in the last block, is found by the plain lists below.
std::string SaveBlocks::firstDifference(const SaveBlocks& other) const {
    // The block a difference lies in, by its integer position.
    for (size_t b = 0; b < names.size() && b < other.names.size(); ++b) {
        if (names[b] != other.names[b] || intStarts[b] != other.intStarts[b] ||
            stringStarts[b] != other.stringStarts[b]) {
            std::ostringstream out;
            out << "block " << b << " \"" << names[b] << "\" (ints from " << intStarts[b] << ") vs \""
                << other.names[b] << "\" (ints from " << other.intStarts[b] << ")";
            if (b > 0)
                out << ", after \"" << names[b - 1] << "\" of " << intStarts[b] - intStarts[b - 1] << " vs "
                    << other.intStarts[b] - other.intStarts[b - 1] << " ints";
            return out.str();
        }
    }
    for (const std::string& d :
         {listDifference("block", names, other.names),
          listDifference("block int start", intStarts, other.intStarts),
          listDifference("block text start", stringStarts, other.stringStarts),
          listDifference("int", ints, other.ints), listDifference("text", strings, other.strings)})
        if (!d.empty()) return d;
    return {};
}

std::optional<SaveBlocks> SaveBlocks::fromRecord(const platform::LocalStoreRecord& record) {
    const auto version = record.getText("version");
    if (!version || *version != data::io::LocalStoreIO::Version) return std::nullopt;
    auto names = record.getTexts("blockName");
    auto intStarts = record.getInts("blockIntSeek");
    auto stringStarts = record.getInts("blockStringSeek");
    auto ints = record.getInts("ints");
    auto strings = record.getTexts("strings");
    if (!names || !intStarts || !stringStarts || !ints || !strings) return std::nullopt;
    // Must follow the order of the struct's fields: both lists of starts have the same type, so
    // swapping them would still compile.
    return SaveBlocks{std::move(*names), std::move(*intStarts), std::move(*stringStarts), std::move(*ints),
                      std::move(*strings)};
}

platform::LocalStoreRecord SaveBlocks::toRecord() const {
    platform::LocalStoreRecord record;
    record.setText("version", data::io::LocalStoreIO::Version);
    record.setTexts("blockName", names);
    record.setInts("blockIntSeek", intStarts);
    record.setInts("blockStringSeek", stringStarts);
    record.setInts("ints", ints);
    record.setTexts("strings", strings);
    return record;
}

std::string SaveBlocks::reloadDifference(const SaveBlocks& reloaded, int& grown) const {
    grown = 0;
    if (*this == reloaded) return {};
    // The game's own records of both saves: the reloaded one is written
    // back with each grown monster's charges cut to those first saved, and
    // must then give this save again.
    dv::DvSaveCheck::Save before, after;
    try {
        MemoryStream first(*this), second(reloaded);
        before = dv::DvSaveCheck::read(first);
        after = dv::DvSaveCheck::read(second);
    } catch (const std::exception& e) {
        return std::string("a save is refused: ") + e.what();
    }
    auto& mobs = after.floor.mobs;
    for (size_t i = 0; i < mobs.size() && i < before.floor.mobs.size(); ++i) {
        const auto& saved = before.floor.mobs[i].charges;
        auto& charges = mobs[i].charges;
        // Grown means longer with the saved charges unchanged at the front: saved {} and reloaded
        // {2, 1} is cut back to {} and counted. A charge that changed in value is left alone, so
        // it still shows up as a difference.
        if (charges.size() > saved.size() && std::equal(saved.begin(), saved.end(), charges.begin())) {
            charges = saved;
            ++grown;
        }
    }
    // Writing again recomputes the block starts, which the extra charges had shifted. Monsters
    // found in just one save are not skipped either, as the whole save is compared.
    MemoryStream rewritten;
    after.write(rewritten);
    return firstDifference(rewritten.blocks);
}

namespace {

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC 0x02,
// and 0 still takes one byte.
void putVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

void putText(std::string& out, const std::string& s) {
    putVarint(out, s.size());
    out += s;
}

// Once ok turns false it stays so, and failed reads give 0 or an empty text, so callers may check
// it after several reads.
struct Reader {
    const uint8_t* at;
    const uint8_t* end;
    bool ok = true;
    uint64_t varint() {
        uint64_t v = 0;
        // Ten bytes at most; a tenth that still asks for more is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at == end) {
                ok = false;
                return 0;
            }
            const uint8_t b = *at++;
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    // A count that the remaining bytes can hold (each entry takes one at least).
    size_t count() {
        // The bound stops a huge count before any loop or text uses it: 1000 with 3 bytes left
        // fails at once and gives 0.
        const uint64_t n = varint();
        if (n > static_cast<uint64_t>(end - at)) ok = false;
        return ok ? static_cast<size_t>(n) : 0;
    }
    int32_t integer() {
        const uint64_t z = varint();
        // Undoes zigzag: 3 gives 1 ^ -1, which is -2.
        return static_cast<int32_t>(static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1));
    }
    std::string text() {
        const size_t n = count();
        std::string s(reinterpret_cast<const char*>(at), n);
        at += n;
        return s;
    }
};

// Interleaves the signs so that small negatives stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
// Widening to 64 bits first keeps the lowest int32_t from overflowing.
uint64_t zigzag(int32_t v) {
    return (static_cast<uint64_t>(static_cast<int64_t>(v)) << 1) ^
           static_cast<uint64_t>(static_cast<int64_t>(v) >> 63);
}

} // namespace

std::string SaveBlocks::encode() const {
    std::string out;
    putVarint(out, names.size());
    for (size_t b = 0; b < names.size(); ++b) {
        putText(out, names[b]);
        // A missing start is written as 0, since decode expects two starts after every name.
        putVarint(out, zigzag(b < intStarts.size() ? intStarts[b] : 0));
        putVarint(out, zigzag(b < stringStarts.size() ? stringStarts[b] : 0));
    }
    putVarint(out, ints.size());
    for (int32_t v : ints)
        putVarint(out, zigzag(v));
    putVarint(out, strings.size());
    for (const auto& s : strings)
        putText(out, s);
    return out;
}

// Reads in exactly the order encode writes, so the two must change together. A failure drops
// everything read so far; bytes after the last text are ignored.
std::optional<SaveBlocks> SaveBlocks::decode(const uint8_t* data, size_t size) {
    Reader in{data, data + size};
    SaveBlocks s;
    const size_t blocks = in.count();
    for (size_t b = 0; b < blocks && in.ok; ++b) {
        s.names.push_back(in.text());
        s.intStarts.push_back(in.integer());
        s.stringStarts.push_back(in.integer());
    }
    const size_t ints = in.count();
    for (size_t i = 0; i < ints && in.ok; ++i)
        s.ints.push_back(in.integer());
    const size_t texts = in.count();
    for (size_t i = 0; i < texts && in.ok; ++i)
        s.strings.push_back(in.text());
    if (!in.ok) return std::nullopt;
    return s;
}

// The starts are the current list lengths, so this must be called before the block's own values
// are written.
void MemoryStream::startBlock(const std::string& name) {
    blocks.names.push_back(name);
    blocks.intStarts.push_back(static_cast<int32_t>(blocks.ints.size()));
    blocks.stringStarts.push_back(static_cast<int32_t>(blocks.strings.size()));
}

// Passing the index of the last hit as after finds the next block of the same name. A miss returns
// -1 and leaves the read positions where they were.
int MemoryStream::seekToBlock(const std::string& name, int after) {
    for (size_t i = static_cast<size_t>(after < -1 ? 0 : after + 1); i < blocks.names.size(); ++i) {
        if (blocks.names[i] != name) continue;
        m_int = static_cast<size_t>(blocks.intStarts[i]);
        m_string = static_cast<size_t>(blocks.stringStarts[i]);
        m_block = static_cast<int>(i);
        return m_block;
    }
    return -1;
}

// Past the end it gives 0, which could also be a stored value; readPastEnd tells them apart and
// holds until startLoad.
int32_t MemoryStream::readInt() {
    const size_t at = m_int++;
    if (at < blocks.ints.size()) return blocks.ints[at];
    m_pastEnd = true;
    return 0;
}

std::optional<std::string> MemoryStream::readString() {
    const size_t at = m_string++;
    if (at >= blocks.strings.size()) {
        m_pastEnd = true;
        return std::nullopt;
    }
    return blocks.strings[at];
}

} // namespace soak

namespace soak {

// Counts from the read position to the next block's start, or to the end of all integers in the
// last block. With the next start at 9 and the position at 6 it gives 3; a position already beyond
// gives 0, not a wrapped difference.
int MemoryStream::intsBeforeNextBlock() {
    const size_t next = static_cast<size_t>(m_block + 1);
    const size_t end =
        next < blocks.intStarts.size() ? static_cast<size_t>(blocks.intStarts[next]) : blocks.ints.size();
    return end > m_int ? static_cast<int>(end - m_int) : 0;
}

} // namespace soak
