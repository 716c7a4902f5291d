#pragma once

#include "platform/LocalStoreRecord.h"
#include "platform/LocalStoreSlot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace mirel {

// One named slot of the local store. While no slot is bound, every operation
// but bind refuses with its warning in the engine log.
class MrlSave {
public:
    // Empty while unbound.
    std::string name;

    MrlSave() = default;

    // The bound slot's record, or null while unbound. Changes stay in memory
    // until the slot is flushed.
    platform::LocalStoreRecord* data() { return _slot ? &_slot->data() : nullptr; }

    // Forgets any bound slot first; a slot never written opens empty.
    bool bind(const std::string& slotName);

    // The value under the key when it holds a T: bool, double, int64_t,
    // std::string or LocalStoreRecord. None when absent, of another kind, or
    // while unbound.
    template <class T> std::optional<T> read(const std::string& key);

    // Sets the key, then flushes. T as for read (texts also as const char*).
    template <class T> bool write(const std::string& key, const T& value, int minimumSize = 0);

    // minimumSize is the store space in bytes to ask for; the local store
    // grants what a flush needs, so it changes nothing here.
    bool forceSave(int minimumSize = 0);
    // Forgets every key, then flushes.
    bool erase(int minimumSize = 0);

private:
    bool bound(const char* operation);
    std::shared_ptr<platform::LocalStoreSlot> _slot;
};

template <class T> std::optional<T> MrlSave::read(const std::string& key) {
    if (!bound("read")) return std::nullopt;
    const auto& d = _slot->data();
    if constexpr (std::is_same_v<T, bool>)
        return d.getBool(key);
    else if constexpr (std::is_same_v<T, double>)
        return d.getNumber(key);
    else if constexpr (std::is_same_v<T, int64_t>)
        return d.getInt(key);
    else if constexpr (std::is_same_v<T, std::string>)
        return d.getText(key);
    else if constexpr (std::is_same_v<T, platform::LocalStoreRecord>)
        return d.getRecord(key);
    else
        static_assert(!sizeof(T), "MrlSave reads bool, double, int64_t, std::string or LocalStoreRecord");
}

template <class T> bool MrlSave::write(const std::string& key, const T& value, int minimumSize) {
    if (!bound("write")) return false;
    auto& d = _slot->data();
    if constexpr (std::is_same_v<T, bool>)
        d.setBool(key, value);
    else if constexpr (std::is_floating_point_v<T>)
        d.setNumber(key, value);
    else if constexpr (std::is_integral_v<T>)
        d.setInt(key, value);
    else if constexpr (std::is_convertible_v<const T&, std::string>)
        d.setText(key, value);
    else if constexpr (std::is_same_v<T, platform::LocalStoreRecord>)
        d.setRecord(key, value);
    else
        static_assert(!sizeof(T), "MrlSave writes booleans, numbers, texts or records");
    return forceSave(minimumSize);
}

} // namespace mirel
