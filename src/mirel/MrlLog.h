#pragma once

#include "mirel/MrlLogViewer.h"

#include <memory>
#include <string>

namespace mirel {

// Forwards the game's message lines to the one registered viewer.
class MrlLog {
public:
    // The most recently registered viewer. Held weakly: the registration
    // never keeps a panel alive, and lines sent once it is gone are dropped,
    // as are lines sent before any viewer registers.
    static inline std::weak_ptr<MrlLogViewer> logViewer;

    static void setViewer(const std::shared_ptr<MrlLogViewer>& viewer) { logViewer = viewer; }
    // A viewer being torn down takes itself off; another viewer registered
    // since stays.
    static void removeViewer(const MrlLogViewer* viewer);
    // The second argument is accepted and ignored.
    static void append(const std::string& text, const void* extra = nullptr);
    static void resetStatics() { logViewer.reset(); }
};

} // namespace mirel
