#pragma once

#include "generators/bsp/Corridor.h"
#include "generators/bsp/Point.h"
#include "generators/bsp/Room.h"
#include "mirel/MrlUtil.h"

#include <cstddef>
#include <vector>

namespace dv {

// Lays out a dungeon floor by binary space partition: the inner area is split
// until its parts are small enough for one room each, the two halves of every
// split are joined by a corridor, some extra corridors join random rooms, and
// doors go where a one-cell passage meets a room. The caller chooses the three
// cell values; grids are rows of cells indexed [y][x].
class BSP {
public:
    // Smallest room size, and smallest first part of a split.
    static constexpr int minRoomWidth = 3;
    static constexpr int minRoomHeight = 3;
    // An area at most this wide and high is not split further.
    static constexpr int maxRoomWidth = 9;
    static constexpr int maxRoomHeight = 9;

    // A finished floor with the rooms and corridors it was drawn from:
    // corridors holds the split corridors first, then the extra ones.
    struct Layout {
        mirel::MrlMapData grid;
        std::vector<Room> rooms;
        std::vector<Corridor> corridors;
        std::size_t splitCorridors = 0;
    };

    static mirel::MrlMapData getBSPMap(int width, int height, int wall, int floor, int door);
    // getBSPMap with its parts. A partition whose rooms no extra corridor can
    // join (a single room, or no room below and right of another) is drawn
    // anew; throws std::runtime_error when that keeps happening, which only a
    // map too small for two rooms does.
    static Layout generate(int width, int height, int wall, int floor, int door);
    // generate without the doors: the partition, its rooms and corridors
    // drawn (generate is layOut, then the door scan and the doors drawn).
    static Layout layOut(int width, int height, int wall, int floor);

    // Rooms of the area (right and bottom exclusive) in order; appends the
    // corridors joining the halves of each split.
    static std::vector<Room> createRoomsInArea(int x0, int y0, int x1, int y1,
                                               std::vector<Corridor>& corridors);
    // A room in the top-left corner of a leaf area.
    static Room createRandomRoomInRect(int x0, int y0, int x1, int y1);
    static void drawRoom(mirel::MrlMapData& grid, const Room& room, int floor);
    // count extra corridors between random rooms; fewer (none) when no pair of
    // the rooms may be joined, where the search would never end.
    static std::vector<Corridor> getRandomCorridors(const std::vector<Room>& rooms, int count);
    // getRandomCorridors appending to corridors; false (none added) when no
    // pair of the rooms may be joined and count is above 0.
    static bool addRandomCorridors(const std::vector<Room>& rooms, int count,
                                   std::vector<Corridor>& corridors);
    // Different rooms, r1's centre neither left of nor above r0's. Every part
    // is computed, without a branch: the outcome for a random pair is no
    // pattern a branch could learn.
    static bool isValidCorridor(const Room& r0, const Room& r1) {
        const Point c0 = r0.getCenter(), c1 = r1.getCenter();
        const bool same = ((r0.x0 ^ r1.x0) | (r0.y0 ^ r1.y0) | (r0.x1 ^ r1.x1) | (r0.y1 ^ r1.y1)) == 0;
        return !same & (c0.x <= c1.x) & (c0.y <= c1.y);
    }
    // Turns the wall cells on the corridor's path into floor.
    static void drawCorridor(mirel::MrlMapData& grid, const Corridor& corridor, int wall, int floor);
    // Centres of the 3 x 3 windows that match a passage-mouth template, by
    // template, then row, then column; a cell may appear more than once.
    static std::vector<Point> createDoors(const mirel::MrlMapData& grid, int wall, int floor);
    // Makes each candidate a door unless a neighbour already is one.
    static void drawDoors(mirel::MrlMapData& grid, const std::vector<Point>& candidates, int door);
    // How many of the cell's four neighbours inside the grid hold the value.
    static int countAdjunct(const mirel::MrlMapData& grid, int row, int column, int value);

    // Partitions tried by generate before it gives up.
    static constexpr int maxPartitions = 64;
};

} // namespace dv
