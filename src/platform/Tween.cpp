/*
 * Evaluates easing curves and wraps a plain double or a pair of functions as a tweenable property;
 * with a raw pointer, the double must outlive each use of the reader and writer.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <utility>

namespace platform {

double ease(Easing e, double t) {
    // Out-of-range time sticks to the ends: 1.5 gives 1.
    t = std::clamp(t, 0.0, 1.0);
    double u = 1 - t;
    switch (e) {
    case Easing::QUAD_OUT:
        return 1 - u * u;
    case Easing::CUBIC_OUT:
        return 1 - u * u * u;
    case Easing::DEFAULT:
    case Easing::LINEAR:
        break;
    }
    return t;
}

TweenProperty::TweenProperty(std::string key, double* field, double end)
    : name(std::move(key)), get([field] { return *field; }), set([field](double v) { *field = v; }), to(end) {
}

TweenProperty::TweenProperty(std::string key, std::function<double()> read, std::function<void(double)> write,
                             double end)
    : name(std::move(key)), get(std::move(read)), set(std::move(write)), to(end) {}

} // namespace platform
