#pragma once

#include "mirel/MrlSound.h"
#include "platform/AudioClass.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace mirel {

// One-shot effects, fire and forget, behind one switch. A started effect
// plays to its end: nothing can stop or pause it, and switching effects off
// silences only later plays.
class SoundEffectsManager {
public:
    static inline bool enabled = true;

    static void play(const platform::AudioClass& effect);
    // Effects whose sound objects are being kept until their end.
    static size_t soundingCount() { return _sounding.size(); }
    static void resetStatics();

private:
    class Effect;
    // Callers get no handle on an effect; this list alone keeps each sound
    // object alive until its one-shot has ended, then lets go of it.
    static inline std::vector<std::shared_ptr<MrlSound>> _sounding;
};

} // namespace mirel
