#pragma once

#include "ArtSource.h"
#include "Draw.h"
#include "Image.h"

#include <cstdint>
#include <string>

namespace art {

// The interface pictures and the vortex, drawn as pixel art at half the
// screen's resolution in the "ui" and "vortex" palettes and doubled without
// smoothing, so that one art pixel is two screen pixels everywhere. A
// picture of an odd size keeps its last art column or row as one pixel.

// Doubles `low` and cuts it to w x h (w and h at most twice low's size).
Image doubled(const Image& low, int w, int h);

Image logoPicture(const ArtSource& src, const Fonts& f);
// The face of the information box and of the square buttons and cells.
Image infoPlate(const ArtSource& src);
Image buttonFace(const ArtSource& src);
Image startButton(const ArtSource& src);
Image buttonBg(const ArtSource& src);
Image paperPicture(const ArtSource& src, int w, int h, uint32_t seed);
Image inventoryBox(const ArtSource& src);
Image beltHorizontal(const ArtSource& src);
Image beltVertical(const ArtSource& src, bool withLeather);
// The hero's portrait: the figure at four times on the HUD plate, and at six
// times on paper.
Image portraitPlate(const ArtSource& src, const Image& figure);
Image portraitPaper(const ArtSource& src, const Image& figure);
// The turning disc of the ending, its arms kept inside the inscribed circle.
Image vortexSpiral(const ArtSource& src);

} // namespace art
