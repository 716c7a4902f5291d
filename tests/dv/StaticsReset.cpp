/*
 * Has the application's static state reset around every test here.
 */
#include "platform/StaticsReset.h"
#include "dv/App.h"

DUVESSA_RESET_STATICS_AROUND_EVERY_TEST(&dv::App::resetStatics);
