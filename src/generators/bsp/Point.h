#pragma once

namespace dv {

// A cell of a generated grid: column x, row y.
struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

} // namespace dv
