/*
 * Checks that score and statistic submissions never let a service failure reach the caller. A
 * recording service is handed over through OnLoadComplete, which connects it; later submissions
 * land in its lists until one throws, after which the handle is gone.
 */
#include "palvane/CPalvane.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using palvane::CPalvane;

namespace {

// Stands in for the real service and fails on demand through its two flags.
class RecordingService : public CPalvane::Service {
public:
    void connect() override {
        // Throws before the connected flag is set, so a failed attempt leaves it false.
        if (failConnect) throw std::runtime_error("offline");
        connected = true;
    }
    void submitStat(const std::string& name, double value) override {
        if (failSubmit) throw std::runtime_error("refused");
        stats.emplace_back(name, value);
    }
    void submitScore(double score, const std::string& mode) override {
        if (failSubmit) throw std::runtime_error("refused");
        // Stored as mode then score, the reverse of the argument order, to match the layout of
        // stats.
        scores.emplace_back(mode, score);
    }
    bool failConnect = false;
    bool failSubmit = false;
    bool connected = false;
    std::vector<std::pair<std::string, double>> stats;
    std::vector<std::pair<std::string, double>> scores;
};

TEST(CPalvaneTest, WithoutAServiceEverySubmissionDoesNothing) {
    CPalvane palv;
    EXPECT_FALSE(palv.hasService());
    EXPECT_NO_THROW(palv.SubmitStat("Most gold", 120));
    EXPECT_NO_THROW(palv.SubmitScore(350, "Normal"));
    EXPECT_FALSE(palv.hasService());
}

TEST(CPalvaneTest, ServiceErrorsDropTheHandleAndAreSwallowed) {
    CPalvane palv;
    auto service = std::make_shared<RecordingService>();
    palv.OnLoadComplete(service);
    EXPECT_TRUE(service->connected);
    palv.SubmitStat("Start Thief", 1);
    palv.SubmitScore(42, "Normal");
    EXPECT_EQ(service->stats.size(), 1u);
    EXPECT_EQ(service->scores.size(), 1u);

    service->failSubmit = true;
    EXPECT_NO_THROW(palv.SubmitScore(43, "Normal"));
    EXPECT_FALSE(palv.hasService());
    // The service would accept again, so an unchanged count shows that the handle was dropped, not
    // that the call was refused.
    service->failSubmit = false;
    palv.SubmitStat("Most gold", 5);
    EXPECT_EQ(service->stats.size(), 1u);

    auto offline = std::make_shared<RecordingService>();
    offline->failConnect = true;
    EXPECT_NO_THROW(palv.OnLoadComplete(offline));
    EXPECT_FALSE(palv.hasService());
}

} // namespace
