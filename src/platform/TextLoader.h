#pragma once

#include "platform/Event.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// Reads a local text file for the running host without holding up the call:
// the file is read at the next frame event, and exactly one of the two
// callbacks runs then. The name is opened as given, as a path to one file:
// nothing is expanded, searched for or fetched.
class TextLoader : public std::enable_shared_from_this<TextLoader> {
public:
    using Loaded = std::function<void(const std::string& text)>;
    using Failed = std::function<void()>;

    // Larger files fail rather than fill the memory.
    static constexpr std::size_t MAX_BYTES = 8 * 1024 * 1024;

    static std::shared_ptr<TextLoader> create() { return std::shared_ptr<TextLoader>(new TextLoader()); }
    ~TextLoader();

    // False, and no callback later, when refused at once: no host is
    // running, a load is already pending, or the name is empty or holds
    // control characters. A file that cannot be read as a regular file of
    // at most MAX_BYTES fails at the next frame.
    bool load(const std::string& fileName, Loaded onLoaded, Failed onFail);
    // Drops a pending load; neither callback runs.
    void cancel();
    bool pending() const { return _listener != 0; }

    // The whole file, or none when it is not a readable regular file within
    // the cap.
    static bool readFile(const std::string& fileName, std::string& out);

private:
    TextLoader() = default;
    void finish();

    std::string _fileName;
    Loaded _onLoaded;
    Failed _onFail;
    ListenerId _listener = 0;
    // The stage the listener is on, kept so that cancel reaches it even
    // after the host changed.
    std::weak_ptr<EventDispatcher> _stage;
};

} // namespace platform
