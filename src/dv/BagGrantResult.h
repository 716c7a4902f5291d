#pragma once

#include "mirel/MrlEnum.h"

#include <array>
#include <string>
#include <vector>

namespace dv {

// The outcome of giving a found item to the hero's bag.
class BagGrantResult : public mirel::MrlEnum {
public:
    // Stacked, equipped or stashed.
    static const BagGrantResult SUCCEEDED;
    // Sold at once for its value; not kept.
    static const BagGrantResult SOLD;
    // Nothing changed: no room.
    static const BagGrantResult NO_SPACE;

    std::string enumTypeName() const override { return "dv.BagGrantResult"; }
    const std::string& enumName() const override;
    int enumIndex() const override { return _index; }
    const std::vector<mirel::MrlEnumParam>& enumParams() const override;

    bool operator==(const BagGrantResult& o) const { return _index == o._index; }

private:
    explicit constexpr BagGrantResult(int index) : _index(index) {}
    int _index;
};

} // namespace dv
