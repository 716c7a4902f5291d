/*
 * Runs WebClient and ReportClientWeb against small HTTP servers on the loopback address. A request
 * is started by post() or get(), which return at once, and moves on through poll(); the tests poll
 * until inFlight() is zero and then compare the counters with what the server received.
 * ReportClientWeb sits on top: it gathers events into batches and posts them through a WebClient
 * of its own. Refusals are told apart from failures: a refused request returns false and takes no
 * slot, while a failed one was started and ended badly.
 */
#include "platform/WebClient.h"
#include "platform/LoopbackServer.h"
#include "platform/ReportClientWeb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using platform::ReportClientWeb;
using platform::WebClient;

namespace {

// Polls as a frame loop would, until nothing is in flight.
void pollUntilIdle(WebClient& web) {
    // Gives up after 500 rounds of 10 ms, about five seconds, so a stuck request fails the checks
    // that follow instead of hanging the run.
    for (int i = 0; i < 500 && web.inFlight() > 0; ++i) {
        web.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string okReply(size_t bodyBytes) {
    // The declared length has to match the body, as the client relies on it to know when the reply
    // is complete.
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(bodyBytes) +
           "\r\nConnection: close\r\n\r\n" + std::string(bodyBytes, 'r');
}

} // namespace

// libcurl is loaded with the first client; without it the program runs on
// and every request is refused. In a child: the library is loaded once per
// process.
TEST(WebClientDeathTest, WithoutLibcurlEveryRequestIsRefusedAndSaidOnce) {
    // This style runs the test binary anew for the child, so a libcurl loaded by an earlier test
    // does not carry over, and the changed library name stays out of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 when both kinds of request were refused and none is in flight. The
    // pattern is matched against what it wrote to stderr.
    EXPECT_EXIT(
        {
            WebClient::library = "libcurl-missing-for-tests.so.4";
            WebClient web;
            bool refused = !WebClient::available() && !web.post("http://127.0.0.1:9/", "text/plain", "x") &&
                           !web.get("http://127.0.0.1:9/", [](bool, const std::string&) {});
            web.poll();
            std::exit(refused && web.inFlight() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "web: libcurl-missing-for-tests.so.4 cannot be loaded .*: no update check");
}

TEST(WebClient, RefusesAddressesAndBodiesOutsideItsRules) {
    WebClient web;
    const char* bad[] = {"",
                         "ftp://127.0.0.1/",
                         "file:///etc/passwd",
                         "127.0.0.1",
                         "http://127.0.0.1/a b",
                         "http://127.0.0.1/\r\nX: y",
                         "HTTPS://example.test/"};
    for (const char* url : bad)
        EXPECT_FALSE(web.post(url, "text/plain", "x")) << url;
    // The scheme, host and port are fine here; the 619 characters of the address are what is
    // refused.
    EXPECT_FALSE(web.post("http://127.0.0.1:1/" + std::string(600, 'a'), "text/plain", "x"));
    EXPECT_FALSE(web.post("http://127.0.0.1:1/", "text/plain", std::string(70 * 1024, 'x')));
    // A line break in the content type would end that header and begin another one, so the type is
    // checked like the address.
    EXPECT_FALSE(web.post("http://127.0.0.1:1/", "text/plain\r\nX-Injected: 1", "x"));
    EXPECT_EQ(web.inFlight(), 0u);
}

TEST(WebClient, PostsWithoutWaitingAndCountsTheOutcome) {
    LoopbackServer server(okReply(10));
    WebClient web;
    ASSERT_TRUE(web.post(server.url(), "application/json", "{\"a\":1}"));
    // The request is still open right after post(), which shows that the call did not wait for the
    // reply.
    EXPECT_EQ(web.inFlight(), 1u);
    pollUntilIdle(web);
    EXPECT_EQ(web.succeeded(), 1u);
    EXPECT_EQ(web.failed(), 0u);
    EXPECT_EQ(server.bodies(), std::vector<std::string>{"{\"a\":1}"});
}

TEST(WebClient, AnOversizedReplyOrAnErrorStatusIsAFailure) {
    LoopbackServer big(okReply(64 * 1024));
    LoopbackServer refused("HTTP/1.1 500 Oops\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    WebClient::Options o;
    // The first reply has status 200 and fails by its 64 KiB alone; the second has an empty body
    // and fails by its status alone.
    o.maxReplyBytes = 1024;
    WebClient web(o);
    ASSERT_TRUE(web.post(big.url(), "text/plain", "x"));
    ASSERT_TRUE(web.post(refused.url(), "text/plain", "x"));
    pollUntilIdle(web);
    EXPECT_EQ(web.succeeded(), 0u);
    EXPECT_EQ(web.failed(), 2u);
}

TEST(WebClient, AnUnreachableServiceFailsQuietlyAndInFlightIsBounded) {
    WebClient::Options o;
    o.maxInFlight = 2;
    // Both limits are well under the five seconds of pollUntilIdle(), so the requests end in time
    // even where the port does not answer at once.
    o.connectTimeoutMs = 500;
    o.totalTimeoutMs = 1000;
    WebClient web(o);
    // Port 1 on the loopback address refuses at once.
    EXPECT_TRUE(web.post("http://127.0.0.1:1/", "text/plain", "x"));
    EXPECT_TRUE(web.post("http://127.0.0.1:1/", "text/plain", "x"));
    // With both slots taken the request is turned down, not queued. It does not count as failed
    // either, which is why the total below is 2.
    EXPECT_FALSE(web.post("http://127.0.0.1:1/", "text/plain", "x"));
    pollUntilIdle(web);
    EXPECT_EQ(web.failed(), 2u);
    // The finished requests have given their slots back, so a new one is accepted.
    EXPECT_TRUE(web.post("http://127.0.0.1:1/", "text/plain", "x"));
    // Dropped with the client, unfinished.
}

namespace {
// At namespace scope the clock can be read by a lambda without captures; the test moves it by
// assignment.
int64_t g_now = 0;
}

TEST(ReportClientWeb, BatchesReportsAndSendsThemWhenForcedFullOrOld) {
    LoopbackServer server(okReply(0));
    ReportClientWeb::Options o;
    // The test server speaks plain http, which is refused without this option, as the next test
    // shows.
    o.allowLoopbackHttp = true;
    o.batchSize = 3;
    o.maxWaitMs = 1000;
    g_now = 0;
    ReportClientWeb client(server.url(), o, [] { return g_now; });
    ASSERT_TRUE(client.sending());

    client.view(7, "0123456789abcdef", "file://");
    client.play();
    client.poll();
    // Two events are below the batch size of 3 and have no age yet, so poll() leaves them queued.
    EXPECT_EQ(client.queued(), 2u);
    // The third event fills the batch, which goes out within this call without waiting for a poll.
    client.levelCounter("Level Reached U", 2, true);
    EXPECT_EQ(client.queued(), 0u);

    client.levelAverage("Time Spent (sec)", 1, 59, false);
    // The event was queued at 0. At 999 it is still held; at 1000 its age equals maxWaitMs and the
    // batch is sent, so the limit is inclusive.
    g_now = 999;
    client.poll();
    EXPECT_EQ(client.queued(), 1u);
    g_now = 1000;
    client.poll();
    EXPECT_EQ(client.queued(), 0u);

    // While paused, events are still collected but even forceSend() keeps them. The one queued
    // here goes out together with the next after unpause().
    client.pause();
    client.levelRangedMetric("W Kills", 2, 3);
    client.forceSend();
    EXPECT_EQ(client.queued(), 1u);
    client.unpause();
    client.customMetric("Wizard", "Class Selected");
    client.forceSend();
    EXPECT_EQ(client.queued(), 0u);

    pollUntilIdle(client.web());
    auto bodies = server.bodies();
    // One batch went out for being full, one for its age and one by force, holding 3, 1 and 2
    // events.
    ASSERT_EQ(bodies.size(), 3u);
    auto first = nlohmann::json::parse(bodies[0]);
    // The game number and key given to view() are written once per batch, beside the list of
    // events.
    EXPECT_EQ(first["game"], 7);
    EXPECT_EQ(first["key"], "0123456789abcdef");
    ASSERT_EQ(first["events"].size(), 3u);
    EXPECT_EQ(first["events"][0]["kind"], "view");
    EXPECT_EQ(first["events"][2]["name"], "Level Reached U");
    EXPECT_EQ(first["events"][2]["unique"], true);
    auto third = nlohmann::json::parse(bodies[2]);
    EXPECT_EQ(third["events"][0]["name"], "W Kills");
    EXPECT_EQ(third["events"][0]["value"], 3);
    EXPECT_EQ(third["events"][1]["group"], "Class Selected");
}

TEST(ReportClientWeb, OnlyHttpsServicesAreUsedAndTheQueueIsBounded) {
    ReportClientWeb::Options o;
    // The large batch size and a clock fixed at 0 keep the queue from being sent, so maxQueued
    // alone decides its length.
    o.batchSize = 1000;
    o.maxQueued = 4;
    for (const char* address : {"http://127.0.0.1:1/", "ftp://x/", "", "https://x/ y"}) {
        ReportClientWeb client(address, o, [] { return int64_t{0}; });
        EXPECT_FALSE(client.sending()) << address;
        client.play();
        // A client that cannot send drops events at once instead of collecting them for nothing.
        EXPECT_EQ(client.queued(), 0u);
    }
    ReportClientWeb client("https://stats.invalid/api", o, [] { return int64_t{0}; });
    EXPECT_TRUE(client.sending());
    for (int i = 0; i < 10; ++i)
        client.play();
    // Ten events were offered and four are held; the rest are dropped without an error.
    EXPECT_EQ(client.queued(), 4u);
}

TEST(WebClient, AGetHandsOverTheWholeBodyOnceOrFailsEmpty) {
    const struct {
        const char* what;
        std::string reply;
        bool ok;
        std::string body;
    } cases[] = {
        {"a 200 reply", LoopbackServer::ok("version=1.4"), true, "version=1.4"},
        {"a 404 reply", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\nConnection: close\r\n\r\nno!", false,
         ""},
        {"a reply past the cap", LoopbackServer::ok(std::string(2048, 'x')), false, ""},
    };
    for (const auto& c : cases) {
        LoopbackServer server(c.reply);
        WebClient::Options options;
        options.maxReplyBytes = 1024;
        WebClient web(options);
        int calls = 0;
        // Both results start out wrong on purpose, so a callback that is never called cannot pass
        // for a correct one.
        bool ok = !c.ok;
        std::string body = "untouched";
        ASSERT_TRUE(web.get(server.root() + "file.txt", [&](bool done, const std::string& text) {
            ++calls;
            ok = done;
            body = text;
        })) << c.what;
        pollUntilIdle(web);
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(body, c.body) << c.what;
        // One request per case, the failing ones included: a failure is not tried again.
        ASSERT_EQ(server.requests().size(), 1u) << c.what;
        EXPECT_EQ(server.requests()[0], "GET /file.txt HTTP/1.1") << c.what;
    }
    WebClient web;
    // A refused get reports through its return value alone; the callback must not run as well.
    EXPECT_FALSE(web.get("ftp://127.0.0.1/x", [](bool, const std::string&) { ADD_FAILURE(); }));
}
