#pragma once

#include <span>
#include <string_view>

namespace platform {

// Bytes that the build embedded (cmake/Embed.cmake) read as text.
inline std::string_view embeddedText(std::span<const unsigned char> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace platform
