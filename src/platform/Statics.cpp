/*
 * Clears shared state one owner at a time: tweener, sound, local stores, render quality and, last,
 * the host.
 */
#include "platform/Statics.h"

#include "platform/Audio.h"
#include "platform/Bitmap.h"
#include "platform/Host.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreSqlite.h"
#include "platform/Tweener.h"

namespace platform {

void resetStatics() {
    Tweener::shared().reset(0);
    Audio::close();
    LocalStore::install(nullptr);
    LocalStoreSqlite::resetStatics();
    setRenderQuality(Quality::HIGH);
    Host::resetStatics();
}

} // namespace platform
