#include "dv/DvSaveNotice.h"

#include "data/Resources.h"
#include "dv/DvItemHooks.h"

namespace dv {

void DvSaveNotice::tell(Moment moment) {
    if (!DvItemHooks::showTextNotification) return;
    // The stack puts its newest line on top: the second line goes first.
    const char* second = moment == Moment::onQuit ? "NOTIFY_SAVE_RETRY" : "NOTIFY_SAVE_UNCHANGED";
    DvItemHooks::showTextNotification(data::Resources::getString(second), COLOUR);
    DvItemHooks::showTextNotification(data::Resources::getString("NOTIFY_SAVE_FAILED"), COLOUR);
}

} // namespace dv
