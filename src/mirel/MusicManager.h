#pragma once

#include "mirel/MrlSound.h"
#include "platform/AudioClass.h"

#include <memory>
#include <string>

namespace mirel {

// One looping music track at a time, chosen by its sound class. The paused
// flag outlasts track changes: a track chosen while paused waits, silent,
// until resume.
class MusicManager {
public:
    static inline std::shared_ptr<MrlSound> currentlyPlaying;
    // Qualified class name of the current track; stop leaves it in place.
    static inline std::string currentlyPlayingName;
    static inline bool paused = false;

    static void play(const platform::AudioClass& track);
    // Does nothing while paused.
    static void stop();
    static void pause();
    static void resume();
    static void resetStatics();
};

} // namespace mirel
