#include "Crash.h"

#include "Autopilot.h"
#include "SaveBlocks.h"
#include "Session.h"

#include "data/SaveSystem.h"
#include "data/io/LocalStoreIO.h"
#include "dv/DvPlayer.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"
#include "platform/LocalStoreSqlite.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace soak {

namespace {

// Child to parent, one write each (below the pipe's atomic size).
struct Message {
    enum Kind : uint32_t { Writing = 1, Written = 2 };
    uint32_t kind;
    uint32_t number;
    uint64_t digest;
    // Seconds from the start of this save's turn to the message.
    double seconds;
};

[[noreturn]] void child(Session& session, const std::string& path, int out) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Never linger if the parent stops killing.
    alarm(20);
    platform::LocalStore::install(platform::LocalStoreSqlite::open(path));
    data::io::LocalStoreIO::reset();
    // Nothing but these saves may write the store: no stairs (whose new
    // floor saves itself) and no last death (which erases the save).
    Autopilot pilot(session);
    pilot.useStairs = false;
    session.hero()->lives = 99;
    for (uint32_t n = 0;; ++n) {
        const auto start = std::chrono::steady_clock::now();
        auto since = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        if (n > 0) {
            pilot.turn();
            session.advance(0.2);
            // The game never saves a dying hero: wait for the respawn, as it does.
            for (int t = 0; t < 100 && session.hero()->isDying; ++t)
                session.advance(0.2);
            if (session.hero()->isDying) _exit(5);
        }
        const Message writing{Message::Writing, n, session.snapshot().digest(), since()};
        if (write(out, &writing, sizeof writing) != sizeof writing) _exit(3);
        if (!data::SaveSystem::save()) _exit(4);
        const Message written{Message::Written, n, writing.digest, since()};
        if (write(out, &written, sizeof written) != sizeof written) _exit(3);
    }
}

// What a child has said so far: the last save it finished, and the one it
// was writing after that, if any.
struct Heard {
    bool finished = false, inFlight = false;
    uint64_t finishedDigest = 0, writingDigest = 0;
    uint32_t lastWritten = 0;
    // Takes a message; a later save's time goes into the measured interval
    // (a child's first save writes what the store already holds).
    void take(const Message& m, double& interval) {
        if (m.kind == Message::Writing) {
            writingDigest = m.digest;
            inFlight = true;
            return;
        }
        finishedDigest = m.digest;
        finished = true;
        inFlight = false;
        lastWritten = m.number;
        if (m.number > 0) interval = 0.7 * interval + 0.3 * m.seconds;
    }
};

bool readMessage(int in, Message& m) {
    return read(in, &m, sizeof m) == static_cast<ssize_t>(sizeof m);
}

// After a kill: the database opens, holds a whole save, and the game's own
// stream, check and loader resume it. The stored blocks, or none with the
// reason.
std::optional<SaveBlocks> resumeFromStore(Session& session, const std::string& path, std::string& why) {
    auto store = platform::LocalStoreSqlite::open(path);
    if (!store) {
        why = "the store did not open";
        return std::nullopt;
    }
    const auto record = store->load(data::io::LocalStoreIO::StoreName);
    auto blocks = record ? SaveBlocks::fromRecord(*record) : std::nullopt;
    platform::LocalStore::install(store);
    store.reset();
    std::string refusal;
    const bool resumed = session.loadFromStore(refusal);
    // The database closes before the next child opens its own.
    session.useMemoryStore();
    if (!blocks) {
        why = "the store holds no whole save";
        return std::nullopt;
    }
    if (!resumed) {
        why = "the stored save was refused: " + refusal;
        return std::nullopt;
    }
    return blocks;
}

} // namespace

CrashFigures crash(const std::string& folder, int kills, unsigned seed) {
    CrashFigures figures;
    std::filesystem::create_directories(folder);
    const std::string path = (std::filesystem::path(folder) / "store.sqlite").string();
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(path + suffix);

    std::mt19937 random(seed);
    Session session;
    session.newGame(seed, Session::Classes[seed % 3], 0);
    // Seconds a turn and its save take in the child, measured as it runs:
    // the kill comes within the next few saves.
    double interval = 0.02;
    for (int k = 0; k < kills; ++k) {
        int pipes[2];
        if (pipe(pipes) != 0) {
            figures.failure = "no pipe";
            return figures;
        }
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            figures.failure = "no fork";
            return figures;
        }
        if (pid == 0) {
            close(pipes[0]);
            child(session, path, pipes[1]);
        }
        close(pipes[1]);
        // The kill comes only once a first whole save is stored.
        Heard heard;
        Message m{};
        while (!heard.finished && readMessage(pipes[0], m))
            heard.take(m, interval);
        if (!heard.finished) {
            int status = 0;
            waitpid(pid, &status, 0);
            close(pipes[0]);
            figures.failure =
                "the child stopped before its first save (status " + std::to_string(status) + ")";
            return figures;
        }
        const double delay = std::uniform_real_distribution<double>(0, 3 * interval)(random);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        while (readMessage(pipes[0], m))
            heard.take(m, interval);
        close(pipes[0]);
        ++figures.kills;
        figures.saves += static_cast<int>(heard.lastWritten) + 1;
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            figures.failure = "the child ended by itself (status " + std::to_string(status) + ")";
            return figures;
        }

        std::string why;
        const auto stored = resumeFromStore(session, path, why);
        if (!stored) {
            figures.failure = "after kill " + std::to_string(k + 1) + ": " + why;
            return figures;
        }
        const uint64_t digest = stored->digest();
        if (digest == heard.finishedDigest) {
            ++figures.previous;
        } else if (heard.inFlight && digest == heard.writingDigest) {
            ++figures.next;
        } else {
            figures.failure = "after kill " + std::to_string(k + 1) +
                              ": the store holds neither the last save nor the one being written";
            return figures;
        }
        std::string message;
        if (!session.load(*stored, message)) {
            figures.failure =
                "after kill " + std::to_string(k + 1) + ": the stored save was refused: " + message;
            return figures;
        }
        int grown = 0;
        if (const std::string d = stored->reloadDifference(session.save(), grown); !d.empty()) {
            figures.failure =
                "after kill " + std::to_string(k + 1) + ": the loaded save saves differently: " + d;
            return figures;
        }
    }
    return figures;
}

} // namespace soak
