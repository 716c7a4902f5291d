#pragma once

namespace platform {

// Puts every static of this layer back to its start-up value: the tweening
// facility, the installed local store, the sound output, the render quality,
// the running host and the clock source. Test fixtures run it between tests;
// each layer's own reset runs the resets of the layers below it.
void resetStatics();

} // namespace platform
