/*
 * Registers the engine's reset function so static state stays within one test.
 */
#include "platform/StaticsReset.h"
#include "mirel/MrlApp.h"

DUVESSA_RESET_STATICS_AROUND_EVERY_TEST(&mirel::MrlApp::resetStatics);
