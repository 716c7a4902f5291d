/*
 * Checks what the analytics classes report by giving them a client that records each call as a
 * line of text and comparing those lines in order. Time comes from a clock the tests move by hand,
 * and the floor in play from a world placed in data::Registery. The fixture renews clock, world
 * and client before each test but leaves create() to the test, since some act without it. The
 * fight counters are static, and a reporter's start() is what zeroes them.
 */
#include "analytics/Analytics.h"
#include "analytics/AnalyticsLevel.h"
#include "analytics/AnalyticsPlayer.h"
#include "analytics/RecordingReportClient.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "data/StatsFileEmbed.h"
#include "platform/Clock.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

using namespace analytics;
using Lines = std::vector<std::string>;

namespace {

// In milliseconds: a test adds 59900 and expects 59 seconds.
int64_t g_now = 0;
int64_t fakeNow() {
    return g_now;
}

struct Floor : data::GameLevel {
    int index = 0;
    int getIndex() const override { return index; }
    void save(data::io::SaveGameIO&) override {}
};

struct World : data::GameWorld {
    std::shared_ptr<Floor> current = std::make_shared<Floor>();
    std::shared_ptr<data::GameLevel> getCurrentLevel() const override { return current; }
};

const AnalyticsSettings settings{"", 7, "0123456789abcdef"};

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1000;
        platform::Clock::setSource(&fakeNow);
        ::testing::internal::CaptureStderr();
        // What loading prints to stderr is captured and dropped, to keep it out of the test
        // output.
        data::StatsFileEmbed::loadEmbeddedFiles();
        ::testing::internal::GetCapturedStderr();
        world = std::make_shared<World>();
        // Differs from a Floor's default of 0, so a report shows whether its number came from the
        // world's floor or the reporter's own.
        world->current->index = 2;
        data::Registery::world = world;
        client = std::make_shared<RecordingReportClient>();
    }
    // Drops the view line that create() sends, so expected lists begin with the test's own calls.
    void create(const std::string& address = "file:///home/me/duvessa/duvessa") {
        Analytics::create(address, settings, client);
        client->calls.clear();
    }
    std::shared_ptr<RecordingReportClient> client;
    std::shared_ptr<World> world;
};

} // namespace

TEST_F(AnalyticsTest, NothingIsReportedOrCountedBeforeCreate) {
    Floor floor;
    // Made before create() on purpose: the state at construction decides whether the reporter can
    // ever send its times, as the end of the test shows.
    AnalyticsLevel early(&floor);
    Analytics::play();
    early.start();
    AnalyticsPlayer::kills();
    AnalyticsPlayer::hits();
    AnalyticsPlayer::isHit();
    AnalyticsPlayer::ClassSelected("WIZARD");
    early.finish();
    EXPECT_FALSE(Analytics::isEnabled());
    EXPECT_EQ(AnalyticsPlayer::enemiesKilled + AnalyticsPlayer::attacksSuccessful + AnalyticsPlayer::beenHit,
              0);
    EXPECT_EQ(AnalyticsPlayer::classSelectedID, "");

    // A reporter made while analytics was off keeps no level, so it never reports its floor's time.
    create();
    early.start();
    early.finish();
    // The 2 is the number of the world's floor. finish() adds neither time nor fight lines.
    EXPECT_EQ(client->calls, (Lines{"counter|Level Reached|2", "counter|Level Reached U|2|U"}));
}

TEST_F(AnalyticsTest, CreateSendsTheViewWithoutLocalPaths) {
    struct Case {
        const char* address;
        bool localhost;
        const char* reported;
    };
    const Case cases[] = {
        {"file:///home/me/duvessa/duvessa", true, "file://"},
        {"https://games.example/duvessa.swf", false, "https://games.example/duvessa.swf"},
        {"/usr/games/duvessa", false, ""},
        {"app://local/secret/path", false, "app://"},
    };
    // A file address is cut to its scheme and counts as local, a web address is sent whole, a bare
    // path becomes empty and the other scheme keeps just its scheme part.
    for (const Case& c : cases) {
        client->calls.clear();
        Analytics::create(c.address, settings, client);
        EXPECT_TRUE(Analytics::isEnabled());
        EXPECT_EQ(Analytics::localhost, c.localhost) << c.address;
        EXPECT_EQ(Analytics::gameId, 7);
        EXPECT_EQ(Analytics::guid, "0123456789abcdef");
        EXPECT_EQ(client->calls, Lines{"view|7|0123456789abcdef|" + std::string(c.reported)}) << c.address;
    }
    Analytics::play();
    Analytics::pause();
    Analytics::unpause();
    // The list is emptied for each case, so only the last view line stands before these three.
    EXPECT_EQ(client->calls, (Lines{"view|7|0123456789abcdef|app://", "play", "pause", "unpause"}));
}

TEST_F(AnalyticsTest, AWizardsFloorReportsTimesAndFightsInOrder) {
    create();
    AnalyticsPlayer::ClassSelected("WIZARD");
    Floor floor;
    floor.index = 1;
    AnalyticsLevel reporter(&floor);
    reporter.start();
    for (int i = 0; i < 3; ++i)
        AnalyticsPlayer::kills();
    AnalyticsPlayer::hits();
    AnalyticsPlayer::misses();
    AnalyticsPlayer::misses();
    for (int i = 0; i < 4; ++i)
        AnalyticsPlayer::dodges();
    for (int i = 0; i < 5; ++i)
        AnalyticsPlayer::isHit();
    // 59.9 seconds, which shows that times are cut, not rounded: 59 seconds and 0 minutes.
    g_now += 59900;
    reporter.finish();
    // Times go to the reporter's own floor, fights to the current floor.
    EXPECT_EQ(client->calls, (Lines{
                                 "custom|Wizard|Class Selected",
                                 "counter|Level Reached|2",
                                 "counter|Level Reached U|2|U",
                                 "average|Time Spent (sec)|1|59",
                                 "average|Time Spent (mins)|1|0",
                                 "average|Time Spent (sec) U|1|59|U",
                                 "average|Time Spent (mins) U|1|0|U",
                                 "ranged|W Attacks Dodged|2|4",
                                 "ranged|W Attacks Missed|2|2",
                                 "ranged|W Attacks Successful|2|1",
                                 "ranged|W Player Hit|2|5",
                                 "ranged|W Kills|2|3",
                                 "forceSend",
                             }));
    EXPECT_EQ(AnalyticsPlayer::classSelectedID, "WIZARD");
    EXPECT_EQ(AnalyticsPlayer::classSelectedStr, "Wizard");
}

TEST_F(AnalyticsTest, EveryStartZeroesTheCountersAndFinishMayRepeat) {
    create();
    AnalyticsPlayer::ClassSelected("FIGHTER");
    Floor floor;
    floor.index = 2;
    AnalyticsLevel reporter(&floor);
    reporter.start();
    AnalyticsPlayer::kills();
    g_now += 125000;
    reporter.finish();
    // Counted after a finish; the next start() has to wipe it.
    AnalyticsPlayer::kills();
    g_now += 10000;
    reporter.finish();
    client->calls.clear();
    reporter.start();
    EXPECT_EQ(AnalyticsPlayer::enemiesKilled, 0);
    g_now += 1000;
    reporter.finish();
    // start() sends two lines, so the seconds are at index 2. Four time lines and four fight lines
    // put the kills at index 10.
    EXPECT_EQ(client->calls[2], "average|Time Spent (sec)|2|1");
    EXPECT_EQ(client->calls[10], "ranged|F Kills|2|0");
}

TEST_F(AnalyticsTest, ASecondFinishCountsFromTheSameStart) {
    create();
    AnalyticsPlayer::ClassSelected("THIEF");
    Floor floor;
    AnalyticsLevel reporter(&floor);
    reporter.start();
    g_now += 125000;
    // Clearing after start() removes its two lines, so here the seconds are at index 0 and the
    // first fight line at 4.
    client->calls.clear();
    reporter.finish();
    EXPECT_EQ(client->calls[0], "average|Time Spent (sec)|0|125");
    EXPECT_EQ(client->calls[1], "average|Time Spent (mins)|0|2");
    EXPECT_EQ(client->calls[4], "ranged|T Attacks Dodged|2|0");
    // finish() does not move the start: 125 + 60 gives 185 seconds, cut to 3 minutes.
    g_now += 60000;
    client->calls.clear();
    reporter.finish();
    EXPECT_EQ(client->calls[0], "average|Time Spent (sec)|0|185");
    EXPECT_EQ(client->calls[1], "average|Time Spent (mins)|0|3");
}

TEST_F(AnalyticsTest, FinishWithoutStartOrAfterDestroyReportsNothing) {
    create();
    Floor floor;
    AnalyticsLevel reporter(&floor);
    reporter.finish();
    EXPECT_TRUE(client->calls.empty());
    reporter.start();
    // A destroyed reporter stays silent although it was started.
    reporter.destroy();
    client->calls.clear();
    reporter.finish();
    EXPECT_TRUE(client->calls.empty());
}

TEST_F(AnalyticsTest, OutsideAGameNoFloorIsReported) {
    create();
    Floor floor;
    AnalyticsLevel reporter(&floor);
    // Removed after the reporter was made, which still knows its own floor and sends that floor's
    // times. The lines that need the current floor drop out, and forceSend still comes last.
    data::Registery::world.reset();
    reporter.start();
    reporter.finish();
    EXPECT_EQ(client->calls,
              (Lines{"average|Time Spent (sec)|0|0", "average|Time Spent (mins)|0|0",
                     "average|Time Spent (sec) U|0|0|U", "average|Time Spent (mins) U|0|0|U", "forceSend"}));
}

TEST_F(AnalyticsTest, AResumedGameReportsTheFighter) {
    create();
    AnalyticsPlayer::ClassSelected("FIGHTER");
    EXPECT_EQ(client->calls, Lines{"custom|Fighter|Class Selected"});
}

TEST_F(AnalyticsTest, WithoutAConfiguredServiceNothingLeavesTheProgram) {
    // Neither settings nor a client are passed. Analytics then counts as enabled with a null
    // client, and the calls below have to cope with that.
    Analytics::create("file:///x");
    EXPECT_TRUE(Analytics::isEnabled());
    EXPECT_EQ(Analytics::client(), nullptr);
    Floor floor;
    AnalyticsLevel reporter(&floor);
    reporter.start();
    AnalyticsPlayer::kills();
    reporter.finish();
    Analytics::play();
    Analytics::poll();
    // start() set the counter to 0 and finish() leaves it alone, so the one kill remains.
    EXPECT_EQ(AnalyticsPlayer::enemiesKilled, 1);
}

TEST_F(AnalyticsTest, OnlyAnHttpsServiceWithAWellFormedKeyIsUsed) {
    struct Case {
        AnalyticsSettings s;
        bool sendable;
    };
    // Each refused case spoils one thing: the address is missing, not https, holds a space or a
    // line break, or is 608 characters long; the key has capitals, one digit too few or a letter
    // beyond f.
    const Case cases[] = {
        {{"https://stats.example/api", 1, "0123456789abcdef"}, true},
        {{"", 1, "0123456789abcdef"}, false},
        {{"http://stats.example/api", 1, "0123456789abcdef"}, false},
        {{"https://stats.example/a b", 1, "0123456789abcdef"}, false},
        {{"https://stats.example/\n", 1, "0123456789abcdef"}, false},
        {{"https://" + std::string(600, 'a'), 1, "0123456789abcdef"}, false},
        {{"https://stats.example/api", 1, "0123456789ABCDEF"}, false},
        {{"https://stats.example/api", 1, "0123456789abcde"}, false},
        {{"https://stats.example/api", 1, "0123456789abcdeg"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.s.sendable(), c.sendable) << c.s.serviceAddress << " " << c.s.guid;
    EXPECT_FALSE(AnalyticsSettings::builtIn().sendable());

    // A configured service gets the web client; nothing is sent before a poll.
    Analytics::create("file:///x", cases[0].s);
    EXPECT_NE(Analytics::client(), nullptr);
}

TEST_F(AnalyticsTest, TheClientIsPolledOnEveryFrameOfTheRunningHost) {
    platform::HeadlessHost host;
    create();
    host.step(3);
    EXPECT_EQ(client->polls, 3);
    // The host keeps running frames after reset(), but the client is no longer polled, so the
    // count stays at 3.
    Analytics::reset();
    host.step(2);
    EXPECT_EQ(client->polls, 3);
}
