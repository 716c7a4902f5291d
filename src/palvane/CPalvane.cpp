/*
 * Forwards scores and statistics to the held service, if there is one. An exception from a call
 * drops the handle, so later submissions return at once until another service is loaded.
 */
#include "palvane/CPalvane.h"

namespace palvane {

void CPalvane::SubmitStat(const std::string& name, double value) {
    if (!palvane) return;
    try {
        palvane->submitStat(name, value);
    } catch (...) {
        palvane.reset();
    }
}

void CPalvane::SubmitScore(double score, const std::string& mode) {
    if (!palvane) return;
    try {
        palvane->submitScore(score, mode);
    } catch (...) {
        palvane.reset();
    }
}

void CPalvane::OnLoadComplete(std::shared_ptr<Service> loaded) {
    palvane = std::move(loaded);
    if (!palvane) return;
    try {
        palvane->connect();
    } catch (...) {
        palvane.reset();
    }
}

} // namespace palvane
