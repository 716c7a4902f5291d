#pragma once

#include "data/GamePlayer.h"
#include "dv/DvActor.h"
#include "world/Player.h"

#include <functional>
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

    // The "Player" record, the bag's part last.
    void save(data::io::SaveGameIO& io) override;
    // Reads the whole record and checks it before anything changes; throws
    // DvSaveError, leaving the hero as it was, when a value is unusable.
    void load(data::io::SaveGameIO& io);
    void destroy() override;

private:
    void buildAnimations();
    void setLivesText();
    void setLevelText();
};

} // namespace dv
