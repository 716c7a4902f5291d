#pragma once

#include "assets/sheets/SpriteItems.h"
#include "astar/AStar.h"
#include "dv/DvChest.h"
#include "dv/DvMob.h"
#include "dv/SpriteTiles.h"
#include "world/Level.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv {

// The game's floor. Construction lays it out with the partition generator,
// picks the start and the down stairs, paints it in its floor's palette and
// populates it with chests, spells and monsters (DvLevel.cpp); the turn
// scheduler, the encouraging monster and completion are in DvLevelTicks.cpp,
// the "Map" and "Chest" records and the loader in DvLevelRecord.cpp.
class DvLevel : public Level {
public:
    // The tile sheet every floor draws from and the item sheet, both the
    // ones made at start-up. Only the tile sheet is read here.
    static std::shared_ptr<SpriteTiles> tiles;
    static std::shared_ptr<SpriteItems> itemSprites;

    static constexpr int LAST_FLOOR = 7;
    static constexpr int CHESTS = 10;
    static constexpr int MOBS = 18;
    // Draws of a random cell search before the floor is given up and laid
    // out again; a floor of any room at all needs a handful.
    static constexpr int MAX_CELL_DRAWS = 20000;
    // Layouts tried before construction gives up (std::runtime_error).
    static constexpr int MAX_LAYOUTS = 32;

    // The path search over this floor's grid; remade with every map.
    std::unique_ptr<AStar> aStar;

    // A whole floor; with populate off (a saved game is being resumed) the
    // floor keeps its layout but gets no chest, spell or monster.
    explicit DvLevel(int index = 0, bool populate = true);
    // A floor laid out from the given rows of tile numbers and entered at
    // the start, with nothing on it (tests and tools).
    DvLevel(int index, const mirel::MrlMapData& rows, const mirel::MrlPoint& start);
    // A level with no map yet; loadFloor gives it one.
    struct Unbuilt {};
    DvLevel(int index, Unbuilt);
    // A bare hall walled round in the palette of its floor, entered at its centre.
    static std::shared_ptr<DvLevel> hall(int index);

    // Hands rows of tile numbers to the tile map, drawn at the game's zoom
    // in the map frame, and makes the path search over them.
    void loadFloor(const mirel::MrlMapData& rows);

    static void playMusicByIndex(int index);
    virtual void startMusic();
    // The palette name of the floor ("blue", "green", "brown", "red").
    std::string getColor() const;
    static std::string paletteOf(int floorIndex);
    // Tile number of a kind ("floor0", "wall0", ...) in the palette of a floor index.
    static int paletteTile(int floorIndex, const std::string& kind);

    // --- population ---
    // A monster of the level (10 % of the time one more) on the tile,
    // entered in the lists and, when asked, the current screen.
    DvMobPtr createAndaddMob(const mirel::MrlPoint& tile, int monsterLevel, bool addToScreen = false);
    // The mirror copy of the source on the tile, on the source's side.
    DvMobPtr createAndAddMirror(const mirel::MrlPoint& tile, int monsterLevel, bool addToScreen,
                                const DvActorPtr& source);
    void createAndaddChest(const mirel::MrlPoint& tile);
    void createAndaddSpell(const mirel::MrlPoint& tile);
    void addChests(int count, const mirel::MrlPoint& start);
    void addSpells(int count);
    void addMobs(int count);
    // Loots closer than the radius.
    int chestsNearby(const mirel::MrlPoint& tile, int radius = 5) const;
    // No creature and no loot on the tile, at least the minimum from the start.
    bool isValidMobPosition(const mirel::MrlPoint& tile, int minimum = 5) const;
    // Up to 13 draws within 6 columns and 5 rows of the centre of a tile in
    // sight that neither a wall nor a creature blocks; none after that.
    std::optional<mirel::MrlPoint> randomUnblockedTile(const mirel::MrlPoint& centre);
    // Every monster unaware; those near the start moved away from it.
    void protectRespawnPoint();
    void markInvisible();
    void addDecoration(Tile& tile, mirel::MrlState* screen) override;
    void foundStairs(bool sensed) override;
    // As the game's view (GameView) shows the floor.
    std::optional<mirel::MrlRect> viewFrame() const override;
    std::optional<mirel::MrlPoint> panelPointerOffset() const override;

    // --- turns ---
    // Ticks until the hero holds 60 action points: per tick every creature,
    // the hero first, counts down its timers, charges its equipped spells
    // and gains its speed; monsters with 60 points act. A hero who cannot
    // gain points and has no timer left ends the turn at once (logged).
    void ticks(mirel::MrlState* screen, const ActorPtr& actor) override;
    void tryToSpawnEncouragingMonster();
    void removeMobFromLevel(mirel::MrlState* screen, const MobPtr& mob) override;
    // The finish report; on the last floor also the cleared save and, once
    // per floor, the boss ending.
    void levelComplete();
    // Adds each equipped spell's charging statistic, capped at its need.
    static void chargeSpells(DvActor& creature);

    // --- record ---
    // The "Map" record as values: the floor index, the start tile and three
    // integers per cell, row by row.
    struct MapRecord {
        // Cells per side of a saved floor, whatever the settings say.
        static constexpr int SIZE = 32;
        static constexpr int MAX_TILE = 44;
        static constexpr int MAX_DECORATION = 41;
        struct Cell {
            int tile = 0;
            // The tile's first decoration, or -1.
            int decoration = -1;
            int sight = 0;
        };
        int index = 0;
        int startX = 0, startY = 0;
        std::vector<Cell> cells;

        void write(data::io::SaveGameIO& io) const;
        // The record at the stream's position (just after its block mark);
        // throws DvSaveError unless it holds exactly its 1024 cells, each
        // value in its range, and a start on a walkable cell.
        static MapRecord read(data::io::SaveGameIO& io);
        // Throws DvSaveError unless the tile lies on the floor on a walkable
        // cell; what names the thing that stands there.
        void requireWalkable(int tx, int ty, const std::string& what) const;
    };
    // The floor's records in the order they are read: the map, every chest,
    // every item, every monster.
    struct Record {
        MapRecord map;
        std::vector<DvChest::Record> chests;
        std::vector<DvItem::Record> items;
        std::vector<DvMob::Record> mobs;

        void write(data::io::SaveGameIO& io) const;
        // Seeks the blocks by name from the stream's first one. Throws
        // DvSaveError for a floor the save lacks, a bad record, or a chest,
        // item or monster off the floor or on a cell that is not walkable.
        static Record read(data::io::SaveGameIO& io);
    };
    MapRecord mapRecord() const;
    // The map, then each loot's own record in loot order and each monster's
    // in monster order.
    void save(data::io::SaveGameIO& io) override;
    // Replaces floor index, start, cells, loot and monsters with those of
    // the record, the chests first; the world's floor index follows.
    void apply(const Record& record);
    // Reads the floor's records, then applies them; a refused record
    // (DvSaveError) changes nothing.
    void load(data::io::SaveGameIO& io) { apply(Record::read(io)); }
    void destroy() override;

    // Sight codes of the "Map" block.
    static int sightCode(const mirel::Visibility& visibility);
    static const mirel::Visibility* sightOfCode(int code);

    // Thrown by a random cell search that found nothing in MAX_CELL_DRAWS
    // draws; construction then lays the floor out again.
    struct Unplaceable : std::runtime_error {
        Unplaceable() : std::runtime_error("DvLevel: no cell of the floor qualifies") {}
    };

private:
    void build(bool populate);
    // Takes every monster and loot off the floor and destroys them.
    void clearForLoad(mirel::MrlState* screen);
    void applyMap(const MapRecord& map);
    void clearPopulation();
    mirel::MrlPoint drawFloorCell(const std::function<bool(const mirel::MrlPoint&)>& accept);
    bool isFloorCell(int tx, int ty) const;
    // Whether completion has started the ending on this floor.
    bool _endingStarted = false;
    // Set while the floor is emptied (torn down, or cleared for a load).
    bool _tearingDown = false;
};

} // namespace dv
