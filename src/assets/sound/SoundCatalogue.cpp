#include "assets/sound/SoundCatalogue.h"

#include "assets/sound/Score.h"
#include "assets/sound/Synth.h"
#include "embedded/sound_scores.h"
#include "platform/EmbeddedText.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <iterator>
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

namespace {

int16_t pcm(float v) {
    return int16_t(std::nearbyint(std::clamp(v * 32768.0f, -32768.0f, 32767.0f)));
}

// A track is made as it plays, in blocks of this many samples (some 0.74 s):
// smaller ones would cost more to make, as a filtered note is made whole for
// each block it sounds in.
constexpr size_t trackBlock = 16384;

class TrackBlocks : public platform::AudioBlocks {
public:
    explicit TrackBlocks(Score score) : _loop(std::move(score), SoundCatalogue::RATE, trackBlock) {}
    size_t length() const override { return _loop.length(); }
    size_t blockSize() const override { return _loop.blockSize(); }
    void render(size_t index, int16_t* out) const override {
        std::vector<float> block(_loop.blockSize());
        _loop.render(index, block);
        const size_t n = std::min(blockSize(), length() - index * blockSize());
        for (size_t i = 0; i < n; ++i)
            out[i] = pcm(block[i]);
    }

private:
    const SynthLoop _loop;
};

} // namespace

std::shared_ptr<platform::AudioData> SoundCatalogue::render(std::string_view name, std::string_view score) {
    const Score parsed = Score::parse(score);
    auto data = std::make_shared<platform::AudioData>();
    data->name = std::string(name);
    data->rate = RATE;
    auto& samples = data->samples;
    // A track's length is known beforehand; a one-shot comes in one block.
    samples.reserve(size_t(parsed.loopSteps) * size_t(Synth::stepSamples(parsed, RATE)));
    Synth::render(parsed, RATE, [&](std::span<const float> block) {
        samples.reserve(samples.size() + block.size());
        for (float v : block)
            samples.push_back(pcm(v));
    });
    return data;
}

std::shared_ptr<platform::AudioData> SoundCatalogue::stream(std::string_view name, std::string_view score) {
    auto data = std::make_shared<platform::AudioData>();
    data->name = std::string(name);
    data->rate = RATE;
    data->blocks = std::make_shared<TrackBlocks>(Score::parse(score));
    return data;
}

namespace {

// The tracks in the order a game reaches them: the menu's track comes back at
// every menu, the floors' tracks follow one another.
constexpr std::string_view menuTrack = "dv.MenuTheme";
constexpr std::string_view floorTracks[] = {"dv.MainThemeOne", "dv.MainThemeTwo", "dv.BossTheme"};

struct Slot {
    // A render of this slot is under way.
    bool rendering = false;
    // Whatever plays the sound keeps its samples alive; the catalogue holds
    // them too while `wanted`: every effect, and the tracks that play or
    // come next.
    std::weak_ptr<const platform::AudioData> live;
    std::shared_ptr<const platform::AudioData> held;
    bool wanted = false;
};

// The rendered samples and the choice of the tracks held. Never destroyed: a
// background render may still run while the program exits, and nothing waits
// for it.
struct Store {
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<Slot> slots;
    // The index of the floors' track last started, or -1 before the first.
    int floorTrack = -1;
};

Store& store() {
    static Store* s = [] {
        auto* made = new Store;
        made->slots.resize(SoundCatalogue::all().size());
        for (size_t i = 0; i < made->slots.size(); ++i)
            made->slots[i].wanted = !SoundCatalogue::all()[i].music;
        return made;
    }();
    return *s;
}

struct Job {
    size_t slot;
    std::string name;
    std::string_view score;
    // A track, made as it plays.
    bool music;
};

// Reads nothing but its arguments and the store, so that it may run on
// during exit, after the catalogue's own tables are gone. The render runs
// unlocked; a second caller for the same slot waits for it.
std::shared_ptr<const platform::AudioData> fill(const Job& job) {
    Store& st = store();
    Slot& slot = st.slots[job.slot];
    std::unique_lock lock(st.mutex);
    for (;;) {
        if (auto data = slot.live.lock()) return data;
        if (!slot.rendering) break;
        st.ready.wait(lock);
    }
    slot.rendering = true;
    lock.unlock();
    std::shared_ptr<const platform::AudioData> data;
    try {
        data = job.music ? SoundCatalogue::stream(job.name, job.score)
                         : SoundCatalogue::render(job.name, job.score);
    } catch (...) {
        lock.lock();
        slot.rendering = false;
        st.ready.notify_all();
        throw;
    }
    lock.lock();
    slot.rendering = false;
    slot.live = data;
    if (slot.wanted) slot.held = data;
    st.ready.notify_all();
    return data;
}

// Renders the jobs one after another on a thread of its own that nothing
// waits for.
void renderInBackground(std::vector<Job> jobs) {
    if (jobs.empty()) return;
    std::thread([jobs = std::move(jobs)] {
        for (const Job& job : jobs) {
            // A score that fails to render fails again, with its message,
            // where it is played.
            try {
                fill(job);
            } catch (const std::exception&) {
            }
        }
    }).detach();
}

size_t indexOf(std::string_view qualifiedName) {
    const auto& entries = SoundCatalogue::all();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].type->name() == qualifiedName) return i;
    return entries.size();
}

// The track `index` starts: the catalogue now holds the tracks that play or
// may come next: the menu's track (any menu brings it), and once a floor has
// started the floors' track last started and the one after it (the last
// floor's is followed by a new game's first). It lets go of every other
// track, which stays only while something plays it, and returns the held
// tracks that still want a render.
std::vector<Job> chooseTracks(size_t index) {
    const auto& entries = SoundCatalogue::all();
    Store& st = store();
    std::lock_guard lock(st.mutex);
    constexpr int floorCount = int(std::size(floorTracks));
    for (int k = 0; k < floorCount; ++k)
        if (entries[index].type->name() == floorTracks[k]) st.floorTrack = k;
    std::vector<size_t> wanted = {indexOf(menuTrack)};
    if (st.floorTrack >= 0)
        wanted.insert(wanted.end(), {indexOf(floorTracks[st.floorTrack]),
                                     indexOf(floorTracks[(st.floorTrack + 1) % floorCount])});
    std::vector<Job> jobs;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].music) continue;
        Slot& slot = st.slots[i];
        slot.wanted = std::find(wanted.begin(), wanted.end(), i) != wanted.end();
        if (!slot.wanted) {
            slot.held.reset();
        } else if (auto data = slot.live.lock()) {
            slot.held = data;
        } else if (!slot.rendering && i != index) {
            jobs.push_back({i, std::string(entries[i].type->name()), entries[i].score, true});
        }
    }
    return jobs;
}

} // namespace

std::shared_ptr<const platform::AudioData> SoundCatalogue::data(std::string_view qualifiedName) {
    const auto& entries = all();
    const size_t i = indexOf(qualifiedName);
    if (i == entries.size()) throw std::runtime_error("no sound class " + std::string(qualifiedName));
    if (entries[i].music) renderInBackground(chooseTracks(i));
    return fill({i, std::string(entries[i].type->name()), entries[i].score, entries[i].music});
}

namespace {

// Holds the track `name` until the next track starts, and renders it on a
// background thread unless it is held, under way or still playing.
void holdAhead(std::string_view name) {
    const size_t i = indexOf(name);
    Store& st = store();
    std::vector<Job> jobs;
    {
        std::lock_guard lock(st.mutex);
        Slot& slot = st.slots[i];
        slot.wanted = true;
        if (auto data = slot.live.lock())
            slot.held = data;
        else if (!slot.rendering)
            jobs.push_back({i, std::string(name), SoundCatalogue::all()[i].score, true});
    }
    renderInBackground(std::move(jobs));
}

} // namespace

void SoundCatalogue::prepare() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The menu's track is held whatever has played.
        holdAhead(menuTrack);
    });
}

void SoundCatalogue::prepareGame() {
    holdAhead(floorTracks[0]);
}

void SoundCatalogue::renderAhead(std::initializer_list<std::string_view> qualifiedNames) {
    std::vector<Job> jobs;
    const auto& entries = all();
    Store& st = store();
    std::lock_guard lock(st.mutex);
    for (std::string_view name : qualifiedNames) {
        const size_t i = indexOf(name);
        if (i == entries.size() || entries[i].music) continue;
        const Slot& slot = st.slots[i];
        if (!slot.rendering && slot.live.expired())
            jobs.push_back({i, std::string(entries[i].type->name()), entries[i].score, false});
    }
    renderInBackground(std::move(jobs));
}

bool SoundCatalogue::held(std::string_view qualifiedName) {
    Store& st = store();
    const size_t i = indexOf(qualifiedName);
    if (i == all().size()) return false;
    std::lock_guard lock(st.mutex);
    return st.slots[i].held != nullptr;
}

} // namespace dv
