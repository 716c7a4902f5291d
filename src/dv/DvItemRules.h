#pragma once

namespace dv {

// Hands the creature and world rules what they need of the hero, the bag,
// the chests and the spell pool, through their hooks. Run once at start-up
// (and by test fixtures after they empty the hooks).
class DvItemRules {
public:
    static void install();
};

} // namespace dv
