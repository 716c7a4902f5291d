#pragma once

#include "mirel/MrlListenerRecord.h"
#include "mirel/MrlObjectI.h"
#include "mirel/MrlRect.h"
#include "mirel/MrlZIndex.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace mirel {

// The base of everything a screen holds; draws nothing itself.
class MrlObject : public MrlRect, public MrlObjectI, public std::enable_shared_from_this<MrlObject> {
public:
    bool exists = true;
    bool active = true;
    bool visible = true;
    bool alwaysVisible = false;
    bool dead = false;
    bool moves = true;
    MrlZIndex zIndex = 0;

    // Pixels per second; acceleration per second; drag applies on an axis
    // only while that axis has no acceleration. 10000 means no limit.
    MrlPoint velocity;
    MrlPoint acceleration;
    MrlPoint drag;
    MrlPoint maxVelocity{10000, 10000};
    // Degrees, degrees per second, degrees per second per second.
    double angle = 0;
    double angularVelocity = 0;
    double angularAcceleration = 0;
    double angularDrag = 0;
    double maxAngular = 10000;
    double thrust = 0;
    double maxThrust = std::numeric_limits<double>::quiet_NaN();

    // Shared by reference: a group may hand its own point to its members.
    std::shared_ptr<MrlPoint> scrollFactor = std::make_shared<MrlPoint>(1, 1);
    MrlPoint origin;
    MrlRect extendOverlap;

    std::shared_ptr<MrlObject> mountObject;
    double mountOffsetX = 0;
    double mountOffsetY = 0;

    // The tooltip; only its visibility, onRemove and destroy are used here.
    std::shared_ptr<MrlObject> popup;

    std::vector<MrlListenerRecord> eventListeners;

    bool _group = false;
    bool _dialog = false;
    MrlPoint _point;
    MrlPoint _flashPoint;
    // False once destroy has released the object's points.
    bool _pointsAlive = true;

    static inline const MrlPoint _pZero{0, 0};
    static inline bool _refreshBounds = false;

    explicit MrlObject(double x = 0, double y = 0, double width = 0, double height = 0);
    ~MrlObject() override;

    virtual void update();
    void updateMotion();
    virtual void render() {}
    virtual void reset(double x, double y);
    virtual void kill();
    virtual void destroy();
    void onAdd(MrlState* screen) override;
    void onRemove(MrlState* screen) override;

    void mount(const std::shared_ptr<MrlObject>& other);
    void unmount() { mountObject.reset(); }

    MrlPoint& getScreenXY(MrlPoint& into);
    MrlPoint getScreenXY();
    bool onScreen();
    virtual bool overlapsPoint(double x, double y, bool plain = false);

    void setPopup(const std::shared_ptr<MrlObject>& tooltip);
    std::shared_ptr<MrlObject> getPopup() const { return popup; }
    void clearPopup() { popup.reset(); }

    bool setSolid(bool value) { return _solid = value; }
    bool getSolid() const { return _solid; }
    uint32_t getBoundingColor() const { return _solid ? 0x7F00F225u : 0x7FFF0112u; }

    void addEventListener(const std::string& type, const MrlHandler& handler, bool capture = false,
                          int priority = 0, bool weak = true);
    void removeEventListener(const std::string& type, const MrlHandler& handler);
    virtual void pauseEventListeners();
    virtual void resumeEventListeners();
    virtual void clearEventListeners();

protected:
    bool _solid = true;
    bool _destroyed = false;
};

using MrlObjectPtr = std::shared_ptr<MrlObject>;

} // namespace mirel
