#pragma once

#include "dv/DvItemCell.h"
#include "mirel/DvGraphicKey.h"
#include "mirel/MrlDialog.h"
#include "mirel/MrlListenerRecord.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlText.h"

#include <memory>

namespace platform {
struct Event;
}

namespace dv {

class DvEquipSlot;
class DvInventoryProxy;
class DvItemSlot;

// One cell of the inventory, bound once to a bag slot (none for the trash
// cell): its frame, background, highlight and glow, the icon of the slot's
// item, and the taps. With the inventory panel open a tap selects an item,
// and a tap on another cell moves, exchanges or sells it; otherwise a tap on
// a belt cell uses its item.
class DvInventoryCell : public mirel::MrlDialog, public DvItemCell {
public:
    // The target of a move while the selected icon's swap runs.
    static inline std::weak_ptr<DvInventoryCell> theCellBeingHoveredOver;

    const DvEquipSlot* equipType = nullptr;
    // -1, or the hotkey digit of a belt cell.
    int popupHint = -1;
    // The empty-slot picture of a paperdoll cell.
    mirel::MrlSpritePtr icon;
    mirel::MrlSpritePtr bgHighlight;
    mirel::MrlSpritePtr bgGlow;
    mirel::MrlSpritePtr frame;

    explicit DvInventoryCell(const DvEquipSlot* type = nullptr, double x = 0, double y = 0,
                             double width = 100, double height = 100);
    ~DvInventoryCell() override;

    void setGraphicKeys(const mirel::DvGraphicKey& backgroundKey,
                        const mirel::DvGraphicKey* highlightKey = nullptr,
                        const mirel::DvGraphicKey* glowKey = nullptr);
    void becomeTrashCell();
    // Shows the icon (or none) in place of the current one.
    const std::shared_ptr<DvInventoryProxy>& setProxy(const std::shared_ptr<DvInventoryProxy>& proxy);
    void showItem(const std::shared_ptr<DvItem>& item) override;
    const std::shared_ptr<DvInventoryProxy>& getProxy() const { return _proxy; }
    void setPopupHint(int hint) { popupHint = hint; }
    // An item is selected, this cell could take it, and the selected item's
    // slot could take this cell's item in exchange.
    bool isDraggedItemAcceptable() const;
    void onMouseDown(platform::Event& event);
    // Uses the item shown when it is ready.
    void activateItem();

    void update() override;
    void destroy() override;

private:
    std::shared_ptr<DvInventoryProxy> _proxy;
    mirel::MrlHandler _downHandler;
};

using DvInventoryCellPtr = std::shared_ptr<DvInventoryCell>;

} // namespace dv
