#pragma once

#include "data/GamePlayer.h"
#include "dv/DvActor.h"
#include "world/Player.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data {
class StatsFileEntry;
}

namespace mirel {
class MrlObject;
class MrlText;
} // namespace mirel

namespace dv {

class DvItem;

// The hero: a creature of one of three classes with experience and levels,
// lives, gold, the class's valuation of items and the "Player" record.
class DvPlayer : public DvActor, public Player, public data::GamePlayer {
public:
    std::string playerClassID;
    std::string playerClassName;
    std::string playerClassSprite;
    int prefDamage = 0;
    int prefAttack = 0;
    int prefDefense = 0;
    int prefSpeed = 0;
    int prefSpirit = 0;
    int prefLife = 0;
    int xp = 0;
    int level = 1;
    // The gold until the display's gold text holds it; see gold().
    int money = 0;
    std::vector<std::function<void(int)>> onGainXP;
    std::optional<mirel::MrlPoint> lastTile;
    bool isDying = false;

    // The display's texts and bars of the hero; set by the display.
    std::shared_ptr<mirel::MrlText> infoViewLives;
    std::shared_ptr<mirel::MrlText> infoViewMoney;
    std::shared_ptr<mirel::MrlText> infoViewLevel;
    std::shared_ptr<mirel::MrlText> infoViewFloor;
    std::shared_ptr<mirel::MrlObject> infoViewHealthBar;
    std::shared_ptr<mirel::MrlObject> centralHealthBar;
    std::shared_ptr<mirel::MrlObject> infoViewXpBar;
    std::shared_ptr<mirel::MrlObject> centralXpBar;

    // Throws "Unknown class." or "Missing class stats entry for level 1.".
    explicit DvPlayer(const std::string& classId, double px = -1, double py = -1);
    ~DvPlayer() override;

    // The class's row with the greatest level not above the given one.
    static std::shared_ptr<data::StatsFileEntry> getStatsEntry(const std::string& classId, int atLevel);
    // The IDs of the class's starting kit, in the table's order.
    static std::vector<std::string> startingKit(const std::string& classId);

    double valueItem(const DvItem& item) const;
    void updateSprite() override;
    std::shared_ptr<DvItem> getPrimaryWeapon() const;
    void updatePlayerHealthBars();
    double nextLevel() const;
    double currentLevel() const;
    void gainExperience(int amount);
    void gainLevel();
    void addOnGainXP(std::function<void(int)> listener) { onGainXP.push_back(std::move(listener)); }
    // The number the gold text shows, or the kept gold without one.
    int gold() const;
    void giveMoney(int amount);
    // A new item or spell of the ID, granted to the bag. Throws for an ID
    // that names neither.
    void give(const std::string& id);
    // Takes the top item of the hero's tile by the bag's grant rules.
    void pickup(mirel::MrlState* screen, const std::shared_ptr<DvItem>& item);
    // Back on the free tile nearest the start with full health.
    void respawn();
    void gameOver();
    // The free tile nearest to the start: walkable and holding no creature
    // but the hero; the start itself when it is free.
    std::optional<mirel::MrlPoint> respawnTile() const;

    bool actInDirection(mirel::MrlState* screen, const mirel::MrlPoint& direction) override;
    bool canAttackOther(const DvActor& other) const override { return &other != this; }
    void doDeathEffect(double seconds) override;
    void setFloorLabel(const std::string& text) override;

    // A "Player" record as values, the bag's part last.
    struct Record {
        int tileX = 0, tileY = 0;
        int lives = 0;
        int attack = 0, defense = 0, speed = 0, spirit = 0, vitality = 0;
        int minHp = 0;
        mirel::Range damage;
        std::string classId, className, classSprite;
        int prefDamage = 0, prefAttack = 0, prefDefense = 0, prefSpeed = 0, prefSpirit = 0, prefLife = 0;
        int xp = 0;
        int level = 1;
        int gold = 0;
        int hp = 0, maxHp = 0;
        bool facingRight = false;
        int faction = HERO_SIDE;
        int actionPoints = 0;
        std::map<std::string, int> buffs;
        EffectsRecord effects;
        DvBag::Record bag;

        void write(data::io::SaveGameIO& io) const;
        // The record at the stream's position (just after its block mark),
        // the bag's part for slots of the types. Throws DvSaveError for a
        // value the game cannot use, a class the table lacks, or a hero that
        // would not be alive with its worn items.
        static Record read(data::io::SaveGameIO& io, const std::vector<const DvEquipSlot*>& slotTypes);
    };
    Record record() const;
    // Takes every value of the record, then shows them: animations of the
    // class figure and the display's texts.
    void apply(const Record& record);

    void save(data::io::SaveGameIO& io) override { record().write(io); }
    // Seeks the "Player" block, reads it for this hero's slots and applies
    // it; a refused record (DvSaveError) leaves the hero as it was.
    void load(data::io::SaveGameIO& io);
    void destroy() override;

private:
    void applyValues(const Record& record);
    void buildAnimations();
    void setLivesText();
    void setLevelText();
};

} // namespace dv
