#pragma once

#include <string>

namespace mirel {

// What shows the game's message lines.
class MrlLogViewer {
public:
    virtual ~MrlLogViewer() = default;
    virtual void append(const std::string& text) = 0;
};

} // namespace mirel
