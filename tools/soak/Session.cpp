#include "Session.h"

#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/StatsFileEmbed.h"
#include "data/io/LocalStoreIO.h"
#include "dv/DvActorHooks.h"
#include "dv/DvBag.h"
#include "dv/DvItemHooks.h"
#include "dv/DvItemRules.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/DvSpellFactory.h"
#include "dv/DvWorld.h"
#include "dv/GameHooks.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"
#include "platform/Random.h"
#include "platform/Tweener.h"

namespace soak {

const char* const Session::Classes[3] = {"FIGHTER", "WIZARD", "THIEF"};

Session::Session() {
    mirel::MrlGraphics::resetStatics();
    mirel::MrlGraphics::setGameData(nullptr, 480, 320, 1);
    platform::Tweener::shared().reset(0);
    data::Registery::reset();
    dv::GameHooks::reset();
    dv::DvActorHooks::reset();
    dv::DvItemHooks::reset();
    if (data::Resources::statsFiles.empty()) data::StatsFileEmbed::loadEmbeddedFiles();
    data::Configuration::tileSize = 16;
    data::Configuration::zoom = 2;
    // Saves never reach the player's own store.
    platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
    data::io::LocalStoreIO::reset();
    m_screen = std::make_shared<mirel::MrlState>();
    m_screen->create();
    mirel::MrlGraphics::_state = m_screen.get();
    dv::DvItemRules::install();
    dv::DvItemHooks::isPlayScreen = [] { return true; };
    dv::DvItemHooks::gameOver = [this] { gameOver = true; };
}

Session::~Session() {
    endGame();
    dv::DvItemHooks::reset();
    dv::DvActorHooks::reset();
    dv::GameHooks::reset();
    data::Registery::reset();
    platform::Tweener::shared().reset(0);
    if (m_screen) m_screen->destroy();
    mirel::MrlGraphics::resetStatics();
    data::io::LocalStoreIO::reset();
    platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
}

std::shared_ptr<dv::DvLevel> Session::level() const {
    return m_world ? m_world->getLevel() : nullptr;
}

void Session::advance(double seconds) {
    m_now += static_cast<int64_t>(seconds * 1000);
    platform::Tweener::shared().update(m_now);
}

void Session::newGame(uint64_t seed, const std::string& classId, int floorIndex) {
    endGame();
    platform::Random::seed(seed);
    gameOver = false;
    dv::DvSpellFactory::resetRemainingSpells();
    m_world = std::make_shared<dv::DvWorld>();
    data::Registery::world = m_world;
    if (floorIndex != 0) {
        m_world->currentLevelIndex = floorIndex;
        m_world->goToLevel(floorIndex, false);
    }
    m_hero = std::make_shared<dv::DvPlayer>(classId);
    data::Registery::player = m_hero;
    using S = dv::DvEquipSlot;
    for (int i = 0; i < 5; ++i)
        m_hero->bag->addSlot(nullptr, &S::POTION);
    for (int i = 0; i < 5; ++i)
        m_hero->bag->addSlot(nullptr, &S::SPELL);
    for (const S* type : {&S::SHOES, &S::GLOVES, &S::ARMOR, &S::JEWELRY, &S::WEAPON, &S::HAT})
        m_hero->bag->addSlot(nullptr, type);
    for (int i = 0; i < 9; ++i)
        m_hero->bag->addSlot(nullptr, nullptr);
    for (const std::string& id : dv::DvPlayer::startingKit(classId))
        m_hero->give(id);
    m_screen->add(m_hero);
    auto floor = level();
    m_screen->add(floor);
    floor->updateFieldOfView(m_screen.get());
}

SaveBlocks Session::save() {
    MemoryStream io;
    io.startWrite();
    level()->save(io);
    m_hero->save(io);
    return io.blocks;
}

bool Session::load(const SaveBlocks& blocks, std::string& message) {
    (void)blocks;
    message = "loading a whole game is not built yet";
    return false;
}

void Session::endGame() {
    if (m_hero) m_hero->destroy();
    m_hero.reset();
    if (m_world) m_world->destroy();
    m_world.reset();
    data::Registery::player.reset();
    data::Registery::world.reset();
    platform::Tweener::shared().reset(m_now);
}

} // namespace soak
