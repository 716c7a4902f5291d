/*
 * Sets up the engine's global state so the game can run without a display, and starts, saves,
 * loads and ends games in it. The constructor installs the store, the screen and the view, and the
 * destructor takes the view out again. The game reports back through the view, which sets the
 * session's flags or passes the call to the autopilot. Both ways of starting a game end the
 * current one first.
 */
#include "Session.h"

#include "Autopilot.h"

#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/StatsFileEmbed.h"
#include "data/io/LocalStoreIO.h"
#include "dv/DvGame.h"
#include "dv/DvLevel.h"
#include "dv/GameView.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"
#include "platform/Tweener.h"

#include <stdexcept>

namespace soak {

const char* const Session::Classes[3] = {"FIGHTER", "WIZARD", "THIEF"};

// What the soak shows of the game: items may be used as on the play screen,
// the hero's last death and the ending are noted, and an item's turn and aim
// go to the autopilot; everything else is the silent view's.
class Session::View : public dv::GameView {
public:
    explicit View(Session& session) : m_session(session) {}
    // Not owned, and null while no autopilot plays; the calls meant for it are then dropped.
    Autopilot* pilot = nullptr;

    bool isPlayScreen() override { return true; }
    void gameOver() override { m_session.gameOver = true; }
    void startBossAnim() override { m_session.ending = true; }
    void passTurn() override {
        if (pilot) pilot->passTurn();
    }
    void setTargeting(const std::shared_ptr<dv::DvItem>& item) override {
        if (pilot) pilot->aimWith(item);
    }
    void setTargetingPos(const mirel::MrlPoint& tile) override {
        if (pilot) pilot->cursorAt(tile);
    }

private:
    Session& m_session;
};

Session::Session() {
    mirel::MrlGraphics::resetStatics();
    mirel::MrlGraphics::setGameData(nullptr, 480, 320, 1);
    platform::Tweener::shared().reset(0);
    data::Registery::reset();
    // The tables are static and may still be there from an earlier session, so they are loaded
    // just once.
    if (data::Resources::statsFiles.empty()) data::StatsFileEmbed::loadEmbeddedFiles();
    data::Configuration::tileSize = 16;
    data::Configuration::zoom = 2;
    // Refusals and store troubles are the soak's own findings, not noise.
    data::io::LocalStoreIO::setLog([](const std::string&) {});
    useMemoryStore();
    m_screen = std::make_shared<mirel::MrlState>();
    m_screen->create();
    mirel::MrlGraphics::_state = m_screen.get();
    m_view = std::make_shared<View>(*this);
    dv::GameView::install(m_view);
}

// The game ends first, while its view and screen are still in place. The view holds a reference to
// this session, so it must not stay installed afterwards.
Session::~Session() {
    endGame();
    dv::GameView::install(nullptr);
    data::Registery::reset();
    platform::Tweener::shared().reset(0);
    if (m_screen) m_screen->destroy();
    mirel::MrlGraphics::resetStatics();
    data::io::LocalStoreIO::reset();
    data::io::LocalStoreIO::setLog(nullptr);
}

void Session::setPilot(Autopilot* pilot) {
    m_view->pilot = pilot;
}

void Session::leavePilot(const Autopilot* pilot) {
    if (m_view->pilot == pilot) m_view->pilot = nullptr;
}

void Session::useMemoryStore() {
    // Made once and then installed again, so the session keeps one store object however often
    // another takes its place.
    if (!m_store) m_store = std::make_shared<platform::LocalStoreMemory>();
    platform::LocalStore::install(m_store);
    data::io::LocalStoreIO::reset();
}

std::shared_ptr<dv::DvWorld> Session::world() const {
    return dv::DvGame::world();
}
std::shared_ptr<dv::DvPlayer> Session::hero() const {
    return dv::DvGame::hero();
}
std::shared_ptr<dv::DvLevel> Session::level() const {
    const auto w = world();
    return w ? w->getLevel() : nullptr;
}

void Session::advance(double seconds) {
    // The clock counts whole milliseconds and drops the rest: 0.25 adds 250, 0.0005 adds nothing.
    m_now += static_cast<int64_t>(seconds * 1000);
    platform::Tweener::shared().update(m_now);
}

void Session::newGame(uint32_t seed, const std::string& classId, int floorIndex) {
    endGame();
    // Cleared after the old game has ended and before the new one starts, so that a flag set by
    // either end is not mixed up.
    gameOver = ending = false;
    dv::DvGame::newGame(classId, m_screen.get(), floorIndex, seed);
}

SaveBlocks Session::save() {
    useMemoryStore();
    if (!dv::DvGame::save()) throw std::runtime_error("the game was not saved");
    // Read back from the store rather than from the game, so the result is what a later load would
    // find.
    const auto record = m_store->stored(data::io::LocalStoreIO::StoreName);
    auto blocks = record ? SaveBlocks::fromRecord(*record) : std::nullopt;
    if (!blocks) throw std::runtime_error("the store holds no whole save after saving");
    return *blocks;
}

// Leaves the store untouched. It needs a game in play, and the level must stay ahead of the hero,
// or the blocks come out in another order.
SaveBlocks Session::snapshot() {
    MemoryStream io;
    io.startWrite();
    level()->save(io);
    hero()->save(io);
    return io.blocks;
}

bool Session::load(const SaveBlocks& blocks, std::string& refusal) {
    useMemoryStore();
    m_store->put(data::io::LocalStoreIO::StoreName, blocks.toRecord());
    data::io::LocalStoreIO::reset();
    return loadFromStore(refusal);
}

// The current game ends before the save is checked, so a refusal does not bring it back. No store
// is installed here; load does that itself beforehand.
bool Session::loadFromStore(std::string& refusal) {
    endGame();
    gameOver = ending = false;
    data::io::LocalStoreIO::reset();
    return dv::DvGame::load(m_screen.get(), &refusal);
}

void Session::endGame() {
    dv::DvGame::endGame();
    // Restarts at the session's time, not at 0, as m_now runs on from game to game and the next
    // update would otherwise jump ahead.
    platform::Tweener::shared().reset(m_now);
}

} // namespace soak
