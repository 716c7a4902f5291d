#pragma once

#include "mirel/MrlEnum.h"

#include <array>
#include <string>
#include <vector>

namespace mirel {

// The sight state of a tile. Values compare by index; the text form is the name.
class Visibility : public MrlEnum {
public:
    static const Visibility UNSEEN;
    static const Visibility SEEN;
    static const Visibility IN_SIGHT;
    static const Visibility SENSED;
    static const std::array<const Visibility*, 4>& values();

    std::string enumTypeName() const override { return "mirel.Visibility"; }
    const std::string& enumName() const override;
    int enumIndex() const override { return _index; }
    const std::vector<MrlEnumParam>& enumParams() const override;

    bool operator==(const Visibility& o) const { return _index == o._index; }

private:
    explicit constexpr Visibility(int index) : _index(index) {}
    int _index;
};

} // namespace mirel
