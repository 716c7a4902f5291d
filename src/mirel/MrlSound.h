#pragma once

#include "mirel/MrlObject.h"
#include "platform/AudioChannel.h"
#include "platform/AudioClass.h"
#include "platform/AudioClip.h"
#include "platform/AudioTransform.h"

#include <memory>
#include <string>

namespace mirel {

// The song name and artist a stream reports once its tags have arrived.
struct MrlSoundTags {
    std::string name;
    std::string artist;
};

// One playable sound. Never drawn; its position serves only proximity. The
// output volume is mute value x master volume x own volume x _volumeAdjust.
class MrlSound : public MrlObject {
public:
    // A loop is long but finite.
    static constexpr int LOOP_REPEATS = 9999;

    std::shared_ptr<platform::AudioClip> _sound;
    std::shared_ptr<platform::AudioChannel> _channel;
    platform::AudioTransform _transform;
    // Milliseconds. 0: the next play starts at the beginning; above 0: paused
    // there; -1: paused while silent, and play does nothing.
    double _position = 0;
    double _volume = 1;
    // Fade factor times proximity factor.
    double _volumeAdjust = 1;
    bool _looped = false;
    // The listener of proximity; the sound does not keep it alive.
    std::weak_ptr<MrlObject> _core;
    // Pixels at which proximity silences the sound.
    double _radius = 0;
    bool _pan = false;
    // Seconds.
    double _fadeOutTimer = 0;
    double _fadeOutTotal = 0;
    double _fadeInTimer = 0;
    double _fadeInTotal = 0;
    bool _pauseOnFadeOut = false;
    bool playing = false;
    std::string name;
    std::string artist;
    // Read only by the engine's sound registry: kept at screen switches.
    bool survive = false;

    MrlSound();

    void init();
    std::shared_ptr<MrlSound> loadEmbedded(const platform::AudioClass& soundClass, bool looped = false);
    // The platform carries no streaming service, so a stream never loads: the
    // sound is active but stays silent, as a stream that cannot be loaded.
    std::shared_ptr<MrlSound> loadStream(const std::string& address, bool looped = false);
    void play();
    void pause();
    void stop();
    // The end of a one-shot (or of a stopped channel).
    virtual void stopped();
    // The resumed remainder of a loop has ended.
    void looped();
    double setVolume(double volume);
    double getVolume() const { return _volume; }
    void updateTransform();
    void fadeOut(double seconds, bool pauseInstead = false);
    void fadeIn(double seconds);
    std::shared_ptr<MrlSound> proximity(double x, double y, const std::shared_ptr<MrlObject>& core,
                                        double radius, bool pan = true);
    void update() override;
    void updateSound();
    void gotID3(const MrlSoundTags& tags);
    void destroy() override;

private:
    std::shared_ptr<MrlSound> self();
    // Starts the data once or looped, from startMs; the completion runs
    // `onEnd` of this sound while it still exists and still owns the channel.
    void start(double startMs, int repeats, void (MrlSound::*onEnd)());
};

using MrlSoundPtr = std::shared_ptr<MrlSound>;

} // namespace mirel
