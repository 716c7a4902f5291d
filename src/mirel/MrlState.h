#pragma once

#include "mirel/MrlGroup.h"
#include "mirel/MrlListenerRecord.h"
#include "mirel/MrlPoint.h"
#include "mirel/MrlSprite.h"
#include "platform/Display.h"
#include "platform/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirel {

// One page of the application. Owns a default group with every object of
// the page, registers its input listeners on its second update, draws the
// group into the shared screen bitmap, and can be covered by another screen
// (listeners paused, camera saved) and uncovered again.
class MrlState : public platform::DisplayContainer {
public:
    static inline bool musicOn = false;
    static inline bool sfxOn = false;
    // 0xAARRGGBB; the root sets opaque black.
    static inline uint32_t bgColor = 0;
    // The shared drawing surface, bound by the root to the screen bitmap.
    static inline MrlSpritePtr screen;
    static inline MrlSpritePtr _cursor;

    MrlGroupPtr defaultGroup;
    // Null before create and after destroy.
    std::optional<std::vector<MrlListenerRecord>> eventListeners;
    // -1 after create, 0 after the first update, 1 once listeners are registered.
    int initialized = 0;
    bool destroyed = false;
    int stackId = 0;
    bool stackBlockRender = false;
    bool stackRender = true;
    bool _isStacked = false;
    int touchX = 0, touchY = 0;

    // Camera saved when covered.
    std::optional<MrlPoint> _scroll;
    std::weak_ptr<MrlObject> _followTarget;
    std::optional<MrlPoint> _followLead;
    double _followLerp = 1;
    std::optional<MrlPoint> _followMin;
    std::optional<MrlPoint> _followMax;

    MrlState() = default;
    ~MrlState() override;

    virtual void create();
    virtual void init() {}
    virtual void update();
    // The screen's own draw into the screen bitmap (the display tree's draw
    // of the container is `paint`).
    virtual void render();
    virtual void destroy();
    virtual MrlObjectPtr add(const MrlObjectPtr& object);
    virtual MrlObjectPtr remove(const MrlObjectPtr& object);
    virtual void preProcess();
    virtual void postProcess() {}

    virtual void onKeyDown(platform::Event& event);
    virtual void onKeyUp(platform::Event&) {}
    virtual void onMouseDown(platform::Event& event);
    virtual void onMouseUp(platform::Event& event);
    virtual void onMouseOver(platform::Event& event);
    virtual void onMouseMove(platform::Event& event);
    virtual void onTap(platform::Event& event);
    virtual void onRightMouseDown(platform::Event& event);
    // Positions of 6000 or more are ignored.
    void updateTouchLocation(double x, double y);

    virtual bool setIsStacked(bool flag);
    bool getIsStacked() const { return _isStacked; }

    virtual void pauseEventListeners();
    virtual void resumeEventListeners();
    void clearEventListeners();
    void _addEventListener(const std::string& type, const MrlHandler& listener, bool useCapture = false,
                           int priority = 0, bool weak = true);

    static MrlSpritePtr getCursor() { return _cursor; }
    static MrlSpritePtr setCursor(const MrlSpritePtr& sprite) { return _cursor = sprite; }

    // Back to the start-up values of the statics (test fixtures).
    static void resetStatics();

private:
    // Handlers of the seven listeners the base registers, made once.
    std::vector<std::pair<const char*, MrlHandler>> _ownHandlers;
    MrlHandler handler(void (MrlState::*method)(platform::Event&));
};

using MrlStatePtr = std::shared_ptr<MrlState>;

} // namespace mirel
