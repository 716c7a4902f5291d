/*
 * Plays the far end of HTTP tests inside the test process. The constructor binds and listens
 * before it starts the thread, so a client may connect as soon as the object exists. The thread
 * takes one connection at a time: it reads the request, records it under the mutex, and then
 * replies and closes or, if silent, keeps the connection. The destructor stops and joins the
 * thread before it closes the sockets still open.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A one-thread HTTP server on 127.0.0.1 that answers every request with the
// same reply and keeps the bodies and request lines it received. A silent
// server reads the request and never answers: the connection stays open
// until the server ends.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string reply, bool silent = false)
        : _reply(std::move(reply)), _silent(silent) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Port 0 in the zeroed address lets the system choose a free port; getsockname tells
        // which.
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        ::listen(_fd, 8);
        _thread = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // Idle, the thread sees the flag within about 20 ms; reading a request, it may first wait
        // up to 2 s for more bytes.
        _stop = true;
        _thread.join();
        for (int c : _held)
            ::close(c);
        ::close(_fd);
    }
    std::string root() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    std::string url() const { return root() + "report"; }
    std::vector<std::string> bodies() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _bodies;
    }
    // The first line of each request ("GET /path HTTP/1.1").
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }

    // A 200 reply whose body is the text.
    static std::string ok(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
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
                    // The whole request: with the blank line at offset 100 and Content-Length 5,
                    // that is 100 + 4 + 5 = 109 bytes.
                    need = end + 4 + length;
                }
                if (need != std::string::npos && in.size() >= need) break;
            }
            auto end = in.find("\r\n\r\n");
            {
                // Recorded before the reply goes out, so a client that has its answer finds its
                // request here. A request cut short still adds to both lists, which keeps their
                // indexes matched.
                std::lock_guard<std::mutex> lock(_mutex);
                _bodies.push_back(end == std::string::npos ? std::string() : in.substr(end + 4));
                _requests.push_back(in.substr(0, in.find("\r\n")));
            }
            if (_silent) {
                _held.push_back(c);
                continue;
            }
            ssize_t sent = ::write(c, _reply.data(), _reply.size());
            (void)sent;
            ::close(c);
        }
    }

    int _fd = -1;
    int _port = 0;
    std::string _reply;
    bool _silent = false;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::mutex _mutex;
    std::vector<std::string> _bodies;
    std::vector<std::string> _requests;
    // Needs no lock: the thread fills it, and the destructor reads it only after the join.
    std::vector<int> _held;
};
