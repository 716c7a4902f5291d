#pragma once

#include "astar/AStarNode.h"
#include "astar/IAStarSearchable.h"
#include "data/GameLevel.h"
#include "mirel/MrlPoint.h"
#include "mirel/MrlRect.h"
#include "mirel/MrlTilemap.h"
#include "mirel/Visibility.h"
#include "world/Mob.h"
#include "world/Tile.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace analytics {
class AnalyticsLevel;
}

namespace dv {

class GameObjectImpl;

// The base of every dungeon floor: a tile map that also keeps the floor's
// monsters and loot, per-tile lists of both, the path-search grid, the
// hero's view with the sight states of its tiles and the exploration
// counter, and the helpers that turn held keys and the pointer into a step.
class Level : public mirel::MrlTilemap, public IAStarSearchable, public data::GameLevel {
public:
    // Offsets of the eight neighbours, row by row.
    static const std::array<mirel::MrlPoint, 8> adjacent;

    int index;
    std::vector<MobPtr> mobs;
    std::vector<LootPtr> loots;
    std::optional<mirel::MrlPoint> startingLocation;
    std::unique_ptr<analytics::AnalyticsLevel> analyticsLevel;
    std::vector<AStarNode> aStarNodes;
    // Creatures killed off the floor whose fall is still drawn: each leaves
    // the screen when its fall ends, a delayed call that the teardown stops,
    // so the teardown takes off those still falling.
    std::vector<std::weak_ptr<mirel::MrlObject>> falling;

    // Falls as the hero discovers tiles and meets monsters, rises per tick.
    double ticksSinceNewDiscovery = 0;
    bool stairsAreFound = false;
    // Start angle, end angle and distance of each cell of the square of
    // reach fovTileAngleReach around the observer, row by row.
    std::vector<double> fovTileAngles;
    int fovTileAngleReach = 11;

    explicit Level(int index = 0, int tileWidth = 0, int tileHeight = 0);
    ~Level() override;

    int getIndex() const override { return index; }

    // Every tile belongs to this level and starts black; the search grid is
    // refilled from the tiles.
    MrlTilemap& loadMap(const mirel::MrlRect& frame, std::shared_ptr<mirel::MrlMapData> data,
                        const mirel::MrlImageClass& tileSheet, const mirel::MrlImageClass& decorationSheet,
                        int tileWidth = 0, int tileHeight = 0, double scaleX = 1, double scaleY = 1) override;

    int getWidth() const override { return widthInTiles; }
    int getHeight() const override { return heightInTiles; }
    AStarNode* getAStarNodes() override { return aStarNodes.data(); }

    // The tile under a tile position (nearest cell, as the tile map's own
    // lookup); null off the map.
    Tile* getGameTile(double tx, double ty) const;

    // Off the map blocks; with actors, so does a tile anyone stands on.
    bool isBlockingMovement(int tx, int ty) override { return isBlockingMovement(tx, ty, false); }
    bool isBlockingMovement(int tx, int ty, bool withActors);
    // The view's scan reads the same tile flag directly.
    bool isBlockingView(int tx, int ty) final;
    bool isWalkable(int tx, int ty) { return !isBlockingMovement(tx, ty, false); }
    mirel::MrlPoint getPixelPositionOfTile(double tx, double ty, bool centre = false) const {
        return MrlTilemap::getTilePos(tx, ty, centre);
    }
    // The search node follows the tile after it changed (a door opened, a
    // saved tile read).
    void updateWalkable(int tx, int ty);

    void addObject(mirel::MrlState* screen, const std::shared_ptr<GameObject>& object);
    void addMobToLevel(mirel::MrlState* screen, const MobPtr& mob);
    void addLootToLevel(mirel::MrlState* screen, const LootPtr& loot);
    virtual void removeMobFromLevel(mirel::MrlState* screen, const MobPtr& mob);
    void removeLootFromLevel(mirel::MrlState* screen, const LootPtr& loot);
    void addAllActors(mirel::MrlState* screen);
    void addAllLoots(mirel::MrlState* screen);
    void removeAllActors(mirel::MrlState* screen);
    void removeAllLoots(mirel::MrlState* screen);
    void removeAllDecorations(mirel::MrlState* screen);
    // Called for some tiles seen or sensed for the first time.
    virtual void addDecoration(Tile& tile, mirel::MrlState* screen);
    // The turn scheduler.
    virtual void ticks(mirel::MrlState* screen, const ActorPtr& actor);

    // Places the hero on the starting location, puts the floor's contents
    // on the screen and points the camera at the hero.
    void onAdd(mirel::MrlState* screen) override;
    void onRemove(mirel::MrlState* screen) override;
    // Empties the floor (the hero only leaves the screen), stops the camera
    // and every tween and timer, then releases the map.
    void destroy() override;

    // Steps of -1, 0 or 1 per axis; none is no input and (0, 0) the hero's
    // own tile. Origin defaults to the hero's tile.
    std::optional<mirel::MrlPoint> getTargetAccordingToKeyPress(const mirel::MrlPoint* originTile = nullptr);
    std::optional<mirel::MrlPoint> getTargetAccordingToMousePosition(bool minor = false, bool strict = false);
    // An offset to the next enemy while a next-target key is held, else the
    // key step.
    std::optional<mirel::MrlPoint>
    getCursorTargetAccordingToKeyPress(const mirel::MrlPoint* originTile = nullptr);

    // The view of the actor (the hero when none). Each view is computed in
    // full: force changes nothing.
    void updateFieldOfView(mirel::MrlState* screen, const ActorPtr& actor = nullptr, bool force = false);
    // A view's two halves around its scan (the view is beginView, the
    // centre's and the scan's first sights, endView), so that a scan of
    // another kind can run between them with the same bookkeeping (the
    // view's benchmark). beginView turns the tiles in sight within the
    // viewer's reach (vision radius + 1) to seen and hides the floor's
    // monsters and loot; none when there is no viewer or no map. endView
    // tints every tile of the area by its sight state and distance and
    // shows what stands in sight.
    struct ViewArea {
        double px = 0, py = 0, radius = 0;
        int top = 0, bottom = 0, left = 0, right = 0;
    };
    std::optional<ViewArea> beginView(const ActorPtr& actor = nullptr);
    void endView(const ViewArea& area);
    // The shadow cast over the square ring `ring` around (cx, cy) within the
    // sector [startAngle, endAngle], recursing outward through open sectors.
    void updateFieldOfViewAtRange(mirel::MrlState* screen, int cx, int cy, int ring, int radius,
                                  double startAngle, double endAngle);
    static void firstSeen(mirel::MrlState* screen, Level* level, const mirel::MrlPoint* position,
                          const mirel::Visibility& state, double amount = 1);
    static int normalizeColor(double distance, double radius, int low, int high);
    void updateFieldOfViewByPoint(mirel::MrlState* screen, const mirel::MrlPoint& point, double radius,
                                  double duration, int dim = 64, int full = 255);
    void showAll(mirel::MrlState* screen);
    void hideAll(mirel::MrlState* screen);
    void restartExploration(int cap);
    double getExplorationProgress() const;
    virtual void foundStairs(bool sensed);
    void generateFOVTileAngles();

    // Where a display shows the floor: the screen rectangle of the map view
    // (none: the floor is centred on the screen), and while the map panel
    // is the current panel the pointer's offset there in tiles from the
    // centre of the hero's cell (none otherwise). None without a display.
    virtual std::optional<mirel::MrlRect> viewFrame() const { return std::nullopt; }
    virtual std::optional<mirel::MrlPoint> panelPointerOffset() const { return std::nullopt; }

protected:
    // The registry's hero as a map object; null outside a game.
    static std::shared_ptr<GameObjectImpl> hero();

private:
    template <class Entry, class TileEntry>
    void enter(mirel::MrlState* screen, std::vector<Entry>& floorList, std::vector<TileEntry> Tile::*tileList,
               const Entry& object);
    template <class Entry, class TileEntry>
    void leave(mirel::MrlState* screen, std::vector<Entry>& floorList, std::vector<TileEntry> Tile::*tileList,
               const Entry& object);
    void uncover(Tile& tile);
    // firstSeen of a tile of this level.
    void see(mirel::MrlState* screen, Tile& tile, const mirel::Visibility& state, double amount);
    static void showContents(Tile& tile, bool shown);
};

using LevelPtr = std::shared_ptr<Level>;

} // namespace dv
