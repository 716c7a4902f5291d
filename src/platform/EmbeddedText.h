#pragma once

#include <span>
#include <string_view>

namespace platform {

// Bytes that the build embedded (cmake/Embed.cmake) read as text.
inline std::string_view embeddedText(std::span<const unsigned char> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// One embedded file of a generated list: its file name ("items.txt") and bytes.
struct EmbeddedFile {
    std::string_view name;
    std::span<const unsigned char> bytes;
};

} // namespace platform
