/*
 * Holds at most one music track and switches it by name, keeping the paused flag apart from the
 * track so that either can change first.
 */
#include "mirel/MusicManager.h"

namespace mirel {

void MusicManager::play(const platform::AudioClass& track) {
    const std::string& name = track.name();
    // The name counts only while a sound is held. Since stop drops the sound but not the name, the
    // same track can be started again afterwards.
    if (currentlyPlaying) {
        // Asking again for the current track does not restart it.
        if (currentlyPlayingName == name) return;
        currentlyPlaying->stop();
        currentlyPlayingName.clear();
    }
    currentlyPlaying = std::make_shared<MrlSound>();
    currentlyPlaying->loadEmbedded(track, true);
    currentlyPlayingName = name;
    if (!paused) currentlyPlaying->play();
}

void MusicManager::stop() {
    if (paused) return;
    if (currentlyPlaying) {
        currentlyPlaying->stop();
        currentlyPlaying.reset();
    }
}

void MusicManager::pause() {
    if (paused) return;
    paused = true;
    if (currentlyPlaying) currentlyPlaying->pause();
}

void MusicManager::resume() {
    if (!paused) return;
    paused = false;
    if (currentlyPlaying) currentlyPlaying->play();
}

void MusicManager::resetStatics() {
    if (currentlyPlaying) currentlyPlaying->stop();
    currentlyPlaying.reset();
    currentlyPlayingName.clear();
    paused = false;
}

} // namespace mirel
