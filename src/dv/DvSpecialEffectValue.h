#pragma once

#include "data/io/SaveGameIO.h"

#include <memory>
#include <string>
#include <variant>

namespace dv {

// A named condition on a creature, with an optional value: a text from the
// tables ("full", "2", an empty text) or a number (the speed a sleeper had).
class DvSpecialEffectValue {
public:
    using Value = std::variant<std::monostate, std::string, int>;

    static constexpr const char* HEAL = "heal";
    static constexpr const char* CHARGE = "charge";
    static constexpr const char* DAMAGE_MULTIPLIER = "damage multiplier";
    static constexpr const char* INVISIBLE = "invisible";
    static constexpr const char* REVEAL = "reveal";
    static constexpr const char* BLINK = "blink";
    static constexpr const char* CHARM = "charm";
    static constexpr const char* FEAR = "fear";
    static constexpr const char* SLEEP = "sleep";
    static constexpr const char* POLYMORPH = "polymorph";
    static constexpr const char* MAGIC_MIRROR = "magic_mirror";
    static constexpr const char* TELEPORT = "teleport";

    // Most a damage multiplier read back from a save may be.
    static constexpr int MAX_MULTIPLIER = 100;

    std::string name;
    Value value;

    explicit DvSpecialEffectValue(std::string effectName = {}, Value effectValue = {})
        : name(std::move(effectName)), value(std::move(effectValue)) {}

    bool hasValue() const { return !std::holds_alternative<std::monostate>(value); }
    const std::string* textValue() const { return std::get_if<std::string>(&value); }
    const int* intValue() const { return std::get_if<int>(&value); }

    // The effect is its own record: name, then a tag (-1 no value, 1 text,
    // 0 number), then the value.
    void save(data::io::SaveGameIO& io) const;
    // Reads and checks a record. Throws DvSaveError for a name the game does
    // not know, an unknown tag or a value out of its range.
    static DvSpecialEffectValue read(data::io::SaveGameIO& io);
    // Reads a record into this effect; a refused one leaves it as it was.
    void load(data::io::SaveGameIO& io) { *this = read(io); }

    static bool isKnownName(const std::string& name);
};

using DvSpecialEffectValuePtr = std::shared_ptr<DvSpecialEffectValue>;

} // namespace dv
