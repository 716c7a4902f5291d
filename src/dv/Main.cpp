#include "dv/Main.h"

#include "analytics/Analytics.h"
#include "assets/fonts/FontDungeon.h"
#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/SaveSystem.h"
#include "data/StatsFileEmbed.h"
#include "dv/states/GameOverState.h"
#include "dv/states/GameState.h"
#include "dv/states/MainMenuState.h"
#include "dv/states/WinState.h"
#include "dv/ui/DvPause.h"
#include "dv/ui/GameUI.h"
#include "mirel/MrlGraphics.h"
#include "mirel/SoundEffectsManager.h"

namespace dv {

namespace {

// The program's address as analytics reports it: a program, not a page.
constexpr const char* PROGRAM_ADDRESS = "app://duvessa";

// What the application sets before the engine's root exists, so that the
// root reads the size, the tables and the settings already in place.
platform::Host& prepare(platform::Host& host) {
    data::Configuration::fullscreen = false;
    data::Configuration::app_width = host.stage().stageWidth();
    data::Configuration::app_height = host.stage().stageHeight();
    // The switches are not stored: both are on at every start.
    mirel::MrlState::musicOn = true;
    mirel::MrlState::sfxOn = true;
    mirel::SoundEffectsManager::enabled = true;
    data::StatsFileEmbed::loadEmbeddedFiles();
    data::Configuration::tileSize = 16;
    data::Configuration::zoom = 2;
    mirel::MrlState::bgColor = 0xFF000000;
    data::Registery::getPalv();
    analytics::Analytics::create(PROGRAM_ADDRESS);
    // The game's view, and the screens the play screen leads to.
    GameState::installView();
    GameState::gameOverScreen = [] { return std::make_shared<GameOverState>(); };
    GameState::victoryScreen = [] { return std::make_shared<WinState>(); };
    GameUI::menuScreen = [] { return std::make_shared<MainMenuState>(); };
    return host;
}

mirel::MrlStateClass titleOr(mirel::MrlStateClass first) {
    if (first) return first;
    return [] { return std::make_shared<MainMenuState>(); };
}

} // namespace

Main::Main(platform::Host& host, mirel::MrlStateClass firstScreen)
    : mirel::MrlGame(prepare(host).stage().stageWidth(), host.stage().stageHeight(),
                     titleOr(std::move(firstScreen)), 1, FontDungeon::instance()->fontName(),
                     host.stagePtr()),
      _host(host) {
    _deactivate.Type = platform::events::DEACTIVATE;
    _deactivate.Listener = mirel::makeHandler([this](platform::Event&) { deactivate(); });
    _deactivate.registerOn(host.stagePtr());
    pause = std::make_shared<DvPause>();
    useDefaultHotKeys = false;
}

Main::~Main() {
    _deactivate.unregister();
}

bool Main::runningGameSaveable() {
    const mirel::MrlGame* root = mirel::MrlGraphics::_game;
    if (!root) return false;
    for (const auto& screen : root->stateStack)
        if (auto play = std::dynamic_pointer_cast<GameState>(screen); play && !play->destroyed)
            return play->canSave();
    return false;
}

void Main::deactivate() {
    if (runningGameSaveable()) data::SaveSystem::save();
    _host.quit();
}

bool Main::stopPlayerActing(mirel::MrlState&) {
    if (auto play = GameState::current()) play->stopActing();
    // Held keys are let go on every screen: their releases are lost.
    return true;
}

} // namespace dv
