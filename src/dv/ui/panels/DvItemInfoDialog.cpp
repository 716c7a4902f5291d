/*
 * Shows the name, description, statistics and picture of one item, or a hint when none is chosen.
 * setItem and clearInfo switch between the two states by changing text, position, colour and
 * visibility of the same four children, so whatever one of them alters the other has to set again.
 * The item is held weakly and serves to recognise a repeated call. statsText builds the statistics
 * without touching the dialog.
 */
#include "dv/ui/panels/DvItemInfoDialog.h"
#include "dv/DvSignedNumber.h"

#include "data/Resources.h"
#include "dv/DvItem.h"
#include "dv/DvSpell.h"
#include "dv/ui/bag/DvInventoryProxy.h"

#include <algorithm>
#include <cctype>

namespace dv {

namespace {

std::string upper(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Text is preferred to a number; an effect with neither gives an empty string.
std::string valueText(const DvSpecialEffectValue& effect) {
    if (const auto* t = effect.textValue()) return *t;
    if (const auto* n = effect.intValue()) return std::to_string(*n);
    return "";
}

} // namespace

DvItemInfoDialog::DvItemInfoDialog(double px, double py, double w, double h) : MrlDialog(px, py, w, h) {
    const int wide = static_cast<int>(w - 10);
    _itemName = std::make_shared<mirel::MrlText>(8, 12, wide, "", true, "", 26, 0xFFFFFF, "left");
    _itemName->setFormat("", 26, 0xFFFFFF, "left", 0x010101);
    _itemDesc =
        std::make_shared<mirel::MrlText>(7, 38, wide, "", true, "FontAnonymousPro", 15, 0xFFFFFF, "left");
    _itemDesc->setFormat("FontAnonymousPro", 15, 0xFFFFFF, "left", 0x010101);
    _itemDesc->setProperties(false, true, true);
    _itemStats = std::make_shared<mirel::MrlText>(7, 53, static_cast<int>(w - 58), "", true,
                                                  "FontAnonymousPro", 15, STATS_COLOUR, "left");
    _itemStats->setFormat("FontAnonymousPro", 15, STATS_COLOUR, "left", 0x010101);
    _itemStats->setProperties(false, true, true);
    _icon = std::make_shared<mirel::MrlSprite>(w - 34, h - 99);
    add(_itemName);
    add(_itemDesc);
    add(_itemStats);
    add(_icon);
    // Uses the four children, so it has to come after they are created.
    clearInfo();
}

std::string DvItemInfoDialog::statsText(const DvItem& item) {
    // The empty result makes setItem hide the statistics of a spell.
    if (dynamic_cast<const DvSpell*>(&item)) return "";
    std::string out;
    if (item.damage.end > 0)
        out += std::to_string(item.damage.start) + " - " + std::to_string(item.damage.end) + " " +
               data::Resources::getString("UI_DAMAGE") + "\n";
    for (const auto& effect : item.specialEffects)
        if (effect) out += valueText(*effect) + " " + data::Resources::getString(effect->name) + "\n";
    // The table's statistics first, in its order, then any other.
    std::vector<std::string> order = DvItem::statNames();
    // Searching the growing list keeps a statistic from being entered twice.
    for (const auto& [statistic, value] : item.buffs)
        if (std::find(order.begin(), order.end(), statistic) == order.end()) order.push_back(statistic);
    for (const auto& statistic : order) {
        auto found = item.buffs.find(statistic);
        // Statistics the item lacks get no line. For the others the name forms the string key, so
        // "speed" looks up STAT_SPEED.
        if (found == item.buffs.end()) continue;
        const int value = found->second;
        out += signedNumber(value);
        out += ' ';
        out += data::Resources::getString("STAT_" + upper(statistic));
        out += '\n';
    }
    return out;
}

void DvItemInfoDialog::setItem(const std::shared_ptr<DvItem>& item) {
    if (!item) return;
    // The same item is not written again, so a change to it appears after clearInfo or another
    // item has come between.
    if (_item.lock() == item) return;
    _item = item;
    _itemName->setText(item->computeFullName());
    _itemDesc->setText(data::Resources::getString(item->id, true));
    // Read after setText, so that the description starts below the name at its new height; the
    // statistics follow the description in the same way.
    _itemDesc->y = _itemName->y + _itemName->height - 2;
    _itemDesc->setColor(0xFFFFFF);
    _icon->loadSuppliedGraphic(DvInventoryProxy::pictureOf(*item));
    const std::string stats = statsText(*item);
    _itemStats->setText(stats);
    if (stats.empty()) {
        _itemStats->visible = false;
    } else {
        _itemStats->y = _itemDesc->y + _itemDesc->height + 3;
        _itemStats->visible = true;
    }
    _itemName->visible = true;
    _itemDesc->visible = true;
    _icon->visible = true;
}

void DvItemInfoDialog::clearInfo() {
    // Forgetting the item lets the next setItem show it again, even if it is the same one.
    _item.reset();
    _itemName->visible = false;
    _itemStats->visible = false;
    _icon->visible = false;
    // The hint takes a fixed place and its own colour; setItem restores both for a description.
    _itemDesc->y = top() + 24;
    _itemDesc->setText(data::Resources::getString("INVENTORY_HINT"));
    _itemDesc->setColor(HINT_COLOUR);
    _itemDesc->visible = true;
}

} // namespace dv
