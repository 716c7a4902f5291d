/*
 * Checks the start-up and tear-down of dv::App on a headless 480 by 320 host. The first two tests
 * hook in through Options::root, a callback that gets the host and returns the root, so they see
 * the shared state as it stands when the root is made and then hand on to a real root maker. That
 * state is global: the sheets' instance pointers, the tile lists in data::Resources and the
 * level's own sheet pointers. The third test proves that resetStatics leaves none of the checked
 * pointers and lists behind. The last one needs no app and feeds texts to the frame limit parser.
 */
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
#include "data/Registery.h"
#include "data/Resources.h"
#include "dv/DvLevel.h"
#include "dv/Main.h"
#include "dv/SpriteDecorations.h"
#include "dv/SpriteTiles.h"
#include "dv/states/GameState.h"
#include "dv/states/MainMenuState.h"
#include "mirel/MrlGraphics.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Every shared sheet the start-up makes, by name.
std::vector<std::pair<std::string, bool>> sheetsMade() {
    // The pointers are read at the moment of the call, so one table serves both to prove the
    // sheets present while the app starts and to prove them gone after the reset. A sheet missing
    // from this list goes unnoticed by both tests.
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
    // Expectations inside a callback that is never called would pass in silence; this flag shows
    // that they ran.
    bool checked = false;
    const mirel::MrlRootMaker programRoot = dv::App::programRoot();
    // The callback refers to checked and programRoot by reference, so both must be declared before
    // the app and outlive it.
    options.root = [&](platform::Host& h) {
        for (const auto& [name, made] : sheetsMade())
            EXPECT_TRUE(made) << name;
        // Making the tile sheet filled the level's tile lists.
        EXPECT_TRUE(data::Resources::walkableTiles.has_value());
        EXPECT_TRUE(data::Resources::doors.has_value());
        checked = true;
        return programRoot(h);
    };
    // The constructor itself calls the root maker, which is why the flag can be asserted before
    // the first step.
    dv::App app(host, std::move(options));
    ASSERT_TRUE(checked);
    app.step();
    // The casts give null for an object of another class, so these two lines pin down which root
    // and which opening state the program gets.
    EXPECT_TRUE(std::dynamic_pointer_cast<dv::MainMenuState>(app.root().state));
    EXPECT_TRUE(std::dynamic_pointer_cast<dv::Main>(app.rootPtr()));
    EXPECT_EQ(mirel::MrlGraphics::_defaultFont, dv::FontDungeon::instance()->fontName());
}

// The floors draw from the sheets made at start-up: the level holds the tile
// and item sheets before the root is made, and building the first floor
// makes no tile sheet of its own.
TEST(AppTest, TheFloorsTakeTheStartUpSheets) {
    platform::HeadlessHost host(480, 320);
    dv::App::Options options;
    // Holding the sheets here keeps them alive to the end of the test. A sheet made later
    // therefore cannot land on the same address and pass the pointer comparisons by chance.
    std::shared_ptr<dv::SpriteTiles> tiles;
    std::shared_ptr<dv::SpriteItems> items;
    const mirel::MrlRootMaker playRoot = dv::App::playRoot();
    options.root = [&](platform::Host& h) {
        tiles = dv::SpriteTiles::instance;
        items = dv::SpriteItems::instance;
        return playRoot(h);
    };
    dv::App app(host, std::move(options));
    // Also stops the test when the root maker was not called, since both pointers would then still
    // be null.
    ASSERT_TRUE(tiles && items);
    EXPECT_EQ(dv::DvLevel::tiles.get(), tiles.get());
    EXPECT_EQ(dv::DvLevel::itemSprites.get(), items.get());
    app.step();
    // The class is chosen before stepping on, and the frames then run until the registry has a
    // level.
    dv::GameState::current()->chosenClass = "FIGHTER";
    app.stepUntil([] { return data::Registery::getLevel() != nullptr; }, "the first floor");
    // The same comparisons as before the floor was built: a second tile sheet made on the way
    // would have replaced one of these pointers.
    EXPECT_EQ(dv::DvLevel::tiles.get(), tiles.get());
    EXPECT_EQ(dv::SpriteTiles::instance.get(), tiles.get());
    EXPECT_EQ(dv::DvLevel::itemSprites.get(), items.get());
}

TEST(AppTest, TheResetLetsGoOfEveryStartUpDefault) {
    {
        // The block destroys the app first and the host after it, in reverse order of their
        // making, and both are gone before the statics are reset.
        platform::HeadlessHost host(480, 320);
        dv::App app(host);
        app.step(2);
    }
    dv::App::resetStatics();
    for (const auto& [name, made] : sheetsMade())
        EXPECT_FALSE(made) << name;
    EXPECT_FALSE(data::Resources::walkableTiles.has_value());
    EXPECT_FALSE(mirel::MrlGraphics::_game);
    // The host lived inside the block, so a pointer kept here would refer to a destroyed object.
    EXPECT_FALSE(platform::Host::current());
}

// 2147483647 is the largest 32-bit int and passes; one more is refused as too large, and so are
// twenty digits, which do not fit 64 bits either. The same twenty digits with an x behind them
// count as no number, so the form of the text is judged before its size.
TEST(AppTest, FrameLimitIsAPositiveWholeNumber) {
    const std::string notANumber = "must be a positive whole number";
    const std::string tooLarge = "is too large";
    // The refusal is a reference. Where it binds to a temporary string, the brace initialisation
    // of the table keeps that string alive as long as the table itself.
    const struct {
        const char* text;
        std::optional<int> limit;
        const std::string& refusal;
    } cases[] = {
        {"5", 5, ""},
        {"120", 120, ""},
        {"2147483647", 2147483647, ""},
        {"0", std::nullopt, notANumber},
        {"-3", std::nullopt, notANumber},
        {"5x", std::nullopt, notANumber},
        {"", std::nullopt, notANumber},
        {" 5", std::nullopt, notANumber},
        {"+5", std::nullopt, notANumber},
        {"2.5", std::nullopt, notANumber},
        {"99999999999", std::nullopt, tooLarge},
        {"2147483648", std::nullopt, tooLarge},
        {"99999999999999999999", std::nullopt, tooLarge},
        {"99999999999999999999x", std::nullopt, notANumber},
    };
    for (const auto& c : cases) {
        const dv::App::FrameLimit parsed = dv::App::frameLimit(c.text);
        EXPECT_EQ(parsed.frames, c.limit) << '"' << c.text << '"';
        if (c.refusal.empty()) {
            EXPECT_EQ(parsed.refusal, "") << '"' << c.text << '"';
        } else {
            // A refusal has to name the setting with the reason and, checked next, quote the
            // rejected text: for 5x it must contain "5x" in quotes.
            EXPECT_NE(parsed.refusal.find("DUVESSA_FRAMES " + c.refusal), std::string::npos)
                << '"' << c.text << "\": " << parsed.refusal;
            EXPECT_NE(parsed.refusal.find(std::string("\"") + c.text + "\""), std::string::npos)
                << parsed.refusal;
        }
    }
}
