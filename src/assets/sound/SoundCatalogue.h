#pragma once

#include "platform/AudioClass.h"
#include "platform/AudioData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

// Every track and effect class the program carries, with its score.
class SoundCatalogue {
public:
    static constexpr int RATE = 22050;
    struct Entry {
        const platform::AudioClass* type;
        bool music;
        std::string_view score;
    };
    static const std::vector<Entry>& all();
    // The class of that qualified name ("dv.Footstep3"), or null.
    static const platform::AudioClass* find(std::string_view qualifiedName);
    // The class's samples, rendered on first use and kept for the run; safe
    // from any thread. Throws std::runtime_error for an unknown name.
    static std::shared_ptr<const platform::AudioData> data(std::string_view qualifiedName);
    // Renders every track, each on a thread of its own (a track takes some
    // 30 ms; an effect well under one), so that the first play of a track need
    // not wait. A play before its track is ready waits for it. Meant for
    // start-up; later calls do nothing.
    static void prepare();
    // Renders a score as the catalogue does (tools and tests use it).
    static std::shared_ptr<platform::AudioData> render(std::string_view name, std::string_view score);
};

} // namespace dv
