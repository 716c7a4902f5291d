#include "dv/DvSaveNotice.h"

#include "data/Resources.h"
#include "dv/GameView.h"

namespace dv {

void DvSaveNotice::tell(Moment moment) {
    // The stack puts its newest line on top: the second line goes first.
    const char* second = moment == Moment::onQuit ? "NOTIFY_SAVE_RETRY" : "NOTIFY_SAVE_UNCHANGED";
    GameView::current().showTextNotification(data::Resources::getString(second), COLOUR);
    GameView::current().showTextNotification(data::Resources::getString("NOTIFY_SAVE_FAILED"), COLOUR);
}

} // namespace dv
