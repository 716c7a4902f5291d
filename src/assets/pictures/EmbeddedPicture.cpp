#include "assets/pictures/EmbeddedPicture.h"

#include "platform/EmbeddedText.h"

#include <memory>

namespace dv {

platform::BitmapPtr EmbeddedPicture::decode(std::span<const unsigned char> png) {
    return platform::Bitmap::loadPng(png.data(), png.size());
}

mirel::MrlImageClass EmbeddedPicture::imageClass(const std::string& name,
                                                 std::span<const unsigned char> png) {
    auto decoded = std::make_shared<platform::BitmapPtr>();
    return {name, [decoded, png]() -> platform::BitmapPtr {
                if (!*decoded) *decoded = decode(png);
                return *decoded ? (*decoded)->clone() : nullptr;
            }};
}

std::string_view EmbeddedPicture::manifest() {
    return platform::embeddedText(art_manifest);
}

} // namespace dv
