#include "platform/TextLoader.h"

#include "platform/Host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

TextLoader::~TextLoader() {
    cancel();
}

bool TextLoader::readFile(const std::string& fileName, std::string& out) {
    // Non-blocking so that a named pipe or a device cannot stall the frame;
    // anything but a regular file is refused after the open.
    int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= MAX_BYTES;
    std::string text;
    if (ok) {
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (ok && done < text.size()) {
            ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0) ok = false;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // A file that shrank while read keeps what was there.
        text.resize(done);
    }
    ::close(fd);
    if (ok) out = std::move(text);
    return ok;
}

bool TextLoader::load(const std::string& fileName, Loaded onLoaded, Failed onFail) {
    Host* host = Host::current();
    if (!host || pending() || fileName.empty()) return false;
    for (unsigned char c : fileName) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    _fileName = fileName;
    _onLoaded = std::move(onLoaded);
    _onFail = std::move(onFail);
    std::shared_ptr<Stage> stage = host->stagePtr();
    _stage = stage;
    // The listener keeps the loader alive until it has reported.
    std::shared_ptr<TextLoader> self = shared_from_this();
    _listener = stage->addEventListener(events::ENTER_FRAME, [self](Event&) { self->finish(); });
    return true;
}

void TextLoader::cancel() {
    if (!_listener) return;
    if (auto stage = _stage.lock()) stage->removeEventListener(_listener);
    _listener = 0;
    _onLoaded = nullptr;
    _onFail = nullptr;
}

void TextLoader::finish() {
    if (!_listener) return;
    std::string text;
    bool ok = readFile(_fileName, text);
    Loaded loaded = std::move(_onLoaded);
    Failed failed = std::move(_onFail);
    // Stop listening first: a callback may start the next load.
    cancel();
    if (ok) {
        if (loaded) loaded(text);
    } else if (failed) {
        failed();
    }
}

} // namespace platform
