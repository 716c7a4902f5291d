#pragma once

#include "mirel/MrlDialog.h"
#include "mirel/MrlSound.h"
#include "platform/AudioClass.h"

#include <functional>
#include <memory>

namespace mirel {

// A dialog that waits beyond one edge of the screen, slides in against that
// edge when shown (quadratic ease-out over dropSpeed seconds) and out again
// when hidden (linear, half the time). A slide started during another takes
// over from where the panel is, for the share of the time that matches the
// distance left. Slides run on the tweening facility; a step only sets the
// target, so the panel moves at its next update.
class MrlSlidingDialog : public MrlDialog {
public:
    static constexpr int TOP = 0;
    static constexpr int RIGHT = 1;
    static constexpr int BOTTOM = 2;
    static constexpr int LEFT = 3;

    int direction = TOP;
    // Seconds of a full slide-in.
    double dropSpeed = 0.3;
    bool isDropping = false;
    bool isDropped = false;
    bool isBlockingInput = true;
    // The show callback runs once; the hide callback runs after every
    // slide-out until replaced.
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
    MrlSoundPtr showSound;
    MrlSoundPtr hideSound;

    MrlSlidingDialog(double x = 0, double y = 0, double width = 100, double height = 100, int direction = TOP,
                     bool isBlockingInput = true);
    ~MrlSlidingDialog() override;

    virtual void show(std::function<void()> callback = nullptr);
    virtual void hide(std::function<void()> callback = nullptr);
    virtual void shown();
    virtual void hidden();
    // Sets the target to the point rounded to whole pixels, halves upward.
    virtual void posTween(double x, double y);
    virtual void setHiddenPosition();
    // Panels refresh their contents here.
    virtual void updateDialog() {}
    virtual void setShowCallback(std::function<void()> callback);
    virtual void setHideCallback(std::function<void()> callback);
    virtual MrlSoundPtr setShowSound(const platform::AudioClass& sound);
    virtual MrlSoundPtr setHideSound(const platform::AudioClass& sound);

    // The coordinate on the direction's axis when shown, when hidden after
    // construction, and at the end of a slide-out.
    double shownCoordinate() const;
    double slideOutCoordinate() const;

private:
    bool horizontal() const { return direction == LEFT || direction == RIGHT; }
    double axisCoordinate() const { return horizontal() ? x : y; }
    double extent() const { return horizontal() ? width : height; }
    void setTargetAxis(double value);
    void slide(double seconds, double endCoordinate, bool in);
};

using MrlSlidingDialogPtr = std::shared_ptr<MrlSlidingDialog>;

} // namespace mirel
