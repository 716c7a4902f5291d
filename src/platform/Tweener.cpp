/*
 * Keeps a list of tweens and delayed calls and moves them forward by elapsed milliseconds. The
 * starting methods build a record holding start values, end values and callbacks, then append it
 * to the list, except that tweens of no duration finish on the spot. update() walks a copy of the
 * list, turns elapsed time into a fraction, and lets step() write or hand out the eased values.
 * Stopping only flags a record as dead, which the walk checks before advancing it.
 */
#include "platform/Tweener.h"

#include "platform/ScratchList.h"

#include <algorithm>

namespace platform {

enum class Kind { PROPERTIES, VALUES, CALL };

struct Tweener::Record {
    TweenId id = 0;
    Kind kind = Kind::PROPERTIES;
    TweenTarget target;
    double durationMs = 0;
    double elapsedMs = 0;
    Easing easing = Easing::LINEAR;
    bool alive = true;
    bool paused = false;

    // Properties: names, writers, start and end values.
    std::vector<TweenProperty> properties;
    // Same length as properties or to, and fixed when the tween starts; every step computes from
    // it, so rounding does not build up across frames.
    std::vector<double> from;
    // Properties taken over by a later tween are flagged, not erased: a
    // setter may start that tween while this one's step walks the list.
    std::vector<bool> taken;
    // How many entries of taken are still false. When a takeover brings it to zero, the tween is
    // killed.
    size_t left = 0;
    std::function<void()> onUpdate;

    // Values.
    std::string channel;
    std::vector<double> to;
    std::vector<double> current;
    std::function<void(const std::vector<double>&)> valueStep;

    std::function<void()> onComplete; // also the delayed call's function
};

Tweener& Tweener::shared() {
    static Tweener t;
    return t;
}

TweenId Tweener::add(RecordPtr r) {
    r->id = _nextId++;
    _records.push_back(r);
    return r->id;
}

// The record stays in _records until update() sweeps it out or stopAll() clears the list, so
// lookups must test alive.
void Tweener::kill(Record& r) {
    r.alive = false;
}

Tweener::RecordPtr Tweener::find(TweenId id) const {
    for (const RecordPtr& r : _records)
        if (r->alive && r->id == id) return r;
    return nullptr;
}

// t is the time fraction before easing. From 10 to 20 with QUAD_OUT, t = 0.5 eases to 0.75 and
// writes 17.5. At t >= 1 the end value itself is written, so the result carries no rounding error.
void Tweener::step(Record& r, double t) {
    double e = ease(r.easing, t);
    if (r.kind == Kind::PROPERTIES) {
        for (size_t i = 0; i < r.properties.size(); ++i) {
            if (r.taken[i]) continue;
            const TweenProperty& p = r.properties[i];
            p.set(t >= 1 ? p.to : r.from[i] + (p.to - r.from[i]) * e);
        }
        if (r.onUpdate) r.onUpdate();
    } else {
        for (size_t i = 0; i < r.current.size(); ++i)
            r.current[i] = t >= 1 ? r.to[i] : r.from[i] + (r.to[i] - r.from[i]) * e;
        if (r.valueStep) {
            // A copy, so that a step which replaces its own tween keeps valid values.
            thread_local ScratchList<double> scratch;
            auto lease = scratch.take();
            auto& values = lease.items();
            values.assign(r.current.begin(), r.current.end());
            r.valueStep(values);
        }
    }
}

TweenId Tweener::tween(TweenTarget target, double seconds, std::vector<TweenProperty> properties,
                       TweenOptions options) {
    // With x and y running, a new tween naming x flags x and lowers left from 2 to 1; a later one
    // naming y lowers it to 0 and kills the old record. Tweens with a null key never displace each
    // other.
    if (target.key) {
        for (const RecordPtr& r : _records) {
            if (!r->alive || r->kind != Kind::PROPERTIES || r->target.key != target.key) continue;
            for (const TweenProperty& p : properties) {
                for (size_t i = 0; i < r->properties.size(); ++i) {
                    if (!r->taken[i] && r->properties[i].name == p.name) {
                        r->taken[i] = true;
                        --r->left;
                        break;
                    }
                }
            }
            // A plain wait has no properties to lose.
            if (!r->properties.empty() && r->left == 0) kill(*r);
        }
    }

    auto r = std::make_shared<Record>();
    r->kind = Kind::PROPERTIES;
    r->target = std::move(target);
    r->durationMs = seconds * 1000;
    r->easing = options.easing == Easing::DEFAULT ? _defaultEasing : options.easing;
    r->properties = std::move(properties);
    // Read at the start, so a tween that replaces another midway sets off from wherever the
    // getters now stand.
    for (const TweenProperty& p : r->properties)
        r->from.push_back(p.get());
    r->taken.assign(r->properties.size(), false);
    r->left = r->properties.size();
    r->onUpdate = std::move(options.onUpdate);
    r->onComplete = std::move(options.onComplete);
    // This record never enters _records, so there is no id to stop; the takeover above has still
    // happened.
    if (seconds <= 0) {
        step(*r, 1);
        if (r->onComplete) r->onComplete();
        return 0;
    }
    return add(r);
}

TweenId Tweener::tweenValues(TweenTarget target, const std::string& channel, double seconds,
                             std::vector<double> from, std::vector<double> to,
                             std::function<void(const std::vector<double>&)> step,
                             std::function<void()> onComplete, Easing easing) {
    // Must come before target is moved from below. A null key is compared like any other, so
    // keyless tweens sharing a channel replace each other.
    if (!channel.empty()) stopValueTween(target.key, channel);
    auto r = std::make_shared<Record>();
    r->kind = Kind::VALUES;
    r->target = std::move(target);
    r->channel = channel;
    r->durationMs = seconds * 1000;
    r->easing = easing == Easing::DEFAULT ? _defaultEasing : easing;
    // Three start values and two end values give n = 2; the third is dropped.
    size_t n = std::min(from.size(), to.size());
    from.resize(n);
    to.resize(n);
    r->from = std::move(from);
    r->to = std::move(to);
    r->current = r->from;
    r->valueStep = std::move(step);
    r->onComplete = std::move(onComplete);
    if (seconds <= 0) {
        // The parameter named step hides the method, hence this->.
        this->step(*r, 1);
        if (r->onComplete) r->onComplete();
        return 0;
    }
    return add(r);
}

TweenId Tweener::tweenValue(TweenTarget target, const std::string& channel, double seconds, double from,
                            double to, std::function<void(double)> step, std::function<void()> onComplete,
                            Easing easing) {
    std::function<void(const std::vector<double>&)> multi;
    // An empty step leaves multi empty too, which step() skips. v[0] exists because both lists are
    // built with one element.
    if (step) multi = [step = std::move(step)](const std::vector<double>& v) { step(v[0]); };
    return tweenValues(std::move(target), channel, seconds, {from}, {to}, std::move(multi),
                       std::move(onComplete), easing);
}

TweenId Tweener::delayedCall(double seconds, std::function<void()> fn, TweenTarget target) {
    auto r = std::make_shared<Record>();
    r->kind = Kind::CALL;
    r->target = std::move(target);
    // A negative delay becomes zero, and even then fn waits for update() instead of running here.
    r->durationMs = std::max(0.0, seconds * 1000);
    r->onComplete = std::move(fn);
    return add(r);
}

void Tweener::stop(TweenId id) {
    if (RecordPtr r = find(id)) kill(*r);
}

void Tweener::stopTweensOf(const void* key) {
    if (!key) return;
    for (const RecordPtr& r : _records)
        if (r->alive && r->target.key == key) kill(*r);
}

void Tweener::stopValueTween(const void* key, const std::string& channel) {
    for (const RecordPtr& r : _records)
        if (r->alive && r->kind == Kind::VALUES && r->target.key == key && r->channel == channel) kill(*r);
}

// The flags matter when a callback calls this during update(): the frame copy still holds the
// records, and only alive tells the walk to skip them.
void Tweener::stopAll() {
    for (const RecordPtr& r : _records)
        kill(*r);
    _records.clear();
}

void Tweener::pauseAll() {
    // Paused records gain no elapsed time while the clock moves on, so they resume where they
    // stood.
    for (const RecordPtr& r : _records)
        r->paused = true;
}

void Tweener::resumeAll() {
    for (const RecordPtr& r : _records)
        r->paused = false;
}

bool Tweener::isRunning(TweenId id) const {
    return find(id) != nullptr;
}

bool Tweener::isPaused(TweenId id) const {
    RecordPtr r = find(id);
    return r && r->paused;
}

// Unlike stopTweensOf(), a null key here matches records without a target. Paused records count as
// well.
bool Tweener::hasTweensOf(const void* key) const {
    for (const RecordPtr& r : _records)
        if (r->alive && r->target.key == key) return true;
    return false;
}

size_t Tweener::runningCount() const {
    return static_cast<size_t>(
        std::count_if(_records.begin(), _records.end(), [](const RecordPtr& r) { return r->alive; }));
}

void Tweener::update(int64_t nowMs) {
    // A callback that calls update() again returns here, leaving the clock untouched.
    if (_updating) return;
    double dt = static_cast<double>(std::max<int64_t>(0, nowMs - _lastMs));
    // Stored even when time went backwards: 1000 then 900 gives dt 0, and a following 916 gives
    // 16.
    _lastMs = nowMs;
    _updating = true;
    // Only what ran before this frame advances; records made by callbacks
    // join the list after the copy and wait for the next frame.
    thread_local ScratchList<RecordPtr> scratch;
    auto lease = scratch.take();
    auto& frame = lease.items();
    frame.assign(_records.begin(), _records.end());
    for (const RecordPtr& rp : frame) {
        Record& r = *rp;
        if (!r.alive || r.paused) continue;
        // Delayed calls pass through this check too: once a watched target has expired, fn does
        // not run.
        if (r.target.gone()) {
            kill(r);
            continue;
        }
        r.elapsedMs += dt;
        if (r.kind == Kind::CALL) {
            if (r.elapsedMs >= r.durationMs - 1e-9) {
                // Killed before the callback, so isRunning() already answers false inside it.
                kill(r);
                if (r.onComplete) r.onComplete();
            }
            continue;
        }
        // The tolerance absorbs the rounding of seconds * 1000.
        bool done = r.elapsedMs >= r.durationMs - 1e-9;
        // The division never sees zero, because tweens of zero or fewer seconds are completed
        // without being added.
        step(r, done ? 1 : r.elapsedMs / r.durationMs);
        // The step may have stopped or replaced this tween.
        if (done && r.alive) {
            kill(r);
            if (r.onComplete) r.onComplete();
        }
    }
    _updating = false;
    std::erase_if(_records, [](const RecordPtr& r) { return !r->alive; });
}

// _nextId keeps counting, so an id held from before the reset cannot match a new tween.
void Tweener::reset(int64_t nowMs) {
    stopAll();
    _lastMs = nowMs;
    _defaultEasing = Easing::LINEAR;
}

} // namespace platform
