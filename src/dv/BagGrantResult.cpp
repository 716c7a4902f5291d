/*
 * Defines the three shared outcome values and finds each one's name by its index.
 */
#include "dv/BagGrantResult.h"

namespace dv {

const BagGrantResult BagGrantResult::SUCCEEDED{0};
const BagGrantResult BagGrantResult::SOLD{1};
const BagGrantResult BagGrantResult::NO_SPACE{2};

const std::string& BagGrantResult::enumName() const {
    static const std::array<std::string, 3> names{"SUCCEEDED", "SOLD", "NO_SPACE"};
    // The names stand in index order: SOLD holds 1, so it reads the second entry.
    return names[static_cast<size_t>(_index)];
}

const std::vector<mirel::MrlEnumParam>& BagGrantResult::enumParams() const {
    static const std::vector<mirel::MrlEnumParam> none;
    return none;
}

} // namespace dv
