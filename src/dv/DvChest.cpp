#include "dv/DvChest.h"

#include "data/Registery.h"
#include "dv/DvLevel.h"
#include "dv/DvLootFactory.h"
#include "mirel/MrlUtil.h"

namespace dv {

DvChest::DvChest(double px, double py) : DvItem(px, py, "CHEST", "CHEST") {}

void DvChest::bust(mirel::MrlState* screen, int itemLevel) {
    auto keep = self();
    const auto listeners = onBust;
    for (const auto& listener : listeners)
        listener(*this);

    auto level = data::Registery::getLevel();
    DvItemPtr loot;
    if (mirel::MrlUtil::random() < 0.3) {
        loot = DvLootFactory::newRandomPotion(x, y);
    } else {
        if (mirel::MrlUtil::random() < 0.15) itemLevel += 1;
        loot = DvLootFactory::newRandomItem(x, y, itemLevel);
        if (mirel::MrlUtil::random() < 0.1) {
            const int index = level ? level->index : 0;
            DvLootFactory::enchantItem(*loot, mirel::MrlUtil::random() < 0.05 ? index + 1 : index);
        }
    }
    if (!level) return;
    level->addLootToLevel(screen, loot);
    level->removeLootFromLevel(screen, keep);
}

bool DvChest::bustIfChest(mirel::MrlState* screen, const std::shared_ptr<Loot>& loot) {
    const auto chest = std::dynamic_pointer_cast<DvChest>(loot);
    if (!chest) return false;
    const auto level = data::Registery::getLevel();
    chest->bust(screen, level ? level->index : 0);
    return true;
}

} // namespace dv
