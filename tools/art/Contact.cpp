// The contact sheet: every picture and every sheet frame on one PNG, each
// labelled. Sheet frames of 32 pixels or less are shown at the map zoom of 2
// over the darkest floor colour, so outlines are judged as in play; pictures
// at 1:1 over a checker board that shows their transparent parts.
#include "Baked.h"

#include <algorithm>

namespace art {

namespace {

constexpr int PAGE_W = 1500;
constexpr int MARGIN = 12;
constexpr uint32_t PAGE = 0xFF101014;
constexpr uint32_t FLOOR = 0xFF1C1A22;

void checker(Canvas& c, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; yy += 8)
        for (int xx = 0; xx < w; xx += 8)
            c.fillRect(x + xx, y + yy, std::min(8, w - xx), std::min(8, h - yy),
                       ((xx + yy) / 8) % 2 ? 0xFF3A3A44 : 0xFF2A2A32);
}

struct Placed {
    const Baked* b;
    int y, height;
};

int gZoom = 0;

int zoomOf(const Baked& b) {
    if (gZoom) return gZoom;
    return b.frameW <= 32 && b.frameH <= 32 ? 2 : 1;
}

// Lays the entry out from y; draws only when a canvas is given; returns the
// height used.
int layout(const Baked& b, Canvas* c, int y, const Fonts& fonts) {
    TextStyle head{fonts.text, 15, 0xFFFFE9A8};
    head.bold = true;
    TextStyle label{fonts.text, 10, 0xFFC8C8D0};
    std::string title = b.cls + "  " + std::to_string(b.img.w) + " x " + std::to_string(b.img.h);
    if (b.sheet)
        title += "  (" + std::to_string(b.names.size()) + " frames of " + std::to_string(b.frameW) + " x " +
                 std::to_string(b.frameH) + ")";
    if (c) c->text(title, MARGIN, y, PAGE_W - 2 * MARGIN, head);
    int top = y + 22;
    if (!b.sheet) {
        int z = gZoom ? gZoom : 1;
        int w = std::min(b.img.w, (PAGE_W - 2 * MARGIN) / z);
        if (c) {
            checker(*c, MARGIN, top, w * z, b.img.h * z);
            c->blit(b.img.crop(0, 0, w, b.img.h), MARGIN, top, z);
        }
        return top + b.img.h * z + 14 - y;
    }
    int z = zoomOf(b);
    int cellW = std::max(b.frameW * z + 8, 112), cellH = b.frameH * z + 8 + 26;
    int perRow = std::max(1, (PAGE_W - 2 * MARGIN) / cellW);
    int cols = int(b.img.w / b.frameW);
    for (size_t i = 0; i < b.names.size(); ++i) {
        int cx = MARGIN + int(i % perRow) * cellW, cy = top + int(i / perRow) * cellH;
        if (!c) continue;
        Image f = b.img.crop(int(i % cols) * b.frameW, int(i / cols) * b.frameH, b.frameW, b.frameH);
        c->fillRect(cx, cy, b.frameW * z + 8, b.frameH * z + 8, FLOOR);
        c->blit(f, cx + 4, cy + 4, z);
        c->text(std::to_string(int(i) + b.start) + " " + b.names[i], cx, cy + b.frameH * z + 9, cellW - 4,
                label);
    }
    int rows = int((b.names.size() + perRow - 1) / perRow);
    return top + rows * cellH + 10 - y;
}

} // namespace

bool writeContactSheet(const std::vector<Baked>& all, const Fonts& fonts, const std::string& path, int zoom) {
    gZoom = zoom;
    int total = MARGIN;
    for (const auto& b : all)
        total += layout(b, nullptr, total, fonts);
    Canvas c(PAGE_W, total + MARGIN);
    c.fillRect(0, 0, PAGE_W, total + MARGIN, PAGE);
    int y = MARGIN;
    for (const auto& b : all)
        y += layout(b, &c, y, fonts);
    return writePng(c.image(), path);
}

} // namespace art
