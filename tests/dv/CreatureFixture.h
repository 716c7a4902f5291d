#pragma once

#include "analytics/Analytics.h"
#include "analytics/AnalyticsPlayer.h"
#include "data/Configuration.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/StatsFileEmbed.h"
#include "dv/DvActor.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvWorld.h"
#include "dv/RecordingView.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlLog.h"
#include "mirel/MrlState.h"
#include "platform/Random.h"
#include "platform/Tweener.h"
#include "world/Player.h"
#include "world/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A hero as far as the creature rules see one: on the hero's side, free to
// attack any creature but itself.
class TestHero : public dv::DvActor, public dv::Player, public data::GamePlayer {
public:
    using DvActor::DvActor;
    void setFloorLabel(const std::string&) override {}
    void save(data::io::SaveGameIO&) override {}
    bool canAttackOther(const dv::DvActor& other) const override { return &other != this; }
    int deaths = 0;
    void doDeathEffect(double seconds) override {
        ++deaths;
        DvActor::doDeathEffect(seconds);
    }
};

class LogLines : public mirel::MrlLogViewer {
public:
    std::vector<std::string> lines;
    void append(const std::string& text) override { lines.push_back(text); }
};

// A floor 0 of the world (a hall walled round, 32 x 32) on a screen, with
// the tables loaded, what the model asks of the display (view) and the log
// recorded.
class CreatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        mirel::MrlGraphics::resetStatics();
        mirel::MrlGraphics::setGameData(nullptr, 480, 320, 1);
        platform::Tweener::shared().reset(0);
        platform::Random::seed(1234);
        data::Registery::reset();
        dv::DvWorld::floorBuilder = [](int index) { return dv::DvLevel::hall(index); };
        dv::GameView::install(view);
        analytics::AnalyticsPlayer::reset();
        analytics::Analytics::enabled = true;
        if (data::Resources::statsFiles.empty()) data::StatsFileEmbed::loadEmbeddedFiles();
        data::Configuration::tileSize = 16;
        data::Configuration::zoom = 2;
        screen = std::make_shared<mirel::MrlState>();
        screen->create();
        mirel::MrlGraphics::_state = screen.get();
        log = std::make_shared<LogLines>();
        mirel::MrlLog::setViewer(log);
        world = std::make_shared<dv::DvWorld>();
        data::Registery::world = world;
        level = world->getLevel();
    }

    void TearDown() override {
        analytics::Analytics::enabled = false;
        analytics::AnalyticsPlayer::reset();
        mirel::MrlLog::resetStatics();
        if (world) world->destroy();
        data::Registery::reset();
        platform::Tweener::shared().reset(0);
        if (screen) screen->destroy();
        mirel::MrlGraphics::resetStatics();
    }

    // A monster entered in the level's lists at the tile, in view.
    std::shared_ptr<dv::DvMob> mob(int tx, int ty, int hp = 10) {
        auto m = std::make_shared<dv::DvMob>(tx * 32.0, ty * 32.0);
        m->setVisible(true);
        m->maxHp = m->hp = hp;
        m->damage = mirel::Range(1, 1);
        m->name = "Kobold";
        level->addMobToLevel(screen.get(), m);
        return m;
    }

    // The registered hero, standing on the tile.
    std::shared_ptr<TestHero> hero(int tx, int ty, int hp = 20) {
        auto h = std::make_shared<TestHero>(tx * 32.0, ty * 32.0);
        h->maxHp = h->hp = hp;
        h->damage = mirel::Range(1, 1);
        h->setTilePos(tx, ty);
        data::Registery::player = h;
        screen->add(h);
        return h;
    }

    // Texts shown over a creature, in order.
    std::vector<std::string> textsOn(const dv::DvActor& c) const { return view->textsOn(c); }

    static std::string str(const char* key) { return data::Resources::getString(key); }

    // Runs the frames' tweens and timers for that many seconds.
    void advance(double seconds) {
        now += static_cast<int64_t>(seconds * 1000);
        platform::Tweener::shared().update(now);
    }
    int64_t now = 0;

    std::shared_ptr<mirel::MrlState> screen;
    std::shared_ptr<dv::DvWorld> world;
    std::shared_ptr<dv::DvLevel> level;
    std::shared_ptr<LogLines> log;
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
    std::vector<ShownText>& texts = view->texts;
};
