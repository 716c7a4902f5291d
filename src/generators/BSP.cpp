#include "generators/BSP.h"

#include <algorithm>
#include <cmath>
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

bool anyValidPair(const std::vector<Room>& rooms) {
    for (const Room& a : rooms)
        for (const Room& b : rooms)
            if (BSP::isValidCorridor(a, b)) return true;
    return false;
}

bool inside(const MrlMapData& grid, int x, int y) {
    return y >= 0 && y < static_cast<int>(grid.size()) && x >= 0 && x < static_cast<int>(grid[y].size());
}

void carve(MrlMapData& grid, int x, int y, int wall, int floor) {
    if (inside(grid, x, y) && grid[y][x] == wall) grid[y][x] = floor;
}

int sign(int v) {
    return (v > 0) - (v < 0);
}

// One corridor run along a main axis (a) with a cross axis (b): walks a from
// a0 up to a1 - 1 on line b0, turning to line b1 halfway when they differ.
// cell(a, b) gives the grid position of a point of the run.
template <class Cell> void run(int a0, int a1, int b0, int b1, int turnFrom, Cell cell) {
    const int da = a1 - a0;
    int b = b0 - 1;
    bool turned = false;
    for (int a = a0, i = 0; a <= a1 - 1; ++a, ++i) {
        cell(a, b);
        if (turnFrom != 0 && !turned && i >= da / 2.0 - 1) {
            turned = true;
            while (b != b1) {
                b += sign(b1 - b);
                cell(a, b);
            }
        }
    }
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
        std::vector<Corridor> extra = getRandomCorridors(out.rooms, count);
        if (static_cast<int>(extra.size()) < count) continue;
        out.corridors.insert(out.corridors.end(), extra.begin(), extra.end());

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
    const int w = x1 - x0, h = y1 - y0;
    if (w <= maxRoomWidth && h <= maxRoomHeight) {
        if (w >= minRoomWidth && h >= minRoomHeight) return {createRandomRoomInRect(x0, y0, x1, y1)};
        return {};
    }
    bool lengthwise;
    if (w < maxRoomWidth)
        lengthwise = false;
    else if (h < maxRoomHeight)
        lengthwise = true;
    else
        lengthwise = MrlUtil::random() < 0.5;

    std::vector<Room> first, second;
    if (lengthwise) {
        const int c = MrlUtil::randomIntInRange(minRoomWidth, w - minRoomWidth);
        first = createRoomsInArea(x0, y0, x0 + c, y1, corridors);
        second = createRoomsInArea(x0 + c + 1, y0, x1, y1, corridors);
    } else {
        const int c = MrlUtil::randomIntInRange(minRoomHeight, h - minRoomHeight);
        first = createRoomsInArea(x0, y0, x1, y0 + c, corridors);
        second = createRoomsInArea(x0, y0 + c + 1, x1, y1, corridors);
    }
    if (!first.empty() && !second.empty()) corridors.push_back({first.front(), second.front()});
    first.insert(first.end(), second.begin(), second.end());
    return first;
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
    for (int y = room.y0; y < room.y1; ++y)
        for (int x = room.x0; x < room.x1; ++x)
            if (inside(grid, x, y)) grid[y][x] = floor;
}

std::vector<Corridor> BSP::getRandomCorridors(const std::vector<Room>& rooms, int count) {
    std::vector<Corridor> out;
    if (count <= 0 || !anyValidPair(rooms)) return out;
    const int n = static_cast<int>(rooms.size());
    while (static_cast<int>(out.size()) < count) {
        const Room first = *MrlUtil::getRandomElement(rooms);
        for (int draw = 0; draw < n - 1; ++draw) {
            const Room second = *MrlUtil::getRandomElement(rooms);
            if (isValidCorridor(first, second)) {
                out.push_back({first, second});
                break;
            }
        }
    }
    return out;
}

bool BSP::isValidCorridor(const Room& r0, const Room& r1) {
    const Point c0 = r0.getCenter(), c1 = r1.getCenter();
    return !(r0 == r1) && c0.x <= c1.x && c0.y <= c1.y;
}

void BSP::drawCorridor(MrlMapData& grid, const Corridor& corridor, int wall, int floor) {
    const Point c0 = corridor.r0.getCenter(), c1 = corridor.r1.getCenter();
    const int dx = c1.x - c0.x, dy = c1.y - c0.y;
    if (std::abs(dx) > std::abs(dy))
        run(c0.x, c1.x, c0.y, c1.y, dy, [&](int x, int y) { carve(grid, x, y, wall, floor); });
    else
        run(c0.y, c1.y, c0.x, c1.x, dx, [&](int y, int x) { carve(grid, x, y, wall, floor); });
}

std::vector<Point> BSP::createDoors(const MrlMapData& grid, int wall, int floor) {
    std::vector<Point> out;
    const int height = static_cast<int>(grid.size());
    // The narrowest row bounds the windows, so a ragged grid is never read past a row's end.
    int width = height > 0 ? static_cast<int>(grid[0].size()) : 0;
    for (const auto& row : grid)
        width = std::min(width, static_cast<int>(row.size()));
    for (const auto& pattern : doorTemplates)
        for (int top = 0; top + 3 < height; ++top)
            for (int left = 0; left + 3 < width; ++left) {
                // Every template wants floor in the middle: the cheap test first.
                if (grid[top + 1][left + 1] != floor) continue;
                bool match = true;
                for (int r = 0; r < 3 && match; ++r)
                    for (int c = 0; c < 3 && match; ++c) {
                        const char want = pattern[r][c];
                        const int cell = grid[top + r][left + c];
                        if ((want == 'W' && cell != wall) || (want == 'F' && cell != floor)) match = false;
                    }
                if (match) out.push_back({left + 1, top + 1});
            }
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
