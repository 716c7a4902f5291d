/*
 * Passes message lines to the registered viewer, locking it for the length of each append.
 */
#include "mirel/MrlLog.h"

namespace mirel {

void MrlLog::removeViewer(const MrlLogViewer* viewer) {
    auto current = logViewer.lock();
    if (!current || current.get() == viewer) logViewer.reset();
}

void MrlLog::append(const std::string& text, const void* /*extra*/) {
    if (auto viewer = logViewer.lock()) viewer->append(text);
}

} // namespace mirel
