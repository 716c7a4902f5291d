#pragma once

#include "dv/CreatureFixture.h"
#include "dv/DvBag.h"
#include "dv/DvGame.h"
#include "dv/DvLootFactory.h"
#include "dv/DvPlayer.h"
#include "dv/DvSpellFactory.h"

#include <memory>
#include <string>
#include <vector>

// The creature fixture's floor and screen with the play screen said to run
// and the spell pool refilled.
class ItemTest : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        view->playScreen = true;
        dv::DvSpellFactory::resetRemainingSpells();
    }
    void TearDown() override {
        if (player) player->destroy();
        player.reset();
        CreatureTest::TearDown();
    }

    // The registered hero of a class on the tile, with the hero's slots and,
    // when asked, the class's starting kit.
    std::shared_ptr<dv::DvPlayer> makePlayer(const std::string& classId, int tx = 5, int ty = 5,
                                             bool kit = false) {
        player = std::make_shared<dv::DvPlayer>(classId, tx * 32.0, ty * 32.0);
        player->setTilePos(tx, ty);
        data::Registery::player = player;
        screen->add(player);
        dv::DvGame::addHeroSlots(*player);
        if (kit)
            for (const std::string& id : dv::DvPlayer::startingKit(classId))
                player->give(id);
        return player;
    }

    static std::shared_ptr<dv::DvItem> item(const std::string& id) {
        auto made = dv::DvLootFactory::newItem(-1, -1, id);
        if (!made) made = dv::DvSpellFactory::newSpell(-1, -1, id);
        return made;
    }

    // The IDs in the bag's slots, "" for an empty one.
    std::vector<std::string> slotIds() const {
        std::vector<std::string> ids;
        for (const auto& slot : player->bag->slots)
            ids.push_back(slot->item ? slot->item->id : "");
        return ids;
    }

    std::shared_ptr<dv::DvPlayer> player;
    std::vector<Notification>& notifications = view->notifications;
};
