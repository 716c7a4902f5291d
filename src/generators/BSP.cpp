#include "generators/BSP.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace dv {

using mirel::MrlMapData;
using mirel::MrlUtil;

namespace {

// Passage-mouth templates, top row first: W wall, F floor, '.' anything.
constexpr const char* doorTemplates[4][3] = {
    {".F.", "WFW", "FFF"}, // a one-wide passage from above meets a floor row
    {"FFF", "WFW", ".F."}, // a floor row meets a one-wide passage going down
    {"FW.", "FFF", "FW."}, // a floor column meets a one-wide passage going right
    {".WF", "FFF", ".WF"}, // a one-wide passage from the left meets a floor column
};

bool inside(const MrlMapData& grid, int x, int y) {
    return y >= 0 && y < static_cast<int>(grid.size()) && x >= 0 && x < static_cast<int>(grid[y].size());
}

// Turns the wall cells of row y from column x0 to x1 (either order, both
// included) into floor, those inside the grid.
void carveRow(MrlMapData& grid, int y, int x0, int x1, int wall, int floor) {
    if (y < 0 || y >= static_cast<int>(grid.size())) return;
    auto& row = grid[static_cast<std::size_t>(y)];
    const int left = std::max(std::min(x0, x1), 0);
    const int right = std::min(std::max(x0, x1), static_cast<int>(row.size()) - 1);
    if (left > right) return;
    // A select, not a branch: walls and floors alternate along a corridor.
    for (int *cell = row.data() + left, *const end = row.data() + right + 1; cell != end; ++cell)
        *cell = *cell == wall ? floor : *cell;
}

// The same down column x from row y0 to y1.
void carveColumn(MrlMapData& grid, int x, int y0, int y1, int wall, int floor) {
    const int top = std::max(std::min(y0, y1), 0);
    const int bottom = std::min(std::max(y0, y1), static_cast<int>(grid.size()) - 1);
    if (x < 0) return;
    for (int y = top; y <= bottom; ++y) {
        auto& row = grid[static_cast<std::size_t>(y)];
        if (static_cast<std::size_t>(x) >= row.size()) continue;
        int& cell = row[static_cast<std::size_t>(x)];
        cell = cell == wall ? floor : cell;
    }
}

// One corridor run along a main axis (a) with a cross axis (b): from a0 up
// to a1 - 1 (nothing when a1 <= a0) on line b0 - 1; when the run turns
// (turns is true), it does so at step (a1 - a0 - 1) / 2 (the first step i
// with i >= (a1 - a0) / 2 - 1), crossing to line b1 there and going on
// along it. alongA(b, from, to) carves a piece of line b, acrossA(a, from,
// to) a piece across the main axis at a; carving is the same in any order.
template <class Along, class Across>
void run(int a0, int a1, int b0, int b1, bool turns, Along alongA, Across acrossA) {
    const int steps = a1 - a0;
    if (steps <= 0) return;
    const int line = b0 - 1;
    if (!turns) {
        alongA(line, a0, a1 - 1);
        return;
    }
    const int turnAt = a0 + (steps - 1) / 2;
    alongA(line, a0, turnAt);
    acrossA(turnAt, line, b1);
    if (turnAt + 1 <= a1 - 1) alongA(b1, turnAt + 1, a1 - 1);
}

// Appends the rooms of the area (right and bottom exclusive) to rooms in
// order and the corridors joining the halves of each split to corridors,
// after those of the halves: the draws of a split (its direction, then its
// cut) come before those of its first half, which come before its second's.
void partition(int x0, int y0, int x1, int y1, std::vector<Room>& rooms, std::vector<Corridor>& corridors) {
    const int w = x1 - x0, h = y1 - y0;
    if (w <= BSP::maxRoomWidth && h <= BSP::maxRoomHeight) {
        if (w >= BSP::minRoomWidth && h >= BSP::minRoomHeight)
            rooms.push_back(BSP::createRandomRoomInRect(x0, y0, x1, y1));
        return;
    }
    bool lengthwise;
    if (w < BSP::maxRoomWidth)
        lengthwise = false;
    else if (h < BSP::maxRoomHeight)
        lengthwise = true;
    else
        lengthwise = MrlUtil::random() < 0.5;

    const std::size_t first = rooms.size();
    std::size_t second;
    if (lengthwise) {
        const int c = MrlUtil::randomIntInRange(BSP::minRoomWidth, w - BSP::minRoomWidth);
        partition(x0, y0, x0 + c, y1, rooms, corridors);
        second = rooms.size();
        partition(x0 + c + 1, y0, x1, y1, rooms, corridors);
    } else {
        const int c = MrlUtil::randomIntInRange(BSP::minRoomHeight, h - BSP::minRoomHeight);
        partition(x0, y0, x1, y0 + c, rooms, corridors);
        second = rooms.size();
        partition(x0, y0 + c + 1, x1, y1, rooms, corridors);
    }
    if (second > first && rooms.size() > second) corridors.push_back({rooms[first], rooms[second]});
}

} // namespace

MrlMapData BSP::getBSPMap(int width, int height, int wall, int floor, int door) {
    return generate(width, height, wall, floor, door).grid;
}

BSP::Layout BSP::generate(int width, int height, int wall, int floor, int door) {
    Layout out = layOut(width, height, wall, floor);
    drawDoors(out.grid, createDoors(out.grid, wall, floor), door);
    return out;
}

BSP::Layout BSP::layOut(int width, int height, int wall, int floor) {
    for (int attempt = 0; attempt < maxPartitions; ++attempt) {
        Layout out;
        out.rooms = createRoomsInArea(1, 1, width - 2, height - 2, out.corridors);
        out.splitCorridors = out.corridors.size();
        const int count = static_cast<int>(MrlUtil::roundHalfUp(out.rooms.size() / 2.0));
        if (!addRandomCorridors(out.rooms, count, out.corridors)) continue;

        out.grid.assign(static_cast<std::size_t>(height),
                        std::vector<int>(static_cast<std::size_t>(width), wall));
        for (const Room& room : out.rooms)
            drawRoom(out.grid, room, floor);
        for (const Corridor& corridor : out.corridors)
            drawCorridor(out.grid, corridor, wall, floor);
        return out;
    }
    throw std::runtime_error("BSP: no partition of a " + std::to_string(width) + " x " +
                             std::to_string(height) + " map in " + std::to_string(maxPartitions) +
                             " tries had two rooms that an extra corridor can join");
}

std::vector<Room> BSP::createRoomsInArea(int x0, int y0, int x1, int y1, std::vector<Corridor>& corridors) {
    std::vector<Room> rooms;
    // Neither list grows while it is filled: a leaf with the cell that parts
    // it from its neighbour covers at least (smallest room + 1)^2 cells of
    // the area grown by one, which bounds the rooms; the splits' corridors
    // are one fewer, the extra ones half as many.
    const std::size_t most = static_cast<std::size_t>(std::max(0, (x1 - x0 + 1) / (minRoomWidth + 1) + 1)) *
                             static_cast<std::size_t>(std::max(0, (y1 - y0 + 1) / (minRoomHeight + 1) + 1));
    rooms.reserve(most);
    corridors.reserve(corridors.size() + most + most / 2 + 1);
    partition(x0, y0, x1, y1, rooms, corridors);
    return rooms;
}

Room BSP::createRandomRoomInRect(int x0, int y0, int x1, int y1) {
    const int w = x1 - x0, h = y1 - y0;
    int width = MrlUtil::randomIntInRange(w / 3, w);
    int height = MrlUtil::randomIntInRange(h / 3, h);
    if (width < minRoomWidth) width = minRoomWidth;
    if (height < minRoomHeight) height = minRoomHeight;
    return {x0, y0, x0 + width, y0 + height};
}

void BSP::drawRoom(MrlMapData& grid, const Room& room, int floor) {
    // The part of the room inside the grid, row by row.
    const int top = std::max(room.y0, 0), bottom = std::min(room.y1, static_cast<int>(grid.size()));
    for (int y = top; y < bottom; ++y) {
        auto& row = grid[static_cast<std::size_t>(y)];
        const int left = std::max(room.x0, 0), right = std::min(room.x1, static_cast<int>(row.size()));
        if (left < right) std::fill(row.begin() + left, row.begin() + right, floor);
    }
}

std::vector<Corridor> BSP::getRandomCorridors(const std::vector<Room>& rooms, int count) {
    std::vector<Corridor> out;
    addRandomCorridors(rooms, count, out);
    return out;
}

bool BSP::addRandomCorridors(const std::vector<Room>& rooms, int count, std::vector<Corridor>& corridors) {
    if (count <= 0) return true;
    const int n = static_cast<int>(rooms.size());
    bool anyPair = false;
    for (int a = 0; a < n && !anyPair; ++a)
        for (int b = 0; b < n && !anyPair; ++b)
            anyPair = isValidCorridor(rooms[static_cast<std::size_t>(a)], rooms[static_cast<std::size_t>(b)]);
    if (!anyPair) return false;
    // The draws of getRandomElement: an index below the count of rooms.
    for (int made = 0; made < count;) {
        const Room& first = rooms[static_cast<std::size_t>(MrlUtil::randomInt(n))];
        for (int draw = 0; draw < n - 1; ++draw) {
            const Room& second = rooms[static_cast<std::size_t>(MrlUtil::randomInt(n))];
            if (isValidCorridor(first, second)) {
                corridors.push_back({first, second});
                ++made;
                break;
            }
        }
    }
    return true;
}

void BSP::drawCorridor(MrlMapData& grid, const Corridor& corridor, int wall, int floor) {
    const Point c0 = corridor.r0.getCenter(), c1 = corridor.r1.getCenter();
    const int dx = c1.x - c0.x, dy = c1.y - c0.y;
    auto row = [&](int y, int x0, int x1) { carveRow(grid, y, x0, x1, wall, floor); };
    auto column = [&](int x, int y0, int y1) { carveColumn(grid, x, y0, y1, wall, floor); };
    if (std::abs(dx) > std::abs(dy))
        run(c0.x, c1.x, c0.y, c1.y, dy != 0, row, column);
    else
        run(c0.y, c1.y, c0.x, c1.x, dx != 0, column, row);
}

std::vector<Point> BSP::createDoors(const MrlMapData& grid, int wall, int floor) {
    std::vector<Point> out;
    const int height = static_cast<int>(grid.size());
    // The narrowest row bounds the windows, so a ragged grid is never read past a row's end.
    int width = height > 0 ? static_cast<int>(grid[0].size()) : 0;
    for (const auto& row : grid)
        width = std::min(width, static_cast<int>(row.size()));
    const int rows = height - 3, columns = width - 3;
    if (rows <= 0 || columns <= 0) return out;

    // Each window as one key: its walls in bits 0-8 and its floors in bits
    // 9-17, bit 3 * row + column. A cell gives its two bits once; a run of
    // three cells, the cell and the two to its right, is those shifted
    // into place. A template matches a window when the key's bits under
    // its mask are its wants.
    std::vector<uint32_t> runs(static_cast<std::size_t>(rows + 2) * columns);
    std::vector<uint32_t> cells(static_cast<std::size_t>(width));
    for (int y = 0; y < rows + 2; ++y) {
        const auto& row = grid[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x)
            cells[static_cast<std::size_t>(x)] =
                static_cast<uint32_t>(row[static_cast<std::size_t>(x)] == wall) |
                static_cast<uint32_t>(row[static_cast<std::size_t>(x)] == floor) << 9;
        for (int x = 0; x < columns; ++x)
            runs[static_cast<std::size_t>(y) * columns + x] = cells[static_cast<std::size_t>(x)] |
                                                              cells[static_cast<std::size_t>(x) + 1] << 1 |
                                                              cells[static_cast<std::size_t>(x) + 2] << 2;
    }
    uint32_t wants[4] = {};
    for (int t = 0; t < 4; ++t)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const char want = doorTemplates[t][r][c];
                if (want == 'W') wants[t] |= 1u << (3 * r + c);
                if (want == 'F') wants[t] |= 1u << (9 + 3 * r + c);
            }
    // One pass over the windows, each match kept with its template in
    // window order, then handed out template by template.
    std::vector<std::pair<int, Point>> matches;
    matches.reserve(64);
    for (int top = 0; top < rows; ++top)
        for (int left = 0; left < columns; ++left) {
            const std::size_t at = static_cast<std::size_t>(top) * columns + left;
            const uint32_t key = runs[at] | runs[at + columns] << 3 | runs[at + 2 * columns] << 6;
            // A mouth is rare: the test that none matches is almost always
            // true, and is learnt.
            if (((key & wants[0]) ^ wants[0]) && ((key & wants[1]) ^ wants[1]) &&
                ((key & wants[2]) ^ wants[2]) && ((key & wants[3]) ^ wants[3]))
                continue;
            for (int t = 0; t < 4; ++t)
                if ((key & wants[t]) == wants[t]) matches.push_back({t, {left + 1, top + 1}});
        }
    out.reserve(matches.size());
    for (int t = 0; t < 4; ++t)
        for (const auto& [of, at] : matches)
            if (of == t) out.push_back(at);
    return out;
}

void BSP::drawDoors(MrlMapData& grid, const std::vector<Point>& candidates, int door) {
    for (const Point& p : candidates)
        if (inside(grid, p.x, p.y) && countAdjunct(grid, p.y, p.x, door) == 0) grid[p.y][p.x] = door;
}

int BSP::countAdjunct(const MrlMapData& grid, int row, int column, int value) {
    int n = 0;
    for (auto [dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}})
        if (inside(grid, column + dx, row + dy) && grid[row + dy][column + dx] == value) ++n;
    return n;
}

} // namespace dv
