#pragma once

#include "mirel/MrlGroup.h"
#include "mirel/MrlImageClass.h"
#include "mirel/MrlListenerRecord.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dv {

// The full-screen story display: a picture over the whole screen, an
// optional large title and text columns that rise from below the screen to
// its vertical centre. The first counted press (or the end of the rise)
// puts the text in place; the next press continues. Presses are pointer
// releases and key releases anywhere: the scroller listens on the stage
// itself, so covering its screen does not pause it, and it lets go of those
// listeners whenever it ends (completed, destroyed, or dropped unstarted).
class DvTextScroller : public mirel::MrlGroup {
public:
    // Seconds the columns take to rise, shared by every scroller; a start
    // with a duration replaces it.
    static inline int Duration = 10;
    // Seconds before input counts, for every new scroller.
    static inline double MinimumDuration = 0.3;

    // Back to the start-up values of the statics (test fixtures).
    static void resetStatics() {
        Duration = 10;
        MinimumDuration = 0.3;
    }

    double minimumDuration = MinimumDuration;
    mirel::MrlSpritePtr splash;
    mirel::MrlTextPtr titleText;
    std::vector<mirel::MrlTextPtr> cols;
    std::vector<bool> tweenStatus;
    int initial_y = 0;
    bool respondInput = false;
    int clicks = 0;
    std::vector<std::function<void()>> WhileScrolling;
    std::function<void()> OnComplete;

    explicit DvTextScroller(const mirel::MrlImageClass* splashPicture = nullptr,
                            const std::string& title = "", uint32_t titleColour = 0xFFFFFF,
                            uint32_t titleShadow = 0x010101);
    ~DvTextScroller() override;
    DvTextScroller(const DvTextScroller&) = delete;
    DvTextScroller& operator=(const DvTextScroller&) = delete;

    void setSplash(const mirel::MrlImageClass* picture);
    void setTitle(const std::string& text, uint32_t colour = 0xFFFFFF, uint32_t shadow = 0x010101);
    // Position and width are given for a screen 640 pixels wide.
    mirel::MrlTextPtr addColumn(int columnX, int columnWidth, const std::string& text,
                                bool embeddedFont = true, const std::string& font = "", int size = 16,
                                uint32_t colour = 0xFFFFFF, uint32_t shadow = 0x010101);
    void setMinimumTime(double seconds) { minimumDuration = seconds; }
    void whileScrolling(std::vector<std::function<void()>> functions);
    void onComplete(std::function<void()> function) { OnComplete = std::move(function); }
    // A duration above 0 becomes the shared one.
    void startScroll(int duration = -1);

    // A press: before the minimum time nothing; the first one puts the
    // text in place, the next one completes.
    void onAction();
    bool arrived() const { return clicks > 0; }
    bool completed() const { return _completed; }
    // Whether the stage listeners are still registered.
    bool listening() const { return !_stageListeners.empty(); }

    void destroy() override;

private:
    void arrive();
    void runWhileScrolling();
    void complete();
    void stopListening();
    static int finalY(const mirel::MrlText& column);

    mirel::MrlListenerRecord::List _stageListeners;
    mirel::MrlHandler _onAction;
    bool _completed = false;
};

using DvTextScrollerPtr = std::shared_ptr<DvTextScroller>;

} // namespace dv
