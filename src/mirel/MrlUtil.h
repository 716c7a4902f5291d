#pragma once

#include "mirel/MrlEnum.h"
#include "mirel/MrlPoint.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Bitmap;
}

namespace mirel {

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
    static double roundHalfUp(double v);

    static double random(bool useSeed = true);
    static double randomize(double seed);
    static double mutate(double seed, double step);
    static int randomInt(int n);
    static int randomIntInRange(int lo, int hi);
    // Callers pass non-empty arrays; an empty one gives nothing.
    template <class T> static std::optional<T> getRandomElement(const std::vector<T>& array) {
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

    static void resetStatics();
};

} // namespace mirel
