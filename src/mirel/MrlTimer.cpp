#include "mirel/MrlTimer.h"

namespace mirel {

MrlTimer::MrlTimer(double t, std::function<void()> callback) {
    reset(t, std::move(callback));
}

void MrlTimer::reset(double t, std::function<void()> callback) {
    base = _total;
    target = t;
    targetCallback = std::move(callback);
    callbackFired = false;
}

double MrlTimer::delta() {
    double d = _total - base - target;
    // Called once per reset, at the first poll that reaches the target
    // again past it (twice the target after the reset).
    if (targetCallback && !callbackFired && d >= target) {
        callbackFired = true;
        auto cb = targetCallback; // the callback may reset this timer
        cb();
    }
    return d;
}

} // namespace mirel
