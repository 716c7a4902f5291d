#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Progress curves over the time fraction t in [0, 1]. DEFAULT stands for the
// facility's default easing at the moment the tween is made.
enum class Easing { DEFAULT, LINEAR, QUAD_OUT, CUBIC_OUT };

// The eased fraction: t, 1 - (1 - t)^2 or 1 - (1 - t)^3. DEFAULT reads as
// linear here.
double ease(Easing e, double t);

// What a tween animates, identified by an opaque key: tweens are stopped and
// replaced per key. Made from a shared or weak pointer, the target is also
// watched: once the object is gone its tweens end silently, no callbacks.
struct TweenTarget {
    const void* key = nullptr;
    std::weak_ptr<const void> life;
    bool watched = false;

    TweenTarget() = default;
    TweenTarget(const void* k) : key(k) {}
    template <class T>
    TweenTarget(const std::shared_ptr<T>& p) : key(p.get()), life(p), watched(p != nullptr) {}
    template <class T> TweenTarget(const std::weak_ptr<T>& p) : TweenTarget(p.lock()) {}

    bool gone() const { return watched && life.expired(); }
};

// One animated property: a name (a later tween of the same name on the same
// target replaces this one), how to read and write it, and its end value.
struct TweenProperty {
    std::string name;
    std::function<double()> get;
    std::function<void(double)> set;
    double to = 0;

    TweenProperty(std::string name, double* field, double to);
    TweenProperty(std::string name, std::function<double()> get, std::function<void(double)> set, double to);
};

} // namespace platform
