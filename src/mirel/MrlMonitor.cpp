/*
 * Keeps the latest _size samples in a ring and averages them; slots not yet overwritten count with
 * their initial value.
 */
#include "mirel/MrlMonitor.h"

#include <cmath>

namespace mirel {

MrlMonitor::MrlMonitor(int size, double initial)
    : _size(size > 0 ? size : 1), _data(static_cast<size_t>(_size), initial) {}

void MrlMonitor::add(double value) {
    _data[static_cast<size_t>(_itr)] = value;
    if (++_itr >= _size) _itr = 0;
}

double MrlMonitor::average() const {
    double sum = 0;
    for (double v : _data)
        sum += std::floor(v);
    return sum / _size;
}

} // namespace mirel
