#pragma once

#include "mirel/MrlEnum.h"
#include "mirel/MrlPoint.h"
#include "mirel/MrlRect.h"
#include "platform/ColorTransform.h"
#include "platform/Random.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Bitmap;
}

namespace mirel {

class MrlObject;
class MrlQuadTree;
class MrlTilemap;

// Tile numbers indexed [row][column].
using MrlMapData = std::vector<std::vector<int>>;

class MrlUtil {
public:
    static double roundingError;
    // NaN while unseeded; nothing in the game sets it.
    static double _seed;

    // Negative values that are not whole go one step below the mathematical floor.
    static int floor(double v);
    static int ceil(double v);
    // Nearest integer, halves upward.
    static double roundHalfUp(double v) { return std::floor(v + 0.5); }

    // Inline, as the path search draws one per step.
    static double random(bool useSeed = true) {
        if (useSeed && !std::isnan(_seed)) return seededRandom();
        return platform::Random::next();
    }
    // Passes over n draws of random() as if they were made and not used.
    static void discardRandom(uint64_t n);
    static double randomize(double seed);
    static double mutate(double seed, double step);
    // Inline too: a floor's layout draws some hundred of them.
    static int randomInt(int n) { return static_cast<int>(std::floor(random() * n)); }
    static int randomIntInRange(int lo, int hi) {
        return static_cast<int>(roundHalfUp(random() * (hi - lo))) + lo;
    }
    // None for an empty array; the result must be looked at.
    template <class T> [[nodiscard]] static std::optional<T> getRandomElement(const std::vector<T>& array) {
        if (array.empty()) return std::nullopt;
        return array[static_cast<size_t>(randomInt(static_cast<int>(array.size())))];
    }

    static double distance(const MrlPoint& a, const MrlPoint& b);
    static double angleBetween(const MrlPoint& a, const MrlPoint& b);
    // Angle in degrees; positive turns clockwise on a y-down screen.
    static MrlPoint& rotatePoint(double x, double y, double pivotX, double pivotY, double angle,
                                 MrlPoint& out);
    static MrlPoint rotatePoint(double x, double y, double pivotX, double pivotY, double angle);
    // A maximum of exactly 10000 means no maximum.
    static double computeVelocity(double velocity, double acceleration = 0, double drag = 0,
                                  double max = 10000);

    static std::array<int, 3> colorRGB(int color);
    static int colorInt(double red, double green, double blue);
    static int averageColour(const platform::Bitmap& bitmap, bool opaqueOnly = true);
    // The draw transform of a tint (0xRRGGBB scales each channel) at an
    // opacity; none for white at full opacity, which draws unchanged.
    static std::optional<platform::ColorTransform> tintTransform(uint32_t rgb, double alpha);

    template <class Range, class V> static bool contains(const Range& items, const V& value) {
        for (const auto& item : items)
            if (item == value) return true;
        return false;
    }
    template <class Table> static int sumHashInt(const Table& table) {
        int sum = 0;
        for (const auto& [key, value] : table)
            sum += static_cast<int>(value);
        return sum;
    }

    // Throws std::runtime_error("cant parse null enum") for a missing value.
    static std::string enumToString(const MrlEnum* value, bool withTypeName = true);
    static std::vector<std::string> enumToStringArray(const std::vector<const MrlEnum*>* values,
                                                      bool withTypeName = true);
    static std::string capitalizeFirstCharacter(const std::string& text);

    // Shortest decimal form: 3 not 3.0, 0.1, -1.
    static std::string numberToString(double v);

    // Map cells, lines and the field-of-view scan (MrlUtilMap.cpp). The line
    // helpers and the scan share `line`, `tmpDest` and `currMap`: a blocking
    // test or an action must not build another line or start another scan.
    using BlockingTest = std::function<bool(const MrlPoint&)>;
    using PointAction = std::function<void(const MrlPoint&)>;
    static std::vector<MrlPoint> line;
    static MrlPoint tmpDest;
    // Set only while markFieldOfView runs.
    static MrlTilemap* currMap;
    // The running game's current level, asked by the walkable-cell picker;
    // the game installs it.
    static std::function<std::shared_ptr<MrlTilemap>()> currentLevel;

    // Each throws std::runtime_error when the w x h area holds no acceptable
    // cell, rather than drawing for ever. The distance variants lower the
    // distance by one per try after 50 tries.
    static MrlPoint getRandomTile(int w, int h, const MrlMapData& map, const std::vector<int>& allowed);
    static MrlPoint getRandomTileWithDistance(int w, int h, const MrlMapData& map,
                                              const std::vector<int>& allowed, const MrlPoint& origin,
                                              int minDistance = 0);
    static MrlPoint getRandomWalkableTileWithDistance(int w, int h, const MrlMapData& map,
                                                      const MrlPoint& origin, int minDistance = 0);

    // The shared buffer, valid until the next call; a null test never blocks.
    static const std::vector<MrlPoint>& getLine(const MrlPoint& from, const MrlPoint& to,
                                                const BlockingTest& blocking);
    // A negative range is no limit.
    static void travrseLine(const MrlPoint& from, const MrlPoint& to, const BlockingTest& blocking,
                            const PointAction& action, double range = -1);
    // Without an action the cells in view become IN_SIGHT.
    static void markFieldOfView(const MrlPoint& centre, double radius, MrlTilemap& map, bool circular = true,
                                const PointAction& action = nullptr);
    static bool checkIsBlocking(const MrlPoint& point);
    static void setTileToInSight(const MrlPoint& point);
    static bool isInLineOfSight(const MrlPoint& a, const MrlPoint& b, const BlockingTest& blocking,
                                double range = -1);

    static MrlMapData cloneMap(const MrlMapData& map);
    // Throws std::invalid_argument when the destination is smaller than the source.
    static void copyMap(const MrlMapData& source, MrlMapData& destination);
    // Inner cells only: the outer ring of the w x h area is left out.
    static int countTiles(int w, int h, const MrlMapData& map, const std::vector<int>& allowed);
    static void repalceAllTiles(int w, int h, MrlMapData& map, int oldNumber, int newNumber);

    // Overlap tests (MrlUtilQuadTree.cpp). None until setWorldBounds.
    static std::optional<MrlRect> quadTreeBounds;
    static int quadTreeDivisions;
    // The tree of the last overlap.
    static std::shared_ptr<MrlQuadTree> quadTree;
    using OverlapCallback =
        std::function<bool(const std::shared_ptr<MrlObject>&, const std::shared_ptr<MrlObject>&)>;
    // Sizes and divisions change only when above 0.
    static void setWorldBounds(double x = 0, double y = 0, double width = 0, double height = 0,
                               int divisions = 3);
    // False before setWorldBounds. Without a callback both objects of every
    // overlapping pair are killed. One test at a time: a callback must not start another.
    static bool overlap(const std::shared_ptr<MrlObject>& a, const std::shared_ptr<MrlObject>& b,
                        const OverlapCallback& callback = nullptr);

    static void resetStatics();

private:
    // The draw of the engine's own seeded generator.
    static double seededRandom();
    static void resetMapStatics();
    static void resetQuadTreeStatics();
};

} // namespace mirel
