#pragma once

namespace analytics {

// What a level's reporter needs of its level; the game's level implements it.
class ReportedLevel {
public:
    virtual ~ReportedLevel() = default;
    // The floor index: 0 for the first floor.
    virtual int reportedIndex() const = 0;
};

} // namespace analytics
