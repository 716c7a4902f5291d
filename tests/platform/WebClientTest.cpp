#include "platform/WebClient.h"
#include "platform/ReportClientWeb.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using platform::ReportClientWeb;
using platform::WebClient;

namespace {

// A one-thread HTTP server on 127.0.0.1 that answers every request with the
// same reply and keeps the bodies it received.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string reply) : _reply(std::move(reply)) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        ::listen(_fd, 8);
        _thread = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        _stop = true;
        _thread.join();
        ::close(_fd);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/report"; }
    std::vector<std::string> bodies() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _bodies;
    }

private:
    void serve() {
        while (!_stop) {
            pollfd p{_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(_fd, nullptr, nullptr);
            if (c < 0) continue;
            std::string in;
            char buf[4096];
            size_t need = std::string::npos;
            while (true) {
                pollfd q{c, POLLIN, 0};
                if (::poll(&q, 1, 2000) <= 0) break;
                ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0) break;
                in.append(buf, static_cast<size_t>(n));
                auto end = in.find("\r\n\r\n");
                if (end != std::string::npos && need == std::string::npos) {
                    auto cl = in.find("Content-Length: ");
                    size_t length = cl == std::string::npos ? 0 : std::stoul(in.substr(cl + 16));
                    need = end + 4 + length;
                }
                if (need != std::string::npos && in.size() >= need) break;
            }
            auto end = in.find("\r\n\r\n");
            {
                std::lock_guard<std::mutex> lock(_mutex);
                _bodies.push_back(end == std::string::npos ? std::string() : in.substr(end + 4));
            }
            ssize_t sent = ::write(c, _reply.data(), _reply.size());
            (void)sent;
            ::close(c);
        }
    }

    int _fd = -1;
    int _port = 0;
    std::string _reply;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::mutex _mutex;
    std::vector<std::string> _bodies;
};

// Polls as a frame loop would, until nothing is in flight.
void pollUntilIdle(WebClient& web) {
    for (int i = 0; i < 500 && web.inFlight() > 0; ++i) {
        web.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string okReply(size_t bodyBytes) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(bodyBytes) +
           "\r\nConnection: close\r\n\r\n" + std::string(bodyBytes, 'r');
}

} // namespace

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
    EXPECT_FALSE(web.post("http://127.0.0.1:1/" + std::string(600, 'a'), "text/plain", "x"));
    EXPECT_FALSE(web.post("http://127.0.0.1:1/", "text/plain", std::string(70 * 1024, 'x')));
    EXPECT_FALSE(web.post("http://127.0.0.1:1/", "text/plain\r\nX-Injected: 1", "x"));
    EXPECT_EQ(web.inFlight(), 0u);
}

TEST(WebClient, PostsWithoutWaitingAndCountsTheOutcome) {
    LoopbackServer server(okReply(10));
    WebClient web;
    ASSERT_TRUE(web.post(server.url(), "application/json", "{\"a\":1}"));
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
    o.connectTimeoutMs = 500;
    o.totalTimeoutMs = 1000;
    WebClient web(o);
    // Port 1 on the loopback address refuses at once.
    EXPECT_TRUE(web.post("http://127.0.0.1:1/", "text/plain", "x"));
    EXPECT_TRUE(web.post("http://127.0.0.1:1/", "text/plain", "x"));
    EXPECT_FALSE(web.post("http://127.0.0.1:1/", "text/plain", "x"));
    pollUntilIdle(web);
    EXPECT_EQ(web.failed(), 2u);
    EXPECT_TRUE(web.post("http://127.0.0.1:1/", "text/plain", "x"));
    // Dropped with the client, unfinished.
}

namespace {
int64_t g_now = 0;
}

TEST(ReportClientWeb, BatchesReportsAndSendsThemWhenForcedFullOrOld) {
    LoopbackServer server(okReply(0));
    ReportClientWeb::Options o;
    o.allowLoopbackHttp = true;
    o.batchSize = 3;
    o.maxWaitMs = 1000;
    g_now = 0;
    ReportClientWeb client(server.url(), o, [] { return g_now; });
    ASSERT_TRUE(client.sending());

    client.view(7, "0123456789abcdef", "file://");
    client.play();
    client.poll();
    EXPECT_EQ(client.queued(), 2u);
    client.levelCounter("Level Reached U", 2, true);
    EXPECT_EQ(client.queued(), 0u);

    client.levelAverage("Time Spent (sec)", 1, 59, false);
    g_now = 999;
    client.poll();
    EXPECT_EQ(client.queued(), 1u);
    g_now = 1000;
    client.poll();
    EXPECT_EQ(client.queued(), 0u);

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
    ASSERT_EQ(bodies.size(), 3u);
    auto first = nlohmann::json::parse(bodies[0]);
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
    o.batchSize = 1000;
    o.maxQueued = 4;
    for (const char* address : {"http://127.0.0.1:1/", "ftp://x/", "", "https://x/ y"}) {
        ReportClientWeb client(address, o, [] { return int64_t{0}; });
        EXPECT_FALSE(client.sending()) << address;
        client.play();
        EXPECT_EQ(client.queued(), 0u);
    }
    ReportClientWeb client("https://stats.invalid/api", o, [] { return int64_t{0}; });
    EXPECT_TRUE(client.sending());
    for (int i = 0; i < 10; ++i)
        client.play();
    EXPECT_EQ(client.queued(), 4u);
}
