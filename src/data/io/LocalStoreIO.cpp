/*
 * Turns the store's one record into arrays in memory and back. The first stream to open the store
 * decodes it into a shared copy, and reads of every stream are served from that copy, never from
 * the slot. Writes gather in a draft owned by the stream; completeWrite turns the draft into text,
 * flushes it, and only then puts it in place of the shared copy. A reader calls startLoad or
 * seekToBlock to set its positions, then reads forward. Reading and writing move the same two
 * positions, so a stream should finish one before it begins the other.
 */
#include "data/io/LocalStoreIO.h"

#include "mirel/MrlGraphics.h"
#include "platform/LocalStoreRecordWriter.h"
#include "platform/LocalStoreSlot.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace data::io {

std::shared_ptr<LocalStoreIO::Store> LocalStoreIO::s_localStore;

namespace {

// Held inside a function so that it is built on first use, whatever the order in which other
// statics start up.
std::function<void(const std::string&)>& logSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

// Positions stop at the largest int instead of wrapping into valid indices.
void advance(int& seek) {
    if (seek < std::numeric_limits<int>::max()) ++seek;
}

const char* const KeyVersion = "version";
const char* const KeyBlockName = "blockName";
const char* const KeyBlockIntSeek = "blockIntSeek";
const char* const KeyBlockStringSeek = "blockStringSeek";
const char* const KeyInts = "ints";
const char* const KeyStrings = "strings";

[[gnu::noinline]] void appendGrowing(std::vector<int32_t>& ints, int32_t value) {
    ints.push_back(value);
}

} // namespace

// An empty function brings back the default output, since log tests the sink before calling it.
void LocalStoreIO::setLog(std::function<void(const std::string&)> sink) {
    logSink() = std::move(sink);
}

void LocalStoreIO::log(const std::string& text) {
    if (logSink()) {
        logSink()(text);
        return;
    }
    // The engine log only shows once its console exists; stderr always does.
    std::fprintf(stderr, "%s\n", text.c_str());
    mirel::MrlGraphics::log(text);
}

LocalStoreIO::LocalStoreIO() {
    if (!s_localStore) {
        // A store that cannot be opened is no save; the next stream tries again.
        if (auto slot = platform::LocalStoreSlot::open(StoreName)) {
            auto store = std::make_shared<Store>();
            // Decoding comes before the clearing below, which empties the record it reads from.
            store->saved = decode(*slot);
            // The save lives on decoded; its record is not kept beside it,
            // and saves reach the store as text (completeWrite).
            slot->data().clear();
            store->slot = std::move(slot);
            s_localStore = std::move(store);
        }
    }
}

bool LocalStoreIO::isStoreOpen() {
    return s_localStore != nullptr;
}
std::string LocalStoreIO::keepDamaged() {
    return s_localStore ? s_localStore->slot->keepDamaged() : std::string("the save store is not open");
}

void LocalStoreIO::reset() {
    s_localStore.reset();
}

// The version is settled first because the array readers below depend on it: with a text version a
// missing array is damage, otherwise it stays empty.
LocalStoreIO::Contents LocalStoreIO::decode(const platform::LocalStoreSlot& slot) {
    const platform::LocalStoreRecord& r = slot.data();
    Contents c;
    bool sound = true;
    if (auto text = r.getText(KeyVersion)) {
        c.version = Contents::Version::Text;
        c.versionText = *text;
    } else if (r.getInt(KeyVersion)) {
        c.version = Contents::Version::Cleared;
    } else if (r.has(KeyVersion)) {
        sound = false;
    }
    // A key of the wrong kind is damage; a missing key is an empty array,
    // except in a whole save, which holds all five.
    auto texts = [&](const char* key, std::vector<std::string>& out) {
        if (auto v = r.getTexts(key))
            out = std::move(*v);
        else if (r.has(key) || c.version == Contents::Version::Text)
            sound = false;
    };
    auto ints = [&](const char* key, std::vector<int32_t>& out) {
        if (auto v = r.getInts(key))
            out = std::move(*v);
        else if (r.has(key) || c.version == Contents::Version::Text)
            sound = false;
    };
    texts(KeyBlockName, c.blockName);
    ints(KeyBlockIntSeek, c.blockIntSeek);
    ints(KeyBlockStringSeek, c.blockStringSeek);
    ints(KeyInts, c.ints);
    texts(KeyStrings, c.strings);
    // The three block arrays are parallel, one entry of each per block; the loop below indexes all
    // of them by the name's index and relies on equal lengths.
    if (c.blockIntSeek.size() != c.blockName.size() || c.blockStringSeek.size() != c.blockName.size())
        sound = false;
    // A start equal to the array's size is valid: it belongs to a block with no values at the end.
    // With 3 integers, a start of 3 passes and 4 is damage.
    for (size_t i = 0; sound && i < c.blockName.size(); ++i) {
        if (c.blockIntSeek[i] < 0 || static_cast<size_t>(c.blockIntSeek[i]) > c.ints.size() ||
            c.blockStringSeek[i] < 0 || static_cast<size_t>(c.blockStringSeek[i]) > c.strings.size())
            sound = false;
    }
    if (!sound) {
        log("Save store \"" + std::string(StoreName) + "\" holds a damaged record, read as no save; " +
            slot.keepDamaged() + ".");
        // The empty contents have the version Absent, so hasSave answers false and no block can be
        // found.
        return Contents{};
    }
    return c;
}

LocalStoreIO::Contents& LocalStoreIO::continueStored() {
    // Appending without startWrite continues the stored save, as the store would.
    m_draft = s_localStore ? s_localStore->saved : Contents{};
    return *m_draft;
}

void LocalStoreIO::startWrite() {
    m_draft = Contents{};
    m_draft->version = Contents::Version::Text;
    m_draft->versionText = Version;
    // A save is about as long as the last one: room for that and some more
    // spares the growing copies of thousands of values.
    if (s_localStore) {
        const Contents& last = s_localStore->saved;
        // An eighth more than last time: 800 integers reserve room for 900.
        auto roomFor = [](size_t count) { return count + count / 8; };
        m_draft->blockName.reserve(roomFor(last.blockName.size()));
        m_draft->blockIntSeek.reserve(roomFor(last.blockIntSeek.size()));
        m_draft->blockStringSeek.reserve(roomFor(last.blockStringSeek.size()));
        m_draft->ints.reserve(roomFor(last.ints.size()));
        m_draft->strings.reserve(roomFor(last.strings.size()));
    }
}

// Adds one entry to each of the three parallel arrays. After 5 integers and 2 texts written from
// position 0, the block records the starts 5 and 2.
void LocalStoreIO::startBlock(const std::string& name) {
    Contents& d = draft();
    d.blockName.push_back(name);
    d.blockIntSeek.push_back(m_intSeek);
    d.blockStringSeek.push_back(m_stringSeek);
}

void LocalStoreIO::writeInt(int32_t value) {
    // A save writes thousands of integers: the growth stays out of this path.
    std::vector<int32_t>& ints = draft().ints;
    if (ints.size() == ints.capacity()) {
        appendGrowing(ints, value);
    } else {
        ints.push_back(value);
    }
    advance(m_intSeek);
}

void LocalStoreIO::writeInts(const int32_t* values, size_t count) {
    auto& ints = draft().ints;
    ints.insert(ints.end(), values, values + count);
    // Added in 64 bits, then capped as advance does: 2147483640 plus 10 gives 2147483647 and not a
    // negative position.
    const int64_t seek = static_cast<int64_t>(m_intSeek) + static_cast<int64_t>(count);
    m_intSeek = static_cast<int>(std::min<int64_t>(seek, std::numeric_limits<int>::max()));
}

void LocalStoreIO::writeString(const std::string& value) {
    draft().strings.push_back(value);
    advance(m_stringSeek);
}

// The draft is gone after this call whatever the result, so a failed save has to be written again
// from startWrite. With the store open and no draft there is nothing to store, which counts as
// success.
bool LocalStoreIO::completeWrite() {
    if (!s_localStore) {
        m_draft.reset();
        log("Save not written: the save store could not be opened.");
        return false;
    }
    if (!m_draft) return true;
    Contents written = std::move(*m_draft);
    // A moved-from optional still holds a value; without the reset, the next write lacking a
    // startWrite would append to the emptied draft instead of continuing the stored save.
    m_draft.reset();

    // The record's text straight from the values, keys in the record's order.
    platform::LocalStoreRecordWriter record;
    record.reserve(s_localStore->recordBytes + s_localStore->recordBytes / 8);
    record.addInts(KeyBlockIntSeek, written.blockIntSeek);
    record.addTexts(KeyBlockName, written.blockName);
    record.addInts(KeyBlockStringSeek, written.blockStringSeek);
    record.addInts(KeyInts, written.ints);
    record.addTexts(KeyStrings, written.strings);
    // An Absent version adds no key, and decode reads a missing key as Absent again. Cleared is
    // stored as an integer, which decode tells from a save by its kind alone.
    if (written.version == Contents::Version::Text)
        record.addText(KeyVersion, written.versionText);
    else if (written.version == Contents::Version::Cleared)
        record.addInt(KeyVersion, 0);
    const std::string json = record.take();

    if (!s_localStore->slot->flushJson(json)) {
        log("Save not written: the save store refused the flush; the previous save stands.");
        return false;
    }
    // Reached only after a successful flush, so the shared copy that readers see matches what the
    // store holds.
    s_localStore->recordBytes = json.size();
    s_localStore->saved = std::move(written);
    return true;
}

void LocalStoreIO::startLoad() {
    m_intSeek = 0;
    m_stringSeek = 0;
    m_readPastEnd = false;
}

// Passing the returned index back as `after` walks through blocks of the same name: after = 2
// starts the search at index 3, and the default -1 at 0.
int LocalStoreIO::seekToBlock(const std::string& name, int after) {
    if (!s_localStore) return -1;
    const Contents& c = s_localStore->saved;
    // Widened so that after = INT_MAX cannot wrap round to the first block.
    long long first = static_cast<long long>(after) + 1;
    if (first < 0) first = 0;
    for (size_t i = static_cast<size_t>(first); i < c.blockName.size(); ++i) {
        if (c.blockName[i] == name) {
            m_intSeek = c.blockIntSeek[i];
            m_stringSeek = c.blockStringSeek[i];
            m_block = static_cast<int>(i);
            return m_block;
        }
    }
    return -1;
}

int32_t LocalStoreIO::readInt() {
    // The position is taken before it advances, so a failed read still uses up its place and later
    // reads stay in step.
    int at = m_intSeek;
    advance(m_intSeek);
    if (!s_localStore || at < 0 || static_cast<size_t>(at) >= s_localStore->saved.ints.size()) {
        m_readPastEnd = true;
        return 0;
    }
    return s_localStore->saved.ints[static_cast<size_t>(at)];
}

std::optional<std::string> LocalStoreIO::readString() {
    int at = m_stringSeek;
    advance(m_stringSeek);
    if (!s_localStore || at < 0 || static_cast<size_t>(at) >= s_localStore->saved.strings.size()) {
        m_readPastEnd = true;
        return std::nullopt;
    }
    return s_localStore->saved.strings[static_cast<size_t>(at)];
}

// With the next block starting at 12 and the position at 5, the answer is 7. Before any seek
// m_block is -1, so the count runs to the start of block 0.
int LocalStoreIO::intsBeforeNextBlock() {
    if (!s_localStore) return 0;
    const Contents& c = s_localStore->saved;
    const size_t next = static_cast<size_t>(m_block + 1);
    const long long end =
        next < c.blockIntSeek.size() ? c.blockIntSeek[next] : static_cast<long long>(c.ints.size());
    return static_cast<int>(std::max(0LL, end - m_intSeek));
}

// The version text must match exactly; a sound record with another version counts as no save,
// though its blocks stay loaded and can be sought.
bool LocalStoreIO::hasSave() {
    return s_localStore && s_localStore->saved.version == Contents::Version::Text &&
           s_localStore->saved.versionText == Version;
}

// Goes through the normal write path with empty arrays, so a refused flush leaves the previous
// save in place here too.
bool LocalStoreIO::clearSave() {
    startWrite();
    m_draft->version = Contents::Version::Cleared;
    m_draft->versionText.clear();
    return completeWrite();
}

} // namespace data::io
