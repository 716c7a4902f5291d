#pragma once

#include "platform/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Identifies one tween or delayed call; 0 is never issued (a tween that
// completed at once returns 0).
using TweenId = uint64_t;

struct TweenOptions {
    Easing easing = Easing::DEFAULT;
    // After each step has written the properties.
    std::function<void()> onUpdate;
    // Once, after the last step; never for a tween that is stopped or
    // replaced.
    std::function<void()> onComplete;
};

// Tweens and one-shot delayed calls, driven by the host's frames: update()
// is called once per frame with the clock's time, and every running tween
// advances by the time since the previous call. A tween made between two
// calls starts at the earlier one, so it advances by the whole next frame;
// one made inside a callback of update() first advances in the next call.
// Everything runs on the one main thread; callbacks may start, stop, pause
// or resume any tween, stopAll included.
class Tweener {
public:
    Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // The program's facility.
    static Tweener& shared();

    // Tweens the properties of the target from their present values to
    // theirs over the seconds. A running tween of the same target loses the
    // properties named here and, left with none, ends without completing.
    // Zero or fewer seconds: the end values, onUpdate and onComplete at once.
    // No properties makes a plain wait that completes after the seconds.
    TweenId tween(TweenTarget target, double seconds, std::vector<TweenProperty> properties,
                  TweenOptions options = {});

    // Tweens a list of values from `from` to `to` (the shorter length
    // counts), handing them to step at each update. A running value tween
    // with the same target key and channel (the identity of the step
    // callback) is replaced without completing; an empty channel replaces
    // nothing. Zero or fewer seconds: step(to) and onComplete at once.
    TweenId tweenValues(TweenTarget target, const std::string& channel, double seconds,
                        std::vector<double> from, std::vector<double> to,
                        std::function<void(const std::vector<double>&)> step,
                        std::function<void()> onComplete = {}, Easing easing = Easing::DEFAULT);
    TweenId tweenValue(TweenTarget target, const std::string& channel, double seconds, double from, double to,
                       std::function<void(double)> step, std::function<void()> onComplete = {},
                       Easing easing = Easing::DEFAULT);

    // Calls fn once, at the first update at least `seconds` after now (zero:
    // the next update). The target only serves stopTweensOf.
    TweenId delayedCall(double seconds, std::function<void()> fn, TweenTarget target = {});

    // Each stop ends without completion and does nothing for unknown ids.
    void stop(TweenId id);
    // Tweens, value tweens and delayed calls of the target key.
    void stopTweensOf(const void* key);
    void stopValueTween(const void* key, const std::string& channel);
    // Every tween and delayed call.
    void stopAll();
    // Pauses what runs now (tweens made later run); resumeAll resumes every
    // paused one.
    void pauseAll();
    void resumeAll();

    bool isRunning(TweenId id) const;
    bool isPaused(TweenId id) const;
    bool hasTweensOf(const void* key) const;
    size_t runningCount() const;

    void setDefaultEasing(Easing e) { _defaultEasing = e == Easing::DEFAULT ? Easing::LINEAR : e; }
    Easing defaultEasing() const { return _defaultEasing; }

    // One frame: the time now in milliseconds. Time going backwards counts
    // as no time.
    void update(int64_t nowMs);
    // Drops everything without callbacks and sets the clock's time; for test
    // fixtures and restarts.
    void reset(int64_t nowMs = 0);

private:
    struct Record;
    using RecordPtr = std::shared_ptr<Record>;
    TweenId add(RecordPtr r);
    void kill(Record& r);
    void step(Record& r, double t);
    RecordPtr find(TweenId id) const;

    std::vector<RecordPtr> _records;
    TweenId _nextId = 1;
    int64_t _lastMs = 0;
    bool _updating = false;
    Easing _defaultEasing = Easing::LINEAR;
};

} // namespace platform
