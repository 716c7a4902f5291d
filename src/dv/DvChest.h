#pragma once

#include "dv/DvItem.h"

#include <functional>
#include <memory>
#include <vector>

namespace dv {

// A chest on a floor tile; the hero's step into it bursts it into one
// potion or one piece of equipment. It never enters a bag.
class DvChest : public DvItem {
public:
    using BustListener = std::function<void(DvChest&)>;

    explicit DvChest(double px = 0, double py = 0);

    std::vector<BustListener> onBust;
    void addOnBust(BustListener listener) { onBust.push_back(std::move(listener)); }

    // Tells the listeners, puts the loot on the current level and takes the
    // chest off it (without destroying it).
    void bust(mirel::MrlState* screen, int itemLevel);
    // Busts the loot with the index of the floor in play when it is a chest;
    // false, doing nothing, otherwise.
    static bool bustIfChest(mirel::MrlState* screen, const std::shared_ptr<Loot>& loot);

    // A "Chest" record: the chest's tile. Its contents are drawn when it is
    // busted, so they are not saved.
    struct Record {
        int tileX = 0, tileY = 0;

        void write(data::io::SaveGameIO& io) const;
        // The record at the stream's position; throws DvSaveError unless the
        // block holds exactly the tile.
        static Record read(data::io::SaveGameIO& io);
    };
    Record record() const;
    // A chest on the record's tile of the level, put on it.
    static std::shared_ptr<DvChest> build(const Record& record, Level& placeOn);
    // The "Chest" block, whatever the mark asked: a chest never enters a bag.
    void save(data::io::SaveGameIO& io, bool writeBlockMark = true) const override;
};

} // namespace dv
