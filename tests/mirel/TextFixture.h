#pragma once

#include "EngineFixture.h"
#include "mirel/MrlGraphics.h"
#include "platform/FontLibrary.h"

#include <gtest/gtest.h>

// The program's three font files.
inline void registerProgramFonts() {
    ASSERT_TRUE(platform::FontLibrary::registerFont("FontDungeon", "Blankenburg.ttf"));
    ASSERT_TRUE(platform::FontLibrary::registerFont("FontAnonymousPro", "AnonymousPro.ttf"));
    ASSERT_TRUE(platform::FontLibrary::registerFont("FontAnonymousProB", "AnonymousPro-Bold.ttf"));
}

// Engine tests that draw text: the program's fonts, the display font as the
// engine's default, as the game's start-up sets them.
class TextTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(registerProgramFonts());
        mirel::MrlGraphics::_defaultFont = "FontDungeon";
    }
};
