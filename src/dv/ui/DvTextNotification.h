#pragma once

#include "dv/ui/DvFloatText.h"
#include "mirel/MrlGroup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dv {

// The notification stack at the top of the screen: each line is centred on
// the anchor's x, the newest on top at the anchor's y and the older ones 18
// pixels apart below it; each line stays 1.5 s, then fades out in 0.5 s.
class DvTextNotification : public mirel::MrlGroup {
public:
    static constexpr int LINE_SPACING = 18;
    static constexpr double LINE_SECONDS = 1.5;

    // Newest first.
    std::vector<DvFloatTextPtr> notifications;
    int Xpos = 0;
    int Ypos = 0;

    // Fixed to the screen; becomes the stack getInstance returns.
    static std::shared_ptr<DvTextNotification> create(int x, int y);
    DvTextNotification(int x, int y);

    // A line in 0xRRGGBB; an empty text, or the text the newest line shows,
    // is ignored.
    void notify(const std::string& text, uint32_t colour = 0xDE913A);
    void updatePositions();
    // The line has faded out and been destroyed.
    void onTween(const DvFloatText* line);
    // Removes and destroys every line.
    void clear();
    void destroy() override;

    // The stack made last; none once it is destroyed.
    static std::shared_ptr<DvTextNotification> getInstance() { return _instance.lock(); }
    static inline std::weak_ptr<DvTextNotification> _instance;
};

using DvTextNotificationPtr = std::shared_ptr<DvTextNotification>;

} // namespace dv
