#pragma once

#include "platform/AudioClass.h"
#include "platform/AudioData.h"

#include <initializer_list>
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
    // The class's samples, rendered on first use; safe from any thread. An
    // effect's are rendered and held whole; a track's are made as it plays
    // (platform::AudioData::blocks, as stream() makes them), and rendering
    // a track means the one pass over it that this needs first. Throws
    // std::runtime_error for an unknown name. The catalogue holds
    // every effect for the run. Of the tracks it holds only those that play
    // or may come next in a game: the menu's track, and once a floor's track
    // was asked for, the floors' track last asked for and the one after it
    // (MainThemeOne, MainThemeTwo, BossTheme, then a new game's
    // MainThemeOne); prepareGame() adds the first floor's until the next
    // track is asked for. Asking for a track lets go of the
    // others, whose samples then live only as long as something still plays
    // them, and renders the newly held ones on a background thread; a later
    // call renders a released track again.
    static std::shared_ptr<const platform::AudioData> data(std::string_view qualifiedName);
    // Starts rendering the menu's track, held before any track has played,
    // on a background thread of its own, so that its first play need not
    // wait; a play before its track is ready renders it or waits for the
    // render under way. Nothing waits for the thread, exit included. Meant
    // for once the first frame is up; later calls do nothing.
    static void prepare();
    // A game is on its way from the title (a new one or a saved one, while
    // the screen fades): holds the first floor's track and renders it on a
    // background thread as prepare() does, so that the first floor need not
    // wait for it.
    static void prepareGame();
    // Starts rendering these effects (qualified names) one after another on
    // a background thread of its own, as their first use would; names it
    // does not know, tracks, and effects held or under way are passed over.
    // A play that comes first renders its effect or waits for the render
    // under way. Nothing waits for the thread, exit included.
    static void renderAhead(std::initializer_list<std::string_view> qualifiedNames);
    // Whether the catalogue itself holds the class's samples now.
    static bool held(std::string_view qualifiedName);
    // Renders a score whole, the samples the catalogue plays (tools and
    // tests use it).
    static std::shared_ptr<platform::AudioData> render(std::string_view name, std::string_view score);
    // A looping score's samples made as they play, the same as render()'s:
    // what the catalogue gives for a track.
    static std::shared_ptr<platform::AudioData> stream(std::string_view name, std::string_view score);
};

} // namespace dv
