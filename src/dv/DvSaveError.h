#pragma once

#include <stdexcept>
#include <string>

namespace dv {

// A record read back from a save holds a value the game cannot use. The
// loader refuses the whole save; nothing of the record has been applied.
class DvSaveError : public std::runtime_error {
public:
    explicit DvSaveError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace dv
