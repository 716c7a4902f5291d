#include "Baked.h"

namespace art {

std::vector<Baked> makePictures(const ArtSource&, const Fonts&) { return {}; }

} // namespace art
