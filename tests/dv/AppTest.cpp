#include "dv/App.h"

#include "assets/fonts/FontDungeon.h"
#include "assets/sheets/MobileUiBeltVertical.h"
#include "assets/sheets/SpriteCorpses.h"
#include "assets/sheets/SpriteCursor.h"
#include "assets/sheets/SpriteEffects.h"
#include "assets/sheets/SpriteEquipmentIcons.h"
#include "assets/sheets/SpriteFullscreenToggle.h"
#include "assets/sheets/SpriteIcons.h"
#include "assets/sheets/SpriteItems.h"
#include "assets/sheets/SpriteMonsters.h"
#include "assets/sheets/SpritePlayer.h"
#include "assets/sheets/SpritePortrait.h"
#include "assets/sheets/SpritePortraitPaper.h"
#include "assets/sheets/SpriteSoundToggle.h"
#include "assets/sheets/SpriteSpells.h"
#include "assets/sheets/UiBeltVertical.h"
#include "data/Resources.h"
#include "dv/SpriteDecorations.h"
#include "dv/SpriteTiles.h"
#include "dv/states/GameState.h"
#include "mirel/MrlGraphics.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Every shared sheet the start-up makes, by name.
std::vector<std::pair<std::string, bool>> sheetsMade() {
    return {
        {"MobileUiBeltVertical", dv::MobileUiBeltVertical::instance != nullptr},
        {"SpriteCorpses", dv::SpriteCorpses::instance != nullptr},
        {"SpriteCursor", dv::SpriteCursor::instance != nullptr},
        {"SpriteEffects", dv::SpriteEffects::instance != nullptr},
        {"SpriteEquipmentIcons", dv::SpriteEquipmentIcons::instance != nullptr},
        {"SpriteFullscreenToggle", dv::SpriteFullscreenToggle::instance != nullptr},
        {"SpriteIcons", dv::SpriteIcons::instance != nullptr},
        {"SpriteItems", dv::SpriteItems::instance != nullptr},
        {"SpriteMonsters", dv::SpriteMonsters::instance != nullptr},
        {"SpritePlayer", dv::SpritePlayer::instance != nullptr},
        {"SpritePortrait", dv::SpritePortrait::instance != nullptr},
        {"SpritePortraitPaper", dv::SpritePortraitPaper::instance != nullptr},
        {"SpriteSoundToggle", dv::SpriteSoundToggle::instance != nullptr},
        {"SpriteSpells", dv::SpriteSpells::instance != nullptr},
        {"UiBeltVertical", dv::UiBeltVertical::instance != nullptr},
        {"SpriteTiles", dv::SpriteTiles::instance != nullptr},
        {"SpriteDecorations", dv::SpriteDecorations::instance != nullptr},
    };
}

} // namespace

TEST(AppTest, TheStaticDefaultsAreInPlaceBeforeTheRootIsMade) {
    platform::HeadlessHost host(480, 320);
    dv::App::Options options;
    bool checked = false;
    const mirel::MrlRootMaker programRoot = dv::App::programRoot();
    options.root = [&](platform::Host& h) {
        for (const auto& [name, made] : sheetsMade())
            EXPECT_TRUE(made) << name;
        // Making the tile sheet filled the level's tile lists.
        EXPECT_TRUE(data::Resources::walkableTiles.has_value());
        EXPECT_TRUE(data::Resources::doors.has_value());
        checked = true;
        return programRoot(h);
    };
    dv::App app(host, std::move(options));
    ASSERT_TRUE(checked);
    app.step();
    EXPECT_TRUE(std::dynamic_pointer_cast<dv::GameState>(app.root().state));
    EXPECT_EQ(mirel::MrlGraphics::_defaultFont, dv::FontDungeon::instance()->fontName());
}

TEST(AppTest, TheResetLetsGoOfEveryStartUpDefault) {
    {
        platform::HeadlessHost host(480, 320);
        dv::App app(host);
        app.step(2);
    }
    dv::App::resetStatics();
    for (const auto& [name, made] : sheetsMade())
        EXPECT_FALSE(made) << name;
    EXPECT_FALSE(data::Resources::walkableTiles.has_value());
    EXPECT_FALSE(mirel::MrlGraphics::_game);
    EXPECT_FALSE(platform::Host::current());
}

TEST(AppTest, FrameLimitIsAPositiveWholeNumber) {
    const struct {
        const char* text;
        std::optional<int> limit;
    } cases[] = {
        {"5", 5},
        {"120", 120},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"5x", std::nullopt},
        {"", std::nullopt},
        {" 5", std::nullopt},
        {"+5", std::nullopt},
        {"2.5", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dv::App::frameLimit(c.text), c.limit) << '"' << c.text << '"';
}
