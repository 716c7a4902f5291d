#pragma once

#include "mirel/MrlState.h"
#include "mirel/MrlText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace dv {

class DvActor;

// A one-line text that rises or waits, fades out over half a second and
// destroys itself: the floating texts over creatures and the notification
// lines. It is centred on the point it is made at.
class DvFloatText : public mirel::MrlText {
public:
    // The creature the text belongs to (none for notification lines); with
    // the start point it names the text's spot over the creature.
    std::weak_ptr<DvActor> actor;
    double startX = 0;
    double startY = 0;
    // Called after the fade, once the text is destroyed.
    std::function<void()> onTweened;
    // The screen the text was added to, which it leaves at its end; none:
    // the current screen.
    std::weak_ptr<mirel::MrlState> shownOn;

    // An empty font name is the text sprite's default font; an empty
    // alignment is "center".
    DvFloatText(const std::shared_ptr<DvActor>& owner, double x, double y, const std::string& text,
                uint32_t colour = 0xFFFFFF, const std::string& font = std::string(), int size = 18,
                const std::string& alignment = std::string());

    // The end values of the first part of the text's life; none left out
    // makes that part a plain wait.
    struct Motion {
        std::optional<double> y;
        std::optional<double> alpha;
    };
    // The text's whole life: the motion over the seconds with cubic ease-out,
    // then the fade from full opacity to none over 0.5 s, then destroy and
    // the callback. The text must be held by a shared pointer.
    void InitSemiCustomTween(double seconds, const Motion& motion, std::function<void()> callback);

    // Whether both texts stand on the same spot: the same creature (or none)
    // and the same start point.
    bool sameSpot(const DvFloatText& other) const;
    bool isDestroyed() const { return _destroyed; }

    // Its tweens end with it: a destroyed text never completes.
    void destroy() override;

    static constexpr double FADE_SECONDS = 0.5;
};

using DvFloatTextPtr = std::shared_ptr<DvFloatText>;

} // namespace dv
