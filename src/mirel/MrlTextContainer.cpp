/*
 * Keeps a list of text lines within a maximum count and height, places them one step apart, and
 * can fade them out in turn. addText drops a line if the list is full, appends the new one, trims
 * by height and then places the rest. update drives the timed path: one tick makes scrollText
 * start a tween that feeds scrollTweenUpdate, and the next tick drops the faded line. isFading
 * tells the two ticks apart, and line holds the text being faded.
 */
#include "mirel/MrlTextContainer.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlTweenSelf.h"
#include "platform/Tweener.h"

#include <algorithm>

namespace mirel {

namespace {
const char* const kFadeChannel = "fade";

const void* fadeKey(MrlTextContainer* box) {
    return MrlTweenSelf<MrlTextContainer>::key(*box);
}
} // namespace

MrlTextContainer::MrlTextContainer(double px, double py, double w, double h, const std::string& font,
                                   int inset)
    : MrlDialog(px, py, w, h), _padding(inset), fontName(font.empty() ? MrlGraphics::_defaultFont : font) {
    scrollTimer.reset(scrollRate);
}

MrlTextContainer::~MrlTextContainer() {
    platform::Tweener::shared().stopValueTween(fadeKey(this), kFadeChannel);
}

// Clearing isFading along with the tween makes the next tick start a fresh fade; were the flag
// left set, that tick would drop a line that had not faded.
void MrlTextContainer::stopFade() {
    platform::Tweener::shared().stopValueTween(fadeKey(this), kFadeChannel);
    isFading = false;
}

void MrlTextContainer::dropOldest() {
    if (lines.empty()) return;
    MrlTextPtr oldest = lines.front();
    lines.erase(lines.begin());
    remove(oldest);
    // The fade target must go too, or a later tween step would still set the alpha of a destroyed
    // text.
    if (line == oldest) line.reset();
    oldest->destroy();
}

void MrlTextContainer::addText(const std::string& text) {
    const int w = static_cast<int>(width - 2 * _padding);
    auto t = std::make_shared<MrlText>(0, 0, w, text, true, fontName);
    t->setFormat(fontName, fontSize, fontColor, fontAlignment, shadowColor);
    if (static_cast<int>(lines.size()) >= maxLines && !lines.empty()) {
        dropOldest();
        stopFade();
    }
    lines.push_back(t);
    t->zIndex = 1;
    enforceMaxHeight();
    add(t);
    updateLayout();
    // A line that stands alone restarts the timer, so it stays a full scrollRate before its fade
    // begins, however long the box was empty.
    if (lines.size() == 1) scrollTimer.reset(scrollRate);
}

void MrlTextContainer::enforceMaxHeight() {
    double total = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        total += lines[i]->height + (i > 0 ? lineSpacing : 0);
    if (total < height) return;
    stopFade();
    while (total > height && !lines.empty()) {
        total -= lines.front()->height + lineSpacing;
        dropOldest();
    }
}

void MrlTextContainer::updateLayout() {
    const size_t n = lines.size();
    // Until the first update members count from the box's corner.
    const double ox = _first ? 0 : x, oy = _first ? 0 : y;
    for (size_t i = 0; i < n; ++i) {
        MrlText& t = *lines[i];
        t.x = ox + _padding;
        // With padding 10, font size 10 and spacing 3, three lines sit at offsets 30, 20, 10 in
        // reverse order and at 10, 23, 36 otherwise, oldest first.
        if (reverseOrder)
            t.y = oy + _padding + static_cast<double>(n - 1 - i) * fontSize;
        else
            t.y = oy + _padding + static_cast<double>(i) * (fontSize + lineSpacing);
        if (stepColorEffect && !stepColors.empty())
            t.setColor(stepColors[std::min(i, stepColors.size() - 1)]);
        // With stepAlpha 0.3 three lines get 0.4, 0.7 and 1; the floor at 0 matters from the fifth
        // line on.
        if (stepAlphaEffect) t.setAlpha(std::max(0.0, 1 - stepAlpha * static_cast<double>(n - 1 - i)));
    }
    // The next update then moves the lines only by a later movement.
    if (!_first) reset(x, y);
}

void MrlTextContainer::setFormat(const std::string& font, int size, uint32_t colour,
                                 const std::string& alignment, uint32_t shadow) {
    if (!font.empty()) fontName = font;
    fontSize = size;
    fontColor = colour;
    fontAlignment = alignment;
    shadowColor = shadow;
    for (auto& t : lines)
        t->setFormat(fontName, fontSize, fontColor, fontAlignment, shadowColor);
}

void MrlTextContainer::setColorStep(bool on, std::optional<std::vector<uint32_t>> colours) {
    stepColorEffect = on;
    if (colours)
        stepColors = std::move(*colours);
    else
        stepColors = {0x999999, 0xCCCCCC, 0xFFFFFF};
}

void MrlTextContainer::update() {
    MrlDialog::update();
    if (!fadeEffect) return;
    if (scrollTimer.delta() > 0) {
        if (!lines.empty()) scrollText();
        scrollTimer.reset(scrollRate);
    }
}

void MrlTextContainer::scrollText() {
    if (lines.empty()) return;
    // Fading and dropping take a tick each, so with scrollRate 1 a full box loses about one line
    // every two seconds.
    if (fadeEffect && !isFading) {
        line = lines.front();
        MrlTweenSelf<MrlTextContainer> self(*this);
        isFading = true;
        platform::Tweener::shared().tweenValue(
            self.target(), kFadeChannel, scrollRate, 1, 0,
            [self](double v) { self.with([v](MrlTextContainer& box) { box.scrollTweenUpdate(v); }); }, {},
            platform::Easing::LINEAR);
        return;
    }
    dropOldest();
    updateLayout();
    isFading = false;
}

void MrlTextContainer::scrollTweenUpdate(double value) {
    if (line) line->setAlpha(value);
}

} // namespace mirel
