/*
 * Defines the four shared sight values and the tables that list and name them.
 */
#include "mirel/Visibility.h"

namespace mirel {

const Visibility Visibility::UNSEEN{0};
const Visibility Visibility::SEEN{1};
const Visibility Visibility::IN_SIGHT{2};
const Visibility Visibility::SENSED{3};

const std::array<const Visibility*, 4>& Visibility::values() {
    static const std::array<const Visibility*, 4> all{&UNSEEN, &SEEN, &IN_SIGHT, &SENSED};
    return all;
}

const std::string& Visibility::enumName() const {
    static const std::array<std::string, 4> names{"UNSEEN", "SEEN", "IN_SIGHT", "SENSED"};
    // The index picks the name, so the table must follow the numbers given to the constants: index
    // 2 gives IN_SIGHT.
    return names[static_cast<size_t>(_index)];
}

const std::vector<MrlEnumParam>& Visibility::enumParams() const {
    static const std::vector<MrlEnumParam> none;
    return none;
}

} // namespace mirel
