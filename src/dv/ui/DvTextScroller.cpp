/*
 * Shows a story screen whose columns rise to the middle and then wait for a press. Columns are
 * added first, then startScroll starts one tween for each and a timer that opens the input. Either
 * the last tween to finish or the first counted press leads to arrive, which fixes the text in
 * place; a further press leads to complete. Functions queued for the scrolling time run once,
 * shortly after arrival or at completion at the latest.
 */
#include "dv/ui/DvTextScroller.h"

#include "mirel/MrlGraphics.h"
#include "platform/Tweener.h"

namespace dv {

DvTextScroller::DvTextScroller(const mirel::MrlImageClass* splashPicture, const std::string& title,
                               uint32_t titleColour, uint32_t titleShadow) {
    initial_y = mirel::MrlGraphics::height;
    minimumDuration = MinimumDuration;
    setSplash(splashPicture);
    setTitle(title, titleColour, titleShadow);
    // Straight on the stage, not through a screen's list: covering the
    // screen does not pause them. The stage holds the handler weakly, so it
    // never outlives the scroller.
    _onAction = mirel::makeHandler([this](platform::Event&) { onAction(); });
    const auto stage = mirel::MrlGraphics::getStage();
    mirel::MrlListenerRecord::add(_stageListeners, stage, platform::events::MOUSE_UP, _onAction, false, 0,
                                  true);
    mirel::MrlListenerRecord::add(_stageListeners, stage, platform::events::KEY_UP, _onAction, false, 0,
                                  true);
}

// Covers a scroller dropped without destroy: its delayed calls are registered under its address,
// so they must go before the address does.
DvTextScroller::~DvTextScroller() {
    stopListening();
    platform::Tweener::shared().stopTweensOf(this);
}

void DvTextScroller::setSplash(const mirel::MrlImageClass* picture) {
    if (splash) {
        remove(splash);
        splash->destroy();
        splash.reset();
    }
    if (!picture) return;
    splash = std::make_shared<mirel::MrlSprite>(0, 0);
    splash->loadGraphic(*picture);
    add(splash);
    if (mirel::MrlGraphics::getStage()) splash->scaleFullscreen();
}

void DvTextScroller::setTitle(const std::string& text, uint32_t colour, uint32_t shadow) {
    if (titleText) {
        remove(titleText);
        titleText->destroy();
        titleText.reset();
    }
    if (text.empty()) return;
    titleText = std::make_shared<mirel::MrlText>(0, 0, mirel::MrlGraphics::width, text, true, "", 72, colour,
                                                 "center");
    titleText->setShadow(shadow);
    add(titleText);
}

mirel::MrlTextPtr DvTextScroller::addColumn(int columnX, int columnWidth, const std::string& text,
                                            bool embeddedFont, const std::string& font, int size,
                                            uint32_t colour, uint32_t shadow) {
    const int w = mirel::MrlGraphics::width;
    // Scales the layout from 640, and gives narrow screens smaller type in wider columns. At width
    // 480, x 100, width 400 and size 16 become 75, 300 and 16, then 50, 350 and 14. The 64-bit
    // product cannot overflow before the division.
    if (w != 640) {
        columnX = static_cast<int>(static_cast<int64_t>(columnX) * w / 640);
        columnWidth = static_cast<int>(static_cast<int64_t>(columnWidth) * w / 640);
        if (w <= 480) {
            size -= 2;
            columnX -= 25;
            columnWidth += 50;
        }
    }
    auto column = std::make_shared<mirel::MrlText>(columnX, initial_y, columnWidth, text, embeddedFont, font,
                                                   size, colour);
    column->setFormat(font, size, colour, "left", shadow);
    add(column);
    cols.push_back(column);
    tweenStatus.push_back(false);
    return column;
}

void DvTextScroller::whileScrolling(std::vector<std::function<void()>> functions) {
    for (auto& f : functions)
        WhileScrolling.push_back(std::move(f));
}

int DvTextScroller::finalY(const mirel::MrlText& column) {
    // A column 200 high on a 480 screen ends at 140; one 600 high ends at -60, running over both
    // edges equally.
    return static_cast<int>((mirel::MrlGraphics::height - column.height) / 2);
}

void DvTextScroller::startScroll(int duration) {
    if (duration > 0) Duration = duration;
    // Without columns no timer starts either, so respondInput stays false; a duration given is
    // still kept.
    if (cols.empty()) return;
    auto& tweens = platform::Tweener::shared();
    std::weak_ptr<DvTextScroller> weak = std::static_pointer_cast<DvTextScroller>(shared_from_this());
    tweens.delayedCall(
        minimumDuration,
        [weak] {
            if (auto me = weak.lock()) me->respondInput = true;
        },
        this);
    for (size_t i = 0; i < cols.size(); ++i) {
        const mirel::MrlTextPtr& column = cols[i];
        platform::TweenOptions options;
        options.easing = platform::Easing::DEFAULT;
        // The index i ties the tween to its tweenStatus entry, which addColumn appends together
        // with the column. Only the call that finds every entry true goes on to arrive.
        options.onComplete = [weak, i] {
            auto me = weak.lock();
            if (!me || i >= me->tweenStatus.size()) return;
            me->tweenStatus[i] = true;
            for (bool done : me->tweenStatus)
                if (!done) return;
            me->arrive();
        };
        tweens.tween(column, Duration, {{"y", &column->y, static_cast<double>(finalY(*column))}},
                     std::move(options));
    }
}

void DvTextScroller::arrive() {
    // The tweens stop before the final positions are written, or a running one could move a column
    // again. The delayed call below is made afterwards, so this pause does not catch it.
    platform::Tweener::shared().pauseAll();
    ++clicks;
    for (const auto& column : cols)
        column->y = finalY(*column);
    std::weak_ptr<DvTextScroller> weak = std::static_pointer_cast<DvTextScroller>(shared_from_this());
    platform::Tweener::shared().delayedCall(
        0.01,
        [weak] {
            if (auto me = weak.lock()) me->runWhileScrolling();
        },
        this);
}

void DvTextScroller::runWhileScrolling() {
    // One at a time off the front: a call may append more, or end the
    // scroller's screen.
    auto keep = shared_from_this();
    // Each function leaves the list before it is called, so a nested run, such as one through
    // complete, cannot call it twice.
    while (!WhileScrolling.empty()) {
        auto f = std::move(WhileScrolling.front());
        WhileScrolling.erase(WhileScrolling.begin());
        if (f) f();
    }
}

void DvTextScroller::onAction() {
    if (!respondInput || _completed) return;
    // The completion may drop the scroller from its screen.
    auto keep = shared_from_this();
    if (clicks == 0)
        arrive();
    else
        complete();
    ++clicks;
}

void DvTextScroller::complete() {
    // Set first, so that a press arriving during the callbacks below is ignored by onAction.
    _completed = true;
    stopListening();
    setSplash(nullptr);
    runWhileScrolling();
    // Calls a copy, because the function may destroy the scroller, and destroy empties OnComplete.
    if (auto f = OnComplete) f();
}

void DvTextScroller::stopListening() {
    mirel::MrlListenerRecord::clear(_stageListeners);
}

void DvTextScroller::destroy() {
    stopListening();
    platform::Tweener::shared().stopTweensOf(this);
    splash.reset();
    titleText.reset();
    cols.clear();
    WhileScrolling.clear();
    OnComplete = nullptr;
    MrlGroup::destroy();
}

} // namespace dv
