#include "Baked.h"

namespace art {

void addCodeFrames(ArtSource&) {}

} // namespace art
