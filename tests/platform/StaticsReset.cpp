/*
 * Has platform::resetStatics run before and after each of this program's tests.
 */
#include "platform/StaticsReset.h"
#include "platform/Statics.h"

DUVESSA_RESET_STATICS_AROUND_EVERY_TEST(&platform::resetStatics);
