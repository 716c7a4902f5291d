#include "mirel/SoundEffectsManager.h"

#include <algorithm>

namespace mirel {

// An effect's sound leaves the keep-alive list when its one-shot ends.
class SoundEffectsManager::Effect : public MrlSound {
public:
    void stopped() override {
        MrlSound::stopped();
        std::erase_if(_sounding, [this](const std::shared_ptr<MrlSound>& s) { return s.get() == this; });
    }
};

void SoundEffectsManager::play(const platform::AudioClass& effect) {
    if (!enabled) return;
    // Channels that ended without a completion (the sound output was
    // replaced) would otherwise be kept for the rest of the run.
    std::erase_if(_sounding,
                  [](const std::shared_ptr<MrlSound>& s) { return !s->_channel || !s->_channel->playing(); });
    auto sound = std::make_shared<Effect>();
    sound->loadEmbedded(effect, false);
    sound->play();
    if (sound->playing) _sounding.push_back(sound);
}

void SoundEffectsManager::resetStatics() {
    auto sounding = std::move(_sounding);
    _sounding.clear();
    for (const auto& s : sounding)
        s->stop();
    enabled = true;
}

} // namespace mirel
