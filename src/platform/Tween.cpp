#include "platform/Tween.h"

#include <algorithm>
#include <utility>

namespace platform {

double ease(Easing e, double t) {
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

TweenProperty::TweenProperty(std::string name, double* field, double to)
    : name(std::move(name)), get([field] { return *field; }), set([field](double v) { *field = v; }), to(to) {
}

TweenProperty::TweenProperty(std::string name, std::function<double()> get, std::function<void(double)> set,
                             double to)
    : name(std::move(name)), get(std::move(get)), set(std::move(set)), to(to) {}

} // namespace platform
