#include "assets/sound/SoundCatalogue.h"

#include "assets/sound/Score.h"
#include "assets/sound/Synth.h"
#include "embedded/sound_scores.h"
#include "platform/EmbeddedText.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>
#include <stdexcept>
#include <thread>

namespace dv {

namespace {

// A track is a score that loops; an effect plays once.
template <class T> SoundCatalogue::Entry entry(std::span<const unsigned char> score) {
    auto text = platform::embeddedText(score);
    return {&T::soundClass(), Score::loops(text), text};
}

} // namespace

const std::vector<SoundCatalogue::Entry>& SoundCatalogue::all() {
    // One entry per score, with the class of the score's name.
#define DV_SOUND_ENTRY(Class, score) entry<Class>(score),
    static const std::vector<Entry> entries = {SOUND_SCORES_EACH(DV_SOUND_ENTRY)};
#undef DV_SOUND_ENTRY
    return entries;
}

const platform::AudioClass* SoundCatalogue::find(std::string_view qualifiedName) {
    for (const auto& e : all())
        if (e.type->name() == qualifiedName) return e.type;
    return nullptr;
}

std::shared_ptr<platform::AudioData> SoundCatalogue::render(std::string_view name, std::string_view score) {
    auto samples = Synth::render(Score::parse(score), RATE);
    auto data = std::make_shared<platform::AudioData>();
    data->name = std::string(name);
    data->rate = RATE;
    data->samples.reserve(samples.size());
    for (float v : samples)
        data->samples.push_back(int16_t(std::nearbyint(std::clamp(v * 32768.0f, -32768.0f, 32767.0f))));
    return data;
}

namespace {

struct Slot {
    std::once_flag once;
    std::shared_ptr<const platform::AudioData> data;
};

// The rendered samples, one slot per entry. Never destroyed: a background
// render may still run while the program exits, and nothing waits for it.
std::vector<Slot>& slots() {
    static auto* s = new std::vector<Slot>(SoundCatalogue::all().size());
    return *s;
}

// Reads nothing but its arguments and the slot, so that it may run on
// during exit, after the catalogue's own tables are gone.
std::shared_ptr<const platform::AudioData> fill(Slot& slot, const std::string& name, std::string_view score) {
    std::call_once(slot.once, [&] { slot.data = SoundCatalogue::render(name, score); });
    return slot.data;
}

} // namespace

std::shared_ptr<const platform::AudioData> SoundCatalogue::data(std::string_view qualifiedName) {
    const auto& entries = all();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].type->name() == qualifiedName)
            return fill(slots()[i], std::string(entries[i].type->name()), entries[i].score);
    throw std::runtime_error("no sound class " + std::string(qualifiedName));
}

void SoundCatalogue::prepare() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct Job {
            Slot* slot;
            std::string name;
            std::string_view score;
        };
        std::vector<Job> jobs;
        const auto& entries = all();
        for (size_t i = 0; i < entries.size(); ++i)
            // Nothing plays the victory theme.
            if (entries[i].music && entries[i].type != &WinTheme::soundClass())
                jobs.push_back({&slots()[i], std::string(entries[i].type->name()), entries[i].score});
        std::thread([jobs = std::move(jobs)] {
            for (const Job& job : jobs) {
                // A score that fails to render fails again, with its
                // message, where it is played.
                try {
                    fill(*job.slot, job.name, job.score);
                } catch (const std::exception&) {
                }
            }
        }).detach();
    });
}

} // namespace dv
