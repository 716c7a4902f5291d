/*
 * Has data::resetStatics run around each test, so static state does not carry over.
 */
#include "platform/StaticsReset.h"
#include "data/Statics.h"

DUVESSA_RESET_STATICS_AROUND_EVERY_TEST(&data::resetStatics);
