#pragma once

#include "InputFixture.h"
#include "SoundFixture.h"
#include "TextFixture.h"
#include "mirel/MrlState.h"
#include "mirel/SoundEffectsManager.h"
#include "platform/Audio.h"
#include "platform/AudioRecorder.h"
#include "platform/Tweener.h"

#include <memory>
#include <string>
#include <vector>

namespace widget_test {

// What happened, in order: sounds made ("select", "scroll") and callbacks.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}
inline std::shared_ptr<platform::AudioClip> selectClip() {
    journal().push_back("select");
    return sound_test::makeClip<50>();
}
inline std::shared_ptr<platform::AudioClip> scrollClip() {
    journal().push_back("scroll");
    return sound_test::makeClip<50>();
}
inline const platform::AudioClass selectSound("test.Select", &selectClip);
inline const platform::AudioClass scrollSound("test.Scroll", &scrollClip);

} // namespace widget_test

// Input on a headless stage with a current screen that follows the pointer
// as a screen does, the program's fonts, a recording sound output and the
// journal emptied.
class WidgetInputTest : public InputTest {
protected:
    mirel::MrlState screenState;
    std::shared_ptr<platform::AudioRecorder> recorder;

    void SetUp() override {
        InputTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(registerProgramFonts());
        mirel::MrlGraphics::_defaultFont = "FontDungeon";
        mirel::MrlGraphics::_state = &screenState;
        mirel::MrlGraphics::buffer = platform::Bitmap::create(480, 320, false, 0xFF000000);
        recorder = std::make_shared<platform::AudioRecorder>();
        platform::Audio::setBackend(recorder);
        widget_test::journal().clear();
        auto& s = host->stage();
        namespace ev = platform::events;
        // What the screen's own pointer listeners do: keep its last position,
        // which the input step hands to the pointer.
        for (const char* type : {ev::MOUSE_MOVE, ev::MOUSE_DOWN, ev::MOUSE_UP})
            ids.push_back(s.addEventListener(
                type, [this](auto& e) { screenState.updateTouchLocation(e.stageX, e.stageY); }, false, 100));
    }
    std::vector<std::string>& journal() { return widget_test::journal(); }
};
