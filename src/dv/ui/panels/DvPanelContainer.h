#pragma once

#include "mirel/MrlButton.h"
#include "mirel/MrlGroup.h"
#include "mirel/MrlSlidingDialog.h"

#include <functional>
#include <memory>

namespace dv {

class DvCharacterDialog;
class DvMapDialog;
class DvMessageDialog;

// The sliding panels of the display, at most one of them current: the map,
// the inventory, the character sheet and the message log. A panel is current
// from the start of its slide-in to the end of its slide-out; a switch goes
// through the old panel's slide-out first.
class DvPanelContainer : public mirel::MrlGroup {
public:
    static inline std::weak_ptr<DvPanelContainer> instance;

    std::shared_ptr<DvMapDialog> panelMap;
    mirel::MrlSlidingDialogPtr panelInventory;
    std::shared_ptr<DvCharacterDialog> panelCharacter;
    std::shared_ptr<DvMessageDialog> panelLog;
    mirel::MrlSlidingDialogPtr currentPanel;

    // Made with the display, after the inventory panel; enter it as the
    // instance with create.
    explicit DvPanelContainer(const mirel::MrlSlidingDialogPtr& inventory);
    static std::shared_ptr<DvPanelContainer> create(const mirel::MrlSlidingDialogPtr& inventory);

    // Shows the panel (none: hides the current one), toggling a panel that
    // is current; the button takes the active look.
    void showPanel(const mirel::MrlSlidingDialogPtr& panel, const mirel::MrlButtonPtr& button = nullptr,
                   std::function<void()> callback = nullptr);
    void hideCurrentPanel(std::function<void()> callback = nullptr);

    bool mapIsCurrent() const;
    // The current panel is down and still.
    bool currentPanelDown() const;
    void kill() override;

private:
    void hideThen(std::function<void()> after);
};

using DvPanelContainerPtr = std::shared_ptr<DvPanelContainer>;

} // namespace dv
