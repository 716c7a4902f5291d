/*
 * Draws a 32-bit picture scaled into a rectangle and paints the area around it. When both scales
 * are whole and nothing is clipped, source rows are widened and the results repeated; otherwise a
 * column table is worked out once and each target row looks its pixels up in it.
 */
#include "platform/NearestBlit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// One target row from one source row, each source pixel repeated `times`.
void widenRow(const uint32_t* from, int count, int times, uint32_t* to) {
    if (times == 1) {
        std::memcpy(to, from, size_t(count) * 4);
    } else if (times == 2) {
        for (int i = 0; i < count; ++i) {
            // The multiplication puts the pixel in both halves of the word, so the 8 bytes hold it
            // twice in either byte order.
            const uint64_t pair = uint64_t(from[i]) * 0x100000001ull;
            std::memcpy(to + 2 * i, &pair, 8);
        }
    } else {
        for (int i = 0; i < count; ++i)
            std::fill_n(to + i * times, times, from[i]);
    }
}

} // namespace

void blitNearest(const ConstPixelRows& source, const PixelRows& target, const IntRect& to) {
    if (to.empty() || source.width <= 0 || source.height <= 0) return;
    const IntRect shown = to.intersect(IntRect{0, 0, target.width, target.height});
    if (shown.empty()) return;
    const int64_t sw = source.width, sh = source.height, dw = to.width, dh = to.height;
    // The source row or column under the centre of target row or column i
    // of `to`: floor((i + 0.5) * source / to).
    auto sourceRow = [&](int64_t i) { return int((2 * i + 1) * sh / (2 * dh)); };
    // This path writes the whole of `to` without clipping, so a partly hidden rectangle must take
    // the general one.
    if (dw % sw == 0 && dh % sh == 0 && shown == to) {
        const int across = int(dw / sw), down = int(dh / sh);
        for (int row = 0; row < source.height; ++row) {
            uint32_t* first = target.pixels + size_t(to.y + row * down) * size_t(target.stride) + to.x;
            widenRow(source.pixels + size_t(row) * size_t(source.stride), source.width, across, first);
            for (int again = 1; again < down; ++again)
                std::memcpy(first + size_t(again) * size_t(target.stride), first, size_t(to.width) * 4);
        }
        return;
    }
    thread_local std::vector<int> columns;
    columns.resize(size_t(shown.width));
    // Counted from the left edge of `to`, not of the visible part, so clipping does not shift the
    // picture. Three source columns over five target columns give 0, 0, 1, 2, 2.
    for (int i = 0; i < shown.width; ++i)
        columns[size_t(i)] = int((2 * int64_t(shown.x - to.x + i) + 1) * sw / (2 * dw));
    int lastRow = -1;
    const uint32_t* lastLine = nullptr;
    for (int y = shown.y; y < shown.bottom(); ++y) {
        uint32_t* line = target.pixels + size_t(y) * size_t(target.stride) + shown.x;
        const int row = sourceRow(y - to.y);
        // When enlarging, neighbouring target rows often share a source row, and the finished line
        // is copied. The initial -1 matches no row.
        if (row == lastRow) {
            std::memcpy(line, lastLine, size_t(shown.width) * 4);
            continue;
        }
        const uint32_t* from = source.pixels + size_t(row) * size_t(source.stride);
        for (int i = 0; i < shown.width; ++i)
            line[i] = from[columns[size_t(i)]];
        lastRow = row;
        lastLine = line;
    }
}

void fillOutside(const PixelRows& target, const IntRect& keep, uint32_t value) {
    const IntRect inside = keep.intersect(IntRect{0, 0, target.width, target.height});
    for (int y = 0; y < target.height; ++y) {
        uint32_t* line = target.pixels + size_t(y) * size_t(target.stride);
        // A row that misses the kept rectangle is filled whole; the others only left and right of
        // it.
        if (inside.empty() || y < inside.y || y >= inside.bottom()) {
            std::fill_n(line, target.width, value);
            continue;
        }
        std::fill(line, line + inside.x, value);
        std::fill(line + inside.right(), line + target.width, value);
    }
}

} // namespace platform
