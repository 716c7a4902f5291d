#include "platform/Audio.h"

#include "platform/AudioDevice.h"

#include <unordered_map>

namespace platform {

namespace {

std::shared_ptr<AudioBackend>& currentBackend() {
    static std::shared_ptr<AudioBackend> backend;
    return backend;
}

// Strong references to the playing channels, released when they end.
std::unordered_map<uint64_t, std::shared_ptr<AudioChannel>>& liveChannels() {
    static std::unordered_map<uint64_t, std::shared_ptr<AudioChannel>> channels;
    return channels;
}

} // namespace

bool Audio::openDevice(int rate) {
    auto device = AudioDevice::open(rate);
    setBackend(device);
    return device != nullptr;
}

void Audio::setBackend(std::shared_ptr<AudioBackend> backend) {
    auto old = std::move(liveChannels());
    liveChannels().clear();
    for (auto& [id, channel] : old) {
        // An ended channel never completes; its listener and what that holds go now.
        channel->_onComplete = nullptr;
        if (currentBackend())
            channel->ended(currentBackend()->position(id));
        else
            channel->ended(0);
    }
    // The old backend (and a device's audio thread) goes before the new one
    // starts, so two devices are never open at once.
    currentBackend().reset();
    currentBackend() = std::move(backend);
}

std::shared_ptr<AudioBackend> Audio::backend() {
    return currentBackend();
}

void Audio::pump() {
    auto backend = currentBackend();
    if (!backend) return;
    std::vector<AudioBackend::Completion> done;
    backend->takeCompleted(done);
    for (const auto& c : done) {
        auto it = liveChannels().find(c.channel);
        if (it == liveChannels().end()) continue;
        auto channel = std::move(it->second);
        liveChannels().erase(it);
        // The listener may start, stop or drop channels, this one included.
        auto fn = std::move(channel->_onComplete);
        channel->_onComplete = nullptr;
        channel->ended(c.positionMs);
        if (fn) fn();
    }
}

size_t Audio::channelCount() {
    return liveChannels().size();
}

std::shared_ptr<AudioChannel> Audio::start(std::shared_ptr<const AudioData> data, double startMs, int repeats,
                                           AudioTransform transform) {
    auto backend = currentBackend();
    if (!backend || !data) return nullptr;
    uint64_t id = backend->start(std::move(data), startMs, repeats, transform);
    if (id == 0) return nullptr;
    auto channel = std::make_shared<AudioChannel>(id, transform);
    liveChannels()[id] = channel;
    return channel;
}

void Audio::stop(AudioChannel& channel) {
    auto it = liveChannels().find(channel.id());
    if (it == liveChannels().end()) return;
    auto keep = std::move(it->second);
    liveChannels().erase(it);
    double pos = currentBackend()->position(channel.id());
    currentBackend()->stop(channel.id());
    channel._onComplete = nullptr;
    channel.ended(pos < 0 ? 0 : pos);
}

void Audio::setTransform(AudioChannel& channel) {
    if (liveChannels().count(channel.id())) currentBackend()->setTransform(channel.id(), channel.transform());
}

double Audio::position(const AudioChannel& channel) {
    if (!liveChannels().count(channel.id())) return -1;
    return currentBackend()->position(channel.id());
}

} // namespace platform
