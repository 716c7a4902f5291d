#pragma once

#include <string>

namespace dv {

// The frame number of a name in a sheet class: through its one instance once
// start-up has made it, else through the name table alone.
template <class Sheet> int sheetFrame(const std::string& frameName) {
    if (Sheet::instance) return Sheet::instance->getSpriteIndex(frameName);
    static const Sheet names;
    return names.getSpriteIndex(frameName);
}

} // namespace dv
