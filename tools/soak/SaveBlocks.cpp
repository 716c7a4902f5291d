#include "SaveBlocks.h"

#include "data/io/LocalStoreIO.h"
#include "platform/LocalStoreRecord.h"

#include <sstream>

namespace soak {

namespace {

struct Digest {
    uint64_t h = 1469598103934665603ull;
    void byte(unsigned char b) {
        h ^= b;
        h *= 1099511628211ull;
    }
    void number(int64_t v) {
        for (int i = 0; i < 8; ++i)
            byte(static_cast<unsigned char>(static_cast<uint64_t>(v) >> (8 * i)));
    }
    void text(const std::string& s) {
        number(static_cast<int64_t>(s.size()));
        for (char c : s)
            byte(static_cast<unsigned char>(c));
    }
};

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

std::string SaveBlocks::firstDifference(const SaveBlocks& other) const {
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
    return SaveBlocks{std::move(*names), std::move(*intStarts), std::move(*stringStarts), std::move(*ints),
                      std::move(*strings)};
}

void MemoryStream::startBlock(const std::string& name) {
    blocks.names.push_back(name);
    blocks.intStarts.push_back(static_cast<int32_t>(blocks.ints.size()));
    blocks.stringStarts.push_back(static_cast<int32_t>(blocks.strings.size()));
}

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

int32_t MemoryStream::readInt() {
    const size_t at = m_int++;
    return at < blocks.ints.size() ? blocks.ints[at] : 0;
}

std::optional<std::string> MemoryStream::readString() {
    const size_t at = m_string++;
    if (at >= blocks.strings.size()) return std::nullopt;
    return blocks.strings[at];
}

} // namespace soak
