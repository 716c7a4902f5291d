/*
 * Hands the asset statics' reset function to the platform's per-test reset macro.
 */
#include "platform/StaticsReset.h"
#include "assets/AssetStatics.h"

DUVESSA_RESET_STATICS_AROUND_EVERY_TEST(&dv::resetAssetStatics);
