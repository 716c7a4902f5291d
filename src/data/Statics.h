#pragma once

namespace data {

// Every static of the data layer back to its start-up value (the run
// registry, the text and tile lists, the settings, the save store's handle
// and log, analytics), then those of the engine and the platform (test
// fixtures).
void resetStatics();

} // namespace data
