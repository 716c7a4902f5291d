#pragma once

#include "EngineFixture.h"
#include "platform/Audio.h"
#include "platform/AudioClass.h"
#include "platform/AudioClip.h"
#include "platform/AudioRecorder.h"
#include "platform/Host.h"

#include <memory>
#include <string>
#include <vector>

namespace sound_test {

// Clips at 1000 samples per second, so a sample is a millisecond.
template <int Ms> std::shared_ptr<platform::AudioClip> makeClip() {
    static const auto data = [] {
        auto d = std::make_shared<platform::AudioData>();
        d->name = "clip" + std::to_string(Ms);
        d->rate = 1000;
        d->samples.assign(Ms, 100);
        return d;
    }();
    return std::make_shared<platform::AudioClip>(data);
}

// A 1 s tune ("clip1000"), a 2 s theme ("clip2000"), a 0.3 s effect
// ("clip300") and a sound without length ("clip0").
inline const platform::AudioClass tune("test.Tune", &makeClip<1000>);
inline const platform::AudioClass theme("test.Theme", &makeClip<2000>);
inline const platform::AudioClass blip("test.Blip", &makeClip<300>);
inline const platform::AudioClass empty("test.Empty", &makeClip<0>);

} // namespace sound_test

// The engine's statics at start-up, a headless host whose frames deliver the
// sound completions, and a recording sound output.
class SoundTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = std::make_unique<platform::HeadlessHost>(480, 320);
        recorder = std::make_shared<platform::AudioRecorder>();
        platform::Audio::setBackend(recorder);
    }
    // Moves the sound output on, then runs one frame (which delivers the
    // completions).
    void play(double ms) {
        recorder->advance(ms);
        host->step();
    }
    std::vector<platform::AudioRecorder::Record> starts() const {
        std::vector<platform::AudioRecorder::Record> out;
        for (const auto& r : recorder->log())
            if (r.kind == platform::AudioRecorder::Kind::START) out.push_back(r);
        return out;
    }
    size_t count(platform::AudioRecorder::Kind kind) const {
        size_t n = 0;
        for (const auto& r : recorder->log())
            n += r.kind == kind;
        return n;
    }
    std::unique_ptr<platform::HeadlessHost> host;
    std::shared_ptr<platform::AudioRecorder> recorder;
};
