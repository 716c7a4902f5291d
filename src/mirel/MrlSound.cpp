/*
 * Plays one clip through one channel and keeps its volume in step with fades and the distance to a
 * listener. A load stops and resets the sound, play opens a channel through start, and the
 * channel's completion comes back to stopped or looped. _position steers play: it is 0 for a fresh
 * start, positive for a resume and negative for a sound that play ignores. While it is 0,
 * updateSound recomputes the volume factor and updateTransform passes it to the channel.
 */
#include "mirel/MrlSound.h"

#include "mirel/MrlGraphics.h"

#include <algorithm>
#include <cmath>

namespace mirel {

MrlSound::MrlSound() : MrlObject(0, 0, 0, 0) {
    init();
}

std::shared_ptr<MrlSound> MrlSound::self() {
    // The sound must already be owned by a shared_ptr, or shared_from_this throws.
    return std::static_pointer_cast<MrlSound>(shared_from_this());
}

void MrlSound::init() {
    _sound.reset();
    _transform.pan = 0;
    _position = 0;
    _volume = 1;
    _volumeAdjust = 1;
    _looped = false;
    _core.reset();
    _radius = 0;
    _pan = false;
    _fadeOutTimer = _fadeOutTotal = 0;
    _fadeInTimer = _fadeInTotal = 0;
    _pauseOnFadeOut = false;
    playing = false;
    name.clear();
    artist.clear();
    active = false;
    visible = false;
    x = y = 0;
}

std::shared_ptr<MrlSound> MrlSound::loadEmbedded(const platform::AudioClass& soundClass, bool looped) {
    // This comes before init, which drops the clip but leaves _channel alone: the old channel
    // would sound on, and play would not open a new one.
    stop();
    init();
    _sound = soundClass.make();
    _looped = looped;
    updateTransform();
    active = true;
    return self();
}

std::shared_ptr<MrlSound> MrlSound::loadStream(const std::string& /*address*/, bool looped) {
    stop();
    init();
    _looped = looped;
    updateTransform();
    active = true;
    return self();
}

void MrlSound::start(double startMs, int repeats, void (MrlSound::*onEnd)()) {
    _channel = _sound ? _sound->play(startMs, repeats, _transform) : nullptr;
    if (!_channel) {
        active = false;
        return;
    }
    if (!onEnd) return;
    // The sound owns the channel and the channel holds this handler, so a strong pointer here
    // would keep the sound alive through its own channel.
    std::weak_ptr<MrlObject> weak = weak_from_this();
    uint64_t id = _channel->id();
    _channel->setOnComplete([weak, id, onEnd] {
        auto object = weak.lock();
        if (!object) return;
        auto* sound = static_cast<MrlSound*>(object.get());
        // A completion of a channel this sound has already let go of.
        if (!sound->_channel || sound->_channel->id() != id) return;
        (sound->*onEnd)();
    });
}

void MrlSound::play() {
    if (_position < 0) return;
    if (_position > 0) {
        // Resuming: once from the kept position; a loop goes back to its long
        // repeat only when that remainder has ended.
        start(_position, 0, _looped ? &MrlSound::looped : &MrlSound::stopped);
    } else if (!_channel) {
        if (_looped)
            start(0, LOOP_REPEATS, nullptr);
        else
            start(0, 0, &MrlSound::stopped);
    }
    playing = _channel != nullptr;
    // Cleared after start has used it; while it is not 0, updateSound does nothing.
    _position = 0;
}

void MrlSound::pause() {
    if (!_channel) {
        _position = -1;
        return;
    }
    _position = _channel->position();
    _channel->stop();
    if (_looped) {
        // The channel counts on through the repeats. A sound without length
        // (a stream still loading) keeps the position as it is.
        double length = _sound ? _sound->length() : 0;
        // In a clip of 4000 ms, position 9500 lies in the third pass and is kept as 1500.
        if (length > 0 && _position >= length) _position = std::fmod(_position, length);
    }
    _channel.reset();
    playing = false;
}

void MrlSound::stop() {
    _position = 0;
    if (_channel) {
        _channel->stop();
        stopped();
    }
}

void MrlSound::stopped() {
    if (_channel) _channel->setOnComplete(nullptr);
    _channel.reset();
    active = false;
    playing = false;
}

void MrlSound::looped() {
    if (!_channel) return;
    _channel->setOnComplete(nullptr);
    _channel.reset();
    // _position is 0 and the channel gone by now, so this starts the long repeat from the
    // beginning.
    play();
}

double MrlSound::setVolume(double volume) {
    _volume = std::clamp(volume, 0.0, 1.0);
    updateTransform();
    return volume;
}

void MrlSound::updateTransform() {
    // With mute value 1, master 0.5, own volume 0.8 and adjustment 0.5 the output is 0.2.
    _transform.volume = MrlGraphics::getMuteValue() * MrlGraphics::getVolume() * _volume * _volumeAdjust;
    if (_channel) _channel->setTransform(_transform);
}

void MrlSound::fadeOut(double seconds, bool pauseInstead) {
    _pauseOnFadeOut = pauseInstead;
    _fadeInTimer = 0;
    // With 0 seconds no fade starts, as updateSound acts on timers above 0.
    _fadeOutTimer = _fadeOutTotal = seconds;
}

void MrlSound::fadeIn(double seconds) {
    _fadeOutTimer = 0;
    _fadeInTimer = _fadeInTotal = seconds;
    play();
}

std::shared_ptr<MrlSound> MrlSound::proximity(double px, double py, const std::shared_ptr<MrlObject>& core,
                                              double radius, bool pan) {
    x = px;
    y = py;
    _core = core;
    _radius = radius;
    _pan = pan;
    return self();
}

void MrlSound::update() {
    MrlObject::update();
    updateSound();
}

void MrlSound::updateSound() {
    // A paused sound skips this, so its fades stand still until it resumes.
    if (_position != 0) return;
    double p = 1;
    double f = 1;
    if (auto core = _core.lock()) {
        MrlPoint listener = core->getScreenXY();
        MrlPoint here = getScreenXY();
        double dx = std::floor(listener.x - here.x);
        double dy = std::floor(listener.y - here.y);
        if (_radius > 0) {
            // At distance 50 with radius 200 the factor is 0.75, and from 200 on it is 0.
            p = std::clamp((_radius - std::sqrt(dx * dx + dy * dy)) / _radius, 0.0, 1.0);
            if (_pan) _transform.pan = std::clamp(std::floor(-dx / _radius), -1.0, 1.0);
        } else {
            // No radius to hear it within.
            p = 0;
        }
    }
    if (_fadeOutTimer > 0) {
        _fadeOutTimer -= MrlGraphics::elapsed;
        if (_fadeOutTimer <= 0) {
            if (_pauseOnFadeOut)
                pause();
            else
                stop();
        }
        // With 0.5 s left of 2 the factor is 0.25. The last step takes the timer to 0 or below,
        // which the max turns into silence.
        f = std::max(0.0, _fadeOutTimer / _fadeOutTotal);
    } else if (_fadeInTimer > 0) {
        _fadeInTimer -= MrlGraphics::elapsed;
        f = 1 - std::max(0.0, _fadeInTimer / _fadeInTotal);
    }
    _volumeAdjust = p * f;
    updateTransform();
}

void MrlSound::gotID3(const MrlSoundTags& tags) {
    if (!tags.name.empty()) name = tags.name;
    if (!tags.artist.empty()) artist = tags.artist;
}

void MrlSound::destroy() {
    // A one-shot played again after its end sounds while inactive; it must
    // fall silent too.
    if (active || _channel) stop();
    MrlObject::destroy();
}

} // namespace mirel
