#include "dv/App.h"

#include "assets/AssetStatics.h"
#include "assets/fonts/FontAnonymousPro.h"
#include "assets/fonts/FontAnonymousProB.h"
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
#include "assets/sound/SoundCatalogue.h"
#include "astar/AStar.h"
#include "data/Configuration.h"
#include "data/Resources.h"
#include "data/Statics.h"
#include "data/StatsFileEmbed.h"
#include "dv/DvItem.h"
#include "dv/DvLevel.h"
#include "dv/DvWorld.h"
#include "dv/GameView.h"
#include "dv/Main.h"
#include "dv/SpriteDecorations.h"
#include "dv/SpriteTiles.h"
#include "dv/states/CreateCharState.h"
#include "dv/states/GameOverState.h"
#include "dv/states/GameState.h"
#include "dv/states/HelpState.h"
#include "dv/states/MainMenuState.h"
#include "dv/ui/DvTextScroller.h"
#include "dv/ui/GameUI.h"
#include "mirel/GraphicCache.h"
#include "mirel/MrlUtil.h"
#include "platform/FontLibrary.h"

#include <charconv>
#include <limits>
#include <string>
#include <vector>

namespace dv {

namespace {

mirel::MrlApp::Setup setupOf(App::Options o) {
    mirel::MrlApp::Setup s;
    s.staticDefaults = &App::staticDefaults;
    s.root = o.root ? std::move(o.root) : App::programRoot();
    s.store = std::move(o.store);
    s.soundDevice = o.soundDevice;
    s.sound = std::move(o.sound);
    // The tracks are rendered once the first frame is up, off the main
    // thread; only a run that can be heard needs them.
    if (o.soundDevice) s.afterFirstFrame = &SoundCatalogue::prepare;
    // The title's menu comes up some frames after its first picture: its
    // sounds (where they can be heard) and the first texts are made ready
    // meanwhile.
    s.afterFirstPicture = [heard = o.soundDevice] {
        if (heard) MainMenuState::prepareMenu();
        App::prepareTexts();
    };
    return s;
}

} // namespace

App::App(platform::Host& host) : App(host, Options()) {}

App::App(platform::Host& host, Options options) : mirel::MrlApp(host, setupOf(std::move(options))) {}

namespace {

// The engine's root with the game's focus hook: losing the focus stops the
// play screen's hero from acting on input still held.
class GameRoot : public mirel::MrlGame {
public:
    using MrlGame::MrlGame;

protected:
    bool stopPlayerActing(mirel::MrlState& current) override {
        auto* play = dynamic_cast<GameState*>(&current);
        if (!play) return false;
        play->stopActing();
        return true;
    }
};

} // namespace

mirel::MrlRootMaker App::rootWith(mirel::MrlStateClass firstScreen, std::string fontName) {
    if (fontName.empty()) fontName = FontDungeon::instance()->fontName();
    return [first = std::move(firstScreen), font = std::move(fontName)](platform::Host& host) {
        platform::Stage& stage = host.stage();
        return std::static_pointer_cast<mirel::MrlGame>(std::make_shared<GameRoot>(
            stage.stageWidth(), stage.stageHeight(), first, 1, font, host.stagePtr()));
    };
}

mirel::MrlRootMaker App::programRoot(mirel::MrlStateClass firstScreen) {
    return [first = std::move(firstScreen)](platform::Host& host) -> mirel::MrlGamePtr {
        return std::make_shared<Main>(host, first);
    };
}

mirel::MrlRootMaker App::playRoot() {
    mirel::MrlRootMaker root = rootWith([] { return std::make_shared<GameState>(); });
    return [root](platform::Host& host) {
        gameSetup(host);
        return root(host);
    };
}

void App::gameSetup(platform::Host& host) {
    data::Configuration::app_width = host.stage().stageWidth();
    data::Configuration::app_height = host.stage().stageHeight();
    if (data::Resources::statsFiles.empty()) data::StatsFileEmbed::loadEmbeddedFiles();
    data::Configuration::tileSize = 16;
    data::Configuration::zoom = 2;
    mirel::MrlState::musicOn = true;
    mirel::MrlState::sfxOn = true;
    GameState::installView();
}

void App::prepareFirstScreen() {
    MainMenuState::prepare();
}

void App::prepareTexts() {
    // The names are read here: the work runs on beside the program, even
    // while it exits and its font objects go.
    std::vector<std::string> names = {FontDungeon::instance()->fontName(),
                                      FontAnonymousPro::instance()->fontName(),
                                      FontAnonymousProB::instance()->fontName()};
    platform::FontLibrary::prepareAhead([names = std::move(names)] {
        for (const auto& name : names)
            platform::FontLibrary::warmUp(name);
    });
}

// The tweening facility's defaults are the engine's bootstrap's. A sheet is
// made before the class that takes it. The other start-up values of the
// game's classes are their statics' initial values, which resetStatics puts
// back; the engine's zero point and the tile map's origin are constants.
void App::staticDefaults() {
    SpritePlayer::instance = std::make_shared<SpritePlayer>();
    SpriteMonsters::instance = std::make_shared<SpriteMonsters>();
    SpriteItems::instance = std::make_shared<SpriteItems>();
    data::Resources::statsFiles.clear();
    // Also fills the tile lists of Resources.
    SpriteTiles::instance = std::make_shared<SpriteTiles>();
    DvLevel::tiles = SpriteTiles::instance;
    DvLevel::itemSprites = SpriteItems::instance;

    FontDungeon::instance();
    FontAnonymousPro::instance();
    FontAnonymousProB::instance();

    SpritePortrait::instance = std::make_shared<SpritePortrait>();
    SpritePortraitPaper::instance = std::make_shared<SpritePortraitPaper>();
    SpriteEquipmentIcons::instance = std::make_shared<SpriteEquipmentIcons>();
    SpriteIcons::instance = std::make_shared<SpriteIcons>();
    SpriteEffects::instance = std::make_shared<SpriteEffects>();
    SpriteSoundToggle::instance = std::make_shared<SpriteSoundToggle>();
    SpriteFullscreenToggle::instance = std::make_shared<SpriteFullscreenToggle>();
    SpriteCorpses::instance = std::make_shared<SpriteCorpses>();
    SpriteSpells::instance = std::make_shared<SpriteSpells>();
    SpriteDecorations::instance = std::make_shared<SpriteDecorations>();
    UiBeltVertical::instance = std::make_shared<UiBeltVertical>();
    MobileUiBeltVertical::instance = std::make_shared<MobileUiBeltVertical>();
    SpriteCursor::instance = std::make_shared<SpriteCursor>();

    mirel::GraphicCache::clearBitmapData();
    mirel::MrlUtil::tmpDest = mirel::MrlPoint();
    mirel::MrlUtil::line.clear();
}

void App::resetStatics() {
    MainMenuState::resetStatics();
    CreateCharState::resetStatics();
    GameOverState::fadeTime = 0.5;
    GameState::resetStatics();
    HelpState::resetStatics();
    GameUI::resetStatics();
    DvTextScroller::resetStatics();
    DvItem::resetStatics();
    GameView::install(nullptr);
    DvWorld::floorBuilder = nullptr;
    SpriteTiles::resetStatics();
    // The floors' sheet fills the tile lists of Resources when it is made,
    // so it goes with them.
    DvLevel::tiles.reset();
    DvLevel::itemSprites.reset();
    SpriteDecorations::instance.reset();
    AStar::c_searchIndex = 0;
    data::resetStatics();
    // The engine's and the platform's run again here; they are idempotent.
    resetAssetStatics();
}

App::FrameLimit App::frameLimit(std::string_view text) {
    // Built by appending: GCC 12's -O3 takes a literal joined to a temporary
    // string for an overlapping copy (-Wrestrict).
    std::string quoted = "\"";
    quoted.append(text);
    quoted += '"';
    const FrameLimit notANumber{std::nullopt,
                                "DUVESSA_FRAMES must be a positive whole number of frames, not " + quoted};
    int n = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9') return notANumber;
    auto [at, ec] = std::from_chars(text.data(), end, n);
    if (at != end) return notANumber;
    if (ec == std::errc::result_out_of_range)
        return {std::nullopt, "DUVESSA_FRAMES is too large: " + quoted + " is more than " +
                                  std::to_string(std::numeric_limits<int>::max()) + " frames"};
    if (ec != std::errc() || n <= 0) return notANumber;
    return {n, ""};
}

} // namespace dv
