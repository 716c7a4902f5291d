#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Bitmap.h"

// The baked pictures (assets/art, tools/art) as PNG bytes: art_<Class> for
// every class of the baker's manifest, and the manifest itself, art_manifest:
// "sheet CLASS W H COUNT START" and the frame names, or "picture CLASS W H".
#include "embedded/art_pictures.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace dv {

// Turns embedded PNG bytes into loadable picture classes.
class EmbeddedPicture {
public:
    // make() decodes the bytes on its first call and hands out a new copy of
    // the pixels at every call, so no two loads share a bitmap. Null when the
    // bytes are not a PNG.
    static mirel::MrlImageClass imageClass(const std::string& name, std::span<const unsigned char> png);
    static platform::BitmapPtr decode(std::span<const unsigned char> png);
    // Starts decoding these PNGs one after another on a background thread
    // of its own; the first make() of a class of the same bytes takes those
    // pixels (waiting for a decode under way) rather than decoding them
    // itself. Nothing waits for the thread, exit included.
    static void decodeAhead(std::initializer_list<std::span<const unsigned char>> pngs);
    static std::string_view manifest();
};

} // namespace dv
