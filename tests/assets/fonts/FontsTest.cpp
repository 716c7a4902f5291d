/*
 * Fetches three font classes through instance() and checks that each is loaded, carries its class
 * name and resolves to its own file directly inside the fonts directory. The three arrays run in
 * parallel, so an entry must keep the same index in all of them.
 */
#include "assets/fonts/FontAnonymousPro.h"
#include "assets/fonts/FontAnonymousProB.h"
#include "assets/fonts/FontDungeon.h"

#include "platform/FontLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Fonts, EachClassIsOneLoadedFontUnderItsName) {
    const platform::Font* fonts[] = {dv::FontDungeon::instance().get(),
                                     dv::FontAnonymousPro::instance().get(),
                                     dv::FontAnonymousProB::instance().get()};
    const char* names[] = {"FontDungeon", "FontAnonymousPro", "FontAnonymousProB"};
    const char* files[] = {"Blankenburg.ttf", "AnonymousPro.ttf", "AnonymousPro-Bold.ttf"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(fonts[i]->loaded()) << names[i];
        EXPECT_EQ(fonts[i]->fontName(), names[i]);
        std::string resolved = platform::FontLibrary::resolveFile(fonts[i]->fontName());
        EXPECT_EQ(std::filesystem::path(resolved).filename().string(), files[i]);
        EXPECT_EQ(std::filesystem::path(resolved).parent_path().string(),
                  platform::FontLibrary::fontsDirectory());
    }
    // A second instance() call must return the very same font object, not another one loaded from
    // the same file.
    EXPECT_EQ(dv::FontDungeon::instance().get(), fonts[0]);
    // The tooltip names the text font by this literal.
    EXPECT_EQ(dv::FontAnonymousPro::instance()->fontName(), "FontAnonymousPro");
}

} // namespace
