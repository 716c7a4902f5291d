#pragma once

#include <vector>

namespace mirel {

// A ring of timing samples.
class MrlMonitor {
public:
    int _size;
    std::vector<double> _data;
    // The slot the next sample overwrites.
    int _itr = 0;

    // A size of 0 or less gives one sample.
    explicit MrlMonitor(int size = 0, double initial = 0);
    void add(double value);
    // Each sample rounded down first; the mean as a real.
    double average() const;
};

} // namespace mirel
