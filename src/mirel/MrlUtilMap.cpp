/*
 * Picks random map cells, walks straight lines over the grid, marks what is in view and copies or
 * edits tile numbers. The random pickers first prove that an acceptable cell exists and then draw
 * until they hit one. Lines are built by getLine in one shared buffer; travrseLine,
 * isInLineOfSight and, through travrseLine, markFieldOfView all read that buffer, so each use
 * overwrites the last. The default blocking test and action of the scan find their map through
 * currMap, which the scan sets for its own duration.
 */
#include "mirel/MrlTilemap.h"
#include "mirel/MrlUtil.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mirel {

std::vector<MrlPoint> MrlUtil::line;
MrlPoint MrlUtil::tmpDest;
MrlTilemap* MrlUtil::currMap = nullptr;
std::function<std::shared_ptr<MrlTilemap>()> MrlUtil::currentLevel;

// Once currentLevel is empty, getRandomWalkableTileWithDistance throws until a new source is
// installed.
void MrlUtil::resetMapStatics() {
    line.clear();
    tmpDest = MrlPoint();
    currMap = nullptr;
    currentLevel = nullptr;
}

namespace {

// The map's number at (x, y), or none where the map has no cell.
const int* cellOf(const MrlMapData& map, int x, int y) {
    // Negative values are refused before the casts, which would turn them into huge indexes. Each
    // row is checked against its own length, so ragged maps are allowed. The pointer leads into
    // the map and lasts until that row is resized.
    if (x < 0 || y < 0 || static_cast<size_t>(y) >= map.size()) return nullptr;
    const auto& row = map[static_cast<size_t>(y)];
    if (static_cast<size_t>(x) >= row.size()) return nullptr;
    return &row[static_cast<size_t>(x)];
}

bool allowedAt(const MrlMapData& map, const std::vector<int>& allowed, int x, int y) {
    const int* n = cellOf(map, x, y);
    return n && MrlUtil::contains(allowed, *n);
}

// Guards the drawing loops, which have no other way to give up. A width or height of 0 or less has
// no cells, so the callers throw before they draw from an empty range.
template <class Accept> bool anyCell(int w, int h, Accept accept) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (accept(x, y)) return true;
    return false;
}

// Draws until accept(x, y, d) holds, with d starting at minDistance and going
// down by one before every try after the 50th.
template <class Accept> MrlPoint drawWithRelaxation(int w, int h, int minDistance, Accept accept) {
    long long tries = 0;
    long long d = minDistance;
    for (;;) {
        ++tries;
        // With a minimum of 10, tries 1 to 50 ask for 10, try 51 for 9 and try 60 for 0, after
        // which distance no longer refuses a cell.
        if (tries > 50) --d;
        // The column is drawn before the row; swapping them would change the cells that a given
        // seed leads to.
        const int x = MrlUtil::randomInt(w);
        const int y = MrlUtil::randomInt(h);
        if (accept(x, y, static_cast<double>(d))) return MrlPoint(x, y);
    }
}

} // namespace

MrlPoint MrlUtil::getRandomTile(int w, int h, const MrlMapData& map, const std::vector<int>& allowed) {
    if (!anyCell(w, h, [&](int x, int y) { return allowedAt(map, allowed, x, y); }))
        throw std::runtime_error("getRandomTile: no cell of an allowed number in the map");
    for (;;) {
        const int x = randomInt(w);
        const int y = randomInt(h);
        if (allowedAt(map, allowed, x, y)) return MrlPoint(x, y);
    }
}

MrlPoint MrlUtil::getRandomTileWithDistance(int w, int h, const MrlMapData& map,
                                            const std::vector<int>& allowed, const MrlPoint& origin,
                                            int minDistance) {
    // Relaxation ends once any allowed cell exists.
    if (!anyCell(w, h, [&](int x, int y) { return allowedAt(map, allowed, x, y); }))
        throw std::runtime_error("getRandomTileWithDistance: no cell of an allowed number in the map");
    return drawWithRelaxation(w, h, minDistance, [&](int x, int y, double d) {
        return allowedAt(map, allowed, x, y) && distance(origin, MrlPoint(x, y)) >= d;
    });
}

MrlPoint MrlUtil::getRandomWalkableTileWithDistance(int w, int h, const MrlMapData& /*map*/,
                                                    const MrlPoint& origin, int minDistance) {
    // Walkability is asked of this level, and the shared pointer keeps it alive until the search
    // is over.
    std::shared_ptr<MrlTilemap> level = currentLevel ? currentLevel() : nullptr;
    if (!level) throw std::runtime_error("getRandomWalkableTileWithDistance: no current level");
    if (!anyCell(w, h, [&](int x, int y) { return !level->isBlockingMovement(x, y); }))
        throw std::runtime_error("getRandomWalkableTileWithDistance: no walkable cell in the level");
    return drawWithRelaxation(w, h, minDistance, [&](int x, int y, double d) {
        return !level->isBlockingMovement(x, y) && distance(origin, MrlPoint(x, y)) >= d;
    });
}

// Steps one whole unit along the longer axis and a fraction along the other: (0, 0) to (4, 2)
// gives y values of 0, 0.5, 1, 1.5 and 2. A point is stored before it is tested, so a blocked line
// ends with the blocking point itself.
const std::vector<MrlPoint>& MrlUtil::getLine(const MrlPoint& from, const MrlPoint& to,
                                              const BlockingTest& blocking) {
    line.clear();
    // An endless coordinate would step for ever.
    if (std::isinf(from.x) || std::isinf(from.y) || std::isinf(to.x) || std::isinf(to.y)) return line;
    // Infinite when only the rows are equal, NaN when the points are equal:
    // both take the column-stepping branch.
    double slope = (to.x - from.x) / (to.y - from.y);
    double x = from.x, y = from.y;
    // Each point is handed on as a copy: the test must not see the buffer move.
    auto put = [&]() {
        const MrlPoint p(x, y);
        line.push_back(p);
        return blocking && blocking(p);
    };
    // Here slope is columns per row. Going up, it is subtracted because the row step is -1: from
    // (0, 4) to (2, 0) it is -0.5, so x still grows by 0.5 a step.
    if (std::fabs(slope) < 1) {
        if (to.y > from.y) {
            for (; y < to.y + 1; y += 1) {
                if (put()) break;
                x += slope;
            }
        } else {
            for (; y > to.y - 1; y -= 1) {
                if (put()) break;
                x -= slope;
            }
        }
    } else {
        // Turned into rows per column; an infinite slope becomes 0 and keeps the row fixed. For
        // equal points it stays NaN, and the last loop stores the start once and ends before the
        // NaN is used.
        slope = 1 / slope;
        if (to.x > from.x) {
            for (; x < to.x + 1; x += 1) {
                if (put()) break;
                y += slope;
            }
        } else {
            for (; x > to.x - 1; x -= 1) {
                if (put()) break;
                y -= slope;
            }
        }
    }
    return line;
}

void MrlUtil::travrseLine(const MrlPoint& from, const MrlPoint& to, const BlockingTest& blocking,
                          const PointAction& action, double range) {
    // The whole line is built before any action runs, so what an action changes cannot shorten
    // this line. The blocking point is passed on as well, which is how walls come into view.
    getLine(from, to, blocking);
    if (line.empty() || !action) return;
    const MrlPoint start = line.front();
    // Indexed and re-measured on every step, so an action that breaks the
    // rule and builds a line cannot read past the buffer.
    for (size_t i = 0; i < line.size(); ++i) {
        const MrlPoint p = line[i];
        if (range < 0 || distance(start, p) <= range) action(p);
    }
}

// Casts a ray to every cell on the edge of a square around the centre, cut to the map. For a
// centre of (5, 5) and a radius of 3 on a large map the square runs from 2 to 8; its corners lie
// about 4.24 away and are reached when circular is false. Rays overlap near the centre and corners
// are cast twice, so an action must bear being called repeatedly for one cell.
void MrlUtil::markFieldOfView(const MrlPoint& centre, double radius, MrlTilemap& map, bool circular,
                              const PointAction& action) {
    const int top = static_cast<int>(std::max(0.0, centre.y - radius));
    const int bottom = static_cast<int>(std::min(map.heightInTiles - 1.0, centre.y + radius));
    const int left = static_cast<int>(std::max(0.0, centre.x - radius));
    const int right = static_cast<int>(std::min(map.widthInTiles - 1.0, centre.x + radius));
    // Clears currMap on every way out, including an exception from an action, so no pointer to the
    // map outlives the scan.
    struct Scan {
        explicit Scan(MrlTilemap& m) { currMap = &m; }
        ~Scan() { currMap = nullptr; }
    } scan(map);
    const PointAction& act = action ? action : PointAction(setTileToInSight);
    const double range = circular ? radius : -1;
    const BlockingTest blocking(checkIsBlocking);
    auto ray = [&](int x, int y) {
        tmpDest.x = x;
        tmpDest.y = y;
        travrseLine(centre, tmpDest, blocking, act, range);
    };
    for (int column = left; column <= right; ++column) {
        ray(column, top);
        ray(column, bottom);
    }
    for (int row = top; row <= bottom; ++row) {
        ray(left, row);
        ray(right, row);
    }
}

bool MrlUtil::checkIsBlocking(const MrlPoint& p) {
    if (!currMap) return true;
    // Cells off the map block, which ends a ray at the border. The test is written as a negation
    // so that NaN coordinates fail it too.
    if (!(p.x >= 0 && p.y >= 0 && p.x < currMap->widthInTiles && p.y < currMap->heightInTiles)) return true;
    return currMap->isBlockingView(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

void MrlUtil::setTileToInSight(const MrlPoint& p) {
    if (!currMap) return;
    if (auto tile = currMap->getTile(p.x, p.y)) tile->visibility = Visibility::IN_SIGHT;
}

bool MrlUtil::isInLineOfSight(const MrlPoint& a, const MrlPoint& b, const BlockingTest& blocking,
                              double range) {
    if (range > -1 && distance(a, b) > range) return false;
    const auto& points = getLine(a, b, blocking);
    // A line stopped early ends short of b. If b itself blocks, it is still the last point stored,
    // so a wall can be seen though nothing behind it can.
    return !points.empty() && points.back().intEquals(b);
}

MrlMapData MrlUtil::cloneMap(const MrlMapData& map) {
    MrlMapData out;
    if (map.empty()) return out;
    // The first row sets the width for all: rows of 3, 2 and 4 cells come out as 3 each, the
    // second padded with a 0 and the third cut.
    const size_t w = map[0].size();
    out.reserve(map.size());
    for (const auto& row : map) {
        std::vector<int> copy(w, 0);
        std::copy_n(row.begin(), std::min(w, row.size()), copy.begin());
        out.push_back(std::move(copy));
    }
    return out;
}

// Cells of the destination beyond the source's size keep their numbers. Rows are checked as they
// are reached, so when one is too short, those before it have already been copied.
void MrlUtil::copyMap(const MrlMapData& source, MrlMapData& destination) {
    if (source.empty()) return;
    const size_t w = source[0].size();
    if (destination.size() < source.size())
        throw std::invalid_argument("copyMap: destination has fewer rows");
    for (size_t r = 0; r < source.size(); ++r) {
        if (destination[r].size() < w || source[r].size() < w)
            throw std::invalid_argument("copyMap: a row is shorter than the source's first");
        std::copy_n(source[r].begin(), w, destination[r].begin());
    }
}

// For a width of 5 this covers columns 1 to 3; an area less than 3 wide or high counts 0. Cells
// the map does not have are passed over.
int MrlUtil::countTiles(int w, int h, const MrlMapData& map, const std::vector<int>& allowed) {
    int n = 0;
    for (int y = 1; y <= h - 2; ++y)
        for (int x = 1; x <= w - 2; ++x)
            if (allowedAt(map, allowed, x, y)) ++n;
    return n;
}

void MrlUtil::repalceAllTiles(int w, int h, MrlMapData& map, int oldNumber, int newNumber) {
    // Casting away const is allowed here because the map itself was passed in as changeable;
    // cellOf merely looks up the cell.
    for (int y = 1; y <= h - 2; ++y)
        for (int x = 1; x <= w - 2; ++x)
            if (int* n = const_cast<int*>(cellOf(map, x, y)); n && *n == oldNumber) *n = newNumber;
}

} // namespace mirel
