#pragma once

#include "mirel/MrlDialog.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlText.h"

#include <memory>
#include <string>

namespace dv {

class DvItem;

// The item information box of the inventory panel: name, picture,
// description and statistics of the item looked at, or the hint on how the
// inventory is worked.
class DvItemInfoDialog : public mirel::MrlDialog {
public:
    static constexpr uint32_t HINT_COLOUR = 0xA0A0A0;
    static constexpr uint32_t STATS_COLOUR = 0x4DE16B;

    std::weak_ptr<DvItem> _item;
    mirel::MrlTextPtr _itemName;
    mirel::MrlTextPtr _itemDesc;
    mirel::MrlTextPtr _itemStats;
    mirel::MrlSpritePtr _icon;

    DvItemInfoDialog(double x = 0, double y = 0, double width = 100, double height = 100);

    void setItem(const std::shared_ptr<DvItem>& item);
    void clearInfo();
    std::shared_ptr<DvItem> item() const { return _item.lock(); }

    // The statistics lines of an item: damage, special effects, buffs; empty
    // for a spell.
    static std::string statsText(const DvItem& item);

private:
    // Members move with the box once it has been placed.
    double top() const { return _first ? 0 : y; }
};

using DvItemInfoDialogPtr = std::shared_ptr<DvItemInfoDialog>;

} // namespace dv
