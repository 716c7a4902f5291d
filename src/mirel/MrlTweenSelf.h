#pragma once

#include "mirel/MrlObject.h"
#include "platform/Tween.h"

#include <memory>

namespace mirel {

// How a tween of an engine object's own values finds the object again at each
// step: through a weak reference while a shared pointer holds the object, so
// that the tween ends with it; else through its address, in which case the
// object's destructor must stop the tween, filed under key().
template <class T> class MrlTweenSelf {
public:
    explicit MrlTweenSelf(T& object)
        : _weak(object.weak_from_this()), _raw(_weak.expired() ? &object : nullptr) {}

    // What the object's tweens are filed under, however they were made.
    static const void* key(const T& object) { return static_cast<const MrlObject*>(&object); }

    platform::TweenTarget target() const {
        return _raw ? platform::TweenTarget(key(*_raw)) : platform::TweenTarget(_weak);
    }
    // Calls fn with the object, held while fn runs; not once the object is gone.
    template <class F> void with(F&& fn) const {
        if (_raw) {
            fn(*_raw);
        } else if (auto p = _weak.lock()) {
            fn(static_cast<T&>(*p));
        }
    }

private:
    std::weak_ptr<MrlObject> _weak;
    T* _raw;
};

} // namespace mirel
