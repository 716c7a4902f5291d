/*
 * Stacks fading lines, newest first, and keeps their order in the list and their places on the
 * screen in step. A new line goes to the front and starts its own timed life; when that ends, its
 * callback takes it out and the others close up. The stack must be held by a shared pointer before
 * a line is added.
 */
#include "dv/ui/DvTextNotification.h"

#include <algorithm>

namespace dv {

DvTextNotification::DvTextNotification(int x0, int y0) : Xpos(x0), Ypos(y0) {
    scrollFactor = std::make_shared<mirel::MrlPoint>(0, 0);
}

std::shared_ptr<DvTextNotification> DvTextNotification::create(int x0, int y0) {
    auto stack = std::make_shared<DvTextNotification>(x0, y0);
    _instance = stack;
    return stack;
}

void DvTextNotification::notify(const std::string& text, uint32_t colour) {
    if (text.empty() || _destroyed) return;
    if (!notifications.empty() && notifications.front()->getText() == text) return;
    auto line =
        std::make_shared<DvFloatText>(nullptr, Xpos, Ypos, text, colour, "FontAnonymousPro", 18, "center");
    notifications.insert(notifications.begin(), line);
    // The callback holds the stack weakly, so a waiting line cannot keep it alive; the raw key is
    // only compared, never dereferenced.
    std::weak_ptr<DvTextNotification> weak = std::static_pointer_cast<DvTextNotification>(shared_from_this());
    const DvFloatText* key = line.get();
    line->InitSemiCustomTween(LINE_SECONDS, {}, [weak, key] {
        if (auto stack = weak.lock()) stack->onTween(key);
    });
    line->scrollFactor = scrollFactor;
    updatePositions();
    add(line);
}

void DvTextNotification::updatePositions() {
    for (size_t i = 0; i < notifications.size(); ++i)
        notifications[i]->y = Ypos + LINE_SPACING * static_cast<double>(i);
}

void DvTextNotification::onTween(const DvFloatText* line) {
    if (_destroyed) return;
    // Lines live equally long and come in order, so the one that finished
    // is the oldest.
    auto it = std::find_if(notifications.begin(), notifications.end(),
                           [line](const DvFloatTextPtr& l) { return l.get() == line; });
    if (it == notifications.end()) return;
    // This copy keeps the line alive after the erase, for remove.
    const DvFloatTextPtr done = *it;
    notifications.erase(it);
    remove(done);
    updatePositions();
}

void DvTextNotification::clear() {
    const auto lines = std::move(notifications);
    notifications.clear();
    for (const auto& line : lines) {
        remove(line);
        line->destroy();
    }
}

void DvTextNotification::destroy() {
    if (_destroyed) return;
    clear();
    // A newer stack's registration is left alone.
    if (_instance.lock().get() == this) _instance.reset();
    MrlGroup::destroy();
}

} // namespace dv
