#pragma once

#include "mirel/MrlDialog.h"
#include "mirel/MrlText.h"
#include "mirel/MrlTimer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirel {

// A message box: one text per line, at most maxLines of them and no more
// than fit its height, the oldest dropped first. Lines step by the font
// size (plus the spacing when the oldest is on top), not by their measured
// heights. Optional effects grade the lines by age and fade the oldest out
// on a timer.
class MrlTextContainer : public MrlDialog {
public:
    // Oldest first.
    std::vector<MrlTextPtr> lines;
    int maxLines = 3;
    // True: newest line on top.
    bool reverseOrder = true;
    double _padding = 10;
    std::string fontName;
    int fontSize = 10;
    uint32_t fontColor = 0xFFFFFF;
    std::string fontAlignment = "left";
    uint32_t shadowColor = 0;
    int lineSpacing = 3;
    bool stepColorEffect = false;
    // By age, oldest line first; lines past the end take the last colour.
    std::vector<uint32_t> stepColors;
    bool stepAlphaEffect = false;
    // Opacity lost per step of age.
    double stepAlpha = 0.3;
    bool fadeEffect = false;
    // Seconds of each fade and between timer ticks.
    double scrollRate = 1;
    MrlTimer scrollTimer;
    bool isFading = false;
    MrlTextPtr line;

    // An empty font means the engine's default font.
    explicit MrlTextContainer(double x = 0, double y = 0, double width = 100, double height = 100,
                              const std::string& font = std::string(), int inset = 10);
    ~MrlTextContainer() override;

    virtual void addText(const std::string& text);
    virtual void enforceMaxHeight();
    virtual void scrollText();
    virtual void scrollTweenUpdate(double value);
    // None keeps the three greys 0x999999, 0xCCCCCC, 0xFFFFFF (oldest darkest).
    virtual void setColorStep(bool on, std::optional<std::vector<uint32_t>> colours = std::nullopt);
    // An empty font keeps fontName; every line shown takes the new look.
    virtual void setFormat(const std::string& font = std::string(), int size = 12, uint32_t colour = 0xFFFFFF,
                           const std::string& alignment = std::string(), uint32_t shadow = 0);
    // Before the box's first update the lines are placed in its own
    // coordinates, which that update turns into screen positions like any
    // member's; after it, in screen pixels.
    virtual void updateLayout();
    void update() override;

private:
    void stopFade();
    // Takes the oldest line out of the list and the members and ends it.
    void dropOldest();
};

using MrlTextContainerPtr = std::shared_ptr<MrlTextContainer>;

} // namespace mirel
