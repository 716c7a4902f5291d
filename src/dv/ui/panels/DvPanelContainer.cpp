/*
 * Switches between the sliding panels by chaining callbacks. showPanel and hideCurrentPanel pass
 * through hideThen, which clears currentPanel when the slide-out reports its end and then runs the
 * next step, such as showing another panel. The callbacks hold weak pointers, so a pending slide
 * doesn't keep the container alive. Button highlights are changed at once, without waiting for the
 * slide.
 */
#include "dv/ui/panels/DvPanelContainer.h"

#include "dv/ui/GameUI.h"
#include "dv/ui/panels/DvCharacterDialog.h"
#include "dv/ui/panels/DvMapDialog.h"
#include "dv/ui/panels/DvMessageDialog.h"

namespace dv {

namespace {
constexpr double PANEL_X = 84;
constexpr double PANEL_WIDTH = 472;
constexpr double PANEL_HEIGHT = 480;

void unhighlightButtons() {
    if (auto display = GameUI::getInstance()) display->disableAllButtons();
}
} // namespace

DvPanelContainer::DvPanelContainer(const mirel::MrlSlidingDialogPtr& inventory) {
    panelMap = std::make_shared<DvMapDialog>(PANEL_X, 0, PANEL_WIDTH, PANEL_HEIGHT);
    panelMap->setBackgroundColor(0);
    panelInventory = inventory;
    panelCharacter = std::make_shared<DvCharacterDialog>(PANEL_X, 0, PANEL_WIDTH, PANEL_HEIGHT);
    panelLog = std::make_shared<DvMessageDialog>(PANEL_X, 0, PANEL_WIDTH, PANEL_HEIGHT);
    panelLog->setBackgroundColor(0xFFBCB59A);
    for (const mirel::MrlSlidingDialogPtr& panel :
         {mirel::MrlSlidingDialogPtr(panelMap), panelInventory, mirel::MrlSlidingDialogPtr(panelCharacter),
          mirel::MrlSlidingDialogPtr(panelLog)}) {
        // The inventory may be null; it is then left out of the group.
        if (!panel) continue;
        panel->zIndex = 2;
        add(panel);
    }
}

// Registering the log viewer needs a shared owner, so it happens here and not in the constructor.
// instance is weak: the caller must keep the returned pointer.
std::shared_ptr<DvPanelContainer> DvPanelContainer::create(const mirel::MrlSlidingDialogPtr& inventory) {
    auto panels = std::make_shared<DvPanelContainer>(inventory);
    panels->panelLog->registerViewer();
    instance = panels;
    return panels;
}

// Needs a current panel. currentPanel is cleared before after runs, so after can set the next one.
void DvPanelContainer::hideThen(std::function<void()> after) {
    std::weak_ptr<DvPanelContainer> self = std::static_pointer_cast<DvPanelContainer>(shared_from_this());
    currentPanel->hide([self, after = std::move(after)] {
        auto panels = self.lock();
        if (!panels) return;
        panels->currentPanel.reset();
        if (after) after();
    });
}

void DvPanelContainer::showPanel(const mirel::MrlSlidingDialogPtr& panel, const mirel::MrlButtonPtr& button,
                                 std::function<void()> callback) {
    if (!active) return;
    if (GameUI::isTargeting()) GameUI::setTargeting(nullptr);
    if (button) {
        // Clears every button first; the other order would switch off the one just lit.
        unhighlightButtons();
        button->setActive(true);
    }
    if (!panel) {
        if (currentPanel) hideThen(nullptr);
        return;
    }
    if (!currentPanel) {
        currentPanel = panel;
        panel->show(std::move(callback));
    } else if (currentPanel != panel) {
        std::weak_ptr<mirel::MrlSlidingDialog> next = panel;
        std::weak_ptr<DvPanelContainer> self = std::static_pointer_cast<DvPanelContainer>(shared_from_this());
        // Until the old panel is out it stays current, and the new one is dropped if it has gone
        // by then.
        hideThen([self, next, callback = std::move(callback)] {
            auto panels = self.lock();
            auto coming = next.lock();
            if (!panels || !coming) return;
            panels->currentPanel = coming;
            coming->show(callback);
        });
    } else {
        // The same panel again closes it, and callback is not called.
        hideThen(nullptr);
        unhighlightButtons();
    }
}

void DvPanelContainer::hideCurrentPanel(std::function<void()> callback) {
    // Here too callback is dropped, not called, when there is nothing to hide.
    if (!active || !currentPanel) return;
    hideThen(std::move(callback));
    unhighlightButtons();
}

bool DvPanelContainer::mapIsCurrent() const {
    return currentPanel && currentPanel == std::static_pointer_cast<mirel::MrlSlidingDialog>(panelMap);
}

bool DvPanelContainer::currentPanelDown() const {
    return currentPanel && !currentPanel->isDropping;
}

void DvPanelContainer::kill() {
    // A newer container that has taken over instance keeps it.
    if (instance.lock().get() == this) instance.reset();
    currentPanel.reset();
    if (panelInventory) panelInventory->kill();
    MrlGroup::kill();
}

} // namespace dv
