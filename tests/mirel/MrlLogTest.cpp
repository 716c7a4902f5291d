#include "mirel/MrlLog.h"
#include "EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace mirel;

namespace {

class Panel : public MrlLogViewer {
public:
    std::vector<std::string> lines;
    void append(const std::string& text) override { lines.push_back(text); }
};

} // namespace

class MrlLogTest : public EngineTest {};

TEST_F(MrlLogTest, LinesGoToTheLatestViewerAndAreDroppedWithoutOne) {
    MrlLog::append("nobody listens");
    auto first = std::make_shared<Panel>();
    auto second = std::make_shared<Panel>();
    MrlLog::setViewer(first);
    MrlLog::append("hit", nullptr);
    MrlLog::setViewer(second);
    MrlLog::append("miss");
    EXPECT_EQ(first->lines, (std::vector<std::string>{"hit"}));
    EXPECT_EQ(second->lines, (std::vector<std::string>{"miss"}));
}

TEST_F(MrlLogTest, TheRegistrationDoesNotOutliveItsPanel) {
    std::weak_ptr<Panel> watch;
    {
        auto panel = std::make_shared<Panel>();
        MrlLog::setViewer(panel);
        watch = panel;
    }
    // panel was the only shared owner, so expiry at the brace proves that setViewer took no share.
    EXPECT_TRUE(watch.expired()) << "the log does not keep its viewer alive";
    MrlLog::append("after the panel");

    auto old = std::make_shared<Panel>();
    auto current = std::make_shared<Panel>();
    MrlLog::setViewer(old);
    MrlLog::setViewer(current);
    // Removal goes by identity: old is no longer the registered viewer, so current stays in place.
    MrlLog::removeViewer(old.get());
    MrlLog::append("kept");
    EXPECT_EQ(current->lines, (std::vector<std::string>{"kept"}))
        << "a replaced panel cannot remove its successor";
    MrlLog::removeViewer(current.get());
    MrlLog::append("dropped");
    // Still one line, so "dropped" did not arrive.
    EXPECT_EQ(current->lines.size(), 1u);
}
