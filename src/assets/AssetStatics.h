#pragma once

namespace dv {

// The sheets' shared instances let go, then every static of the engine and
// the platform back to its start-up value (test fixtures). Fonts and
// rendered sounds stay: they are the same whenever they are made.
void resetAssetStatics();

} // namespace dv
