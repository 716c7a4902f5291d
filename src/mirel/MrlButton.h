#pragma once

#include "mirel/MrlGroup.h"
#include "mirel/MrlListenerRecord.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlText.h"
#include "mirel/MrlTimer.h"
#include "platform/AudioClass.h"
#include "platform/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace mirel {

// A pointer button with an off look and an on look (each a sprite and an
// optional caption). Hover shows the on look, holding the off look, and the
// toggle state turns both over; the active mark and the lit phases of a
// blink force the on look, the disabled mark the off look (clicks still call
// back). Its two pointer listeners are added at its first update with the
// phase and priority in force then; with stop set, a press or release over
// the button goes no further than its phase.
class MrlButton : public MrlGroup {
public:
    MrlSpritePtr _off;
    MrlSpritePtr _on;
    MrlTextPtr _offT;
    MrlTextPtr _onT;
    std::function<void()> _callback;
    std::optional<platform::AudioClass> clickSound;
    bool _onToggle = false;
    bool _isActive = false;
    bool _isDisabled = false;
    bool _pressed = false;
    bool _initialized = false;
    int eventPriority = 0;
    bool eventUseCapture = false;
    bool eventStopPropagate = false;
    MrlTimer effectTimer;
    // Blink steps left.
    int flashCount = 0;
    // Seconds of engine time that must pass, and a little more, between blink steps.
    double flashRate = 0.075;
    bool _flash = false;

    // alpha (0..1) is the opacity of the two default rectangles, grey off
    // and white on; 0 makes an invisible hit area.
    explicit MrlButton(int x = 0, int y = 0, int width = 100, int height = 20,
                       std::function<void()> callback = nullptr, double scrollFactor = 0, double alpha = 1);

    // Without an on sprite the off sprite serves both looks. The new off
    // sprite takes the old one's place; the on sprite keeps the position its
    // caller gave it.
    virtual MrlButton& loadGraphic(const MrlSpritePtr& off, const MrlSpritePtr& on = nullptr);
    // The first call must bring an off text; without an on text the off
    // text serves both looks. Positions are the caller's.
    virtual MrlButton& loadText(const MrlTextPtr& off, const MrlTextPtr& on = nullptr);
    virtual void setCallback(std::function<void()> callback) { _callback = std::move(callback); }
    virtual bool setOn(bool on) { return _onToggle = on; }
    virtual bool getOn() const { return _onToggle; }
    virtual void setActive(bool active);
    virtual void setDisabled(bool disabled);
    virtual void setClickSound(const platform::AudioClass& sound) { clickSound = sound; }
    // 0xAARRGGBB; a width or height above 0 replaces the button's.
    virtual void setBackgroundColor(uint32_t offColour, uint32_t onColour, int width = 0, int height = 0);
    void setEventPriority(int priority) { eventPriority = priority; }
    void setEventUseCapture(bool capture) { eventUseCapture = capture; }
    void setEventStopPropagate(bool stop) { eventStopPropagate = stop; }
    void configEvent(int priority, bool capture, bool stop);
    // Eleven steps: lit at the odd counts, released at the even ones and at the end.
    virtual void doFlash();
    MrlTextPtr getText() const { return _offT; }
    virtual void visibility(bool showOn);
    void update() override;
    // A sprite drawn scaled about its centre hits where it is drawn.
    bool overlapsPoint(double x, double y, bool plain = false) override;
    virtual void onMouseDown(platform::Event& event);
    virtual void onMouseUp(platform::Event& event);
    void destroy() override;

private:
    void showLook(bool on);
    // The gate shared by both listeners; `fresh` is the pointer's state for this event.
    bool takesEvent(bool fresh) const;
    MrlHandler _downHandler;
    MrlHandler _upHandler;
};

using MrlButtonPtr = std::shared_ptr<MrlButton>;

} // namespace mirel
