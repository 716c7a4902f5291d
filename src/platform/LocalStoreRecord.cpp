/*
 * Keeps a record as one JSON object and guards the way in and out of it. Setters overwrite
 * whatever a key held, of whatever kind, while the typed getters go through find and check the
 * stored kind before converting, so a mismatch gives nullopt instead of a json exception. fromJson
 * admits only an object and clear puts an empty one back, which the keyed setters rely on.
 */
#include "platform/LocalStoreRecord.h"

#include <cmath>
#include <limits>

namespace platform {

using nlohmann::json;

namespace {

// Integers and floats both count, so 3 and 3.0 give 3, while 3.5, a text or a boolean gives
// nullopt.
std::optional<int64_t> wholeNumber(const json& v) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            // Tested before the cast: 9223372036854775808 fits uint64_t but would turn negative as
            // int64_t.
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
            return static_cast<int64_t>(u);
        }
        return v.get<int64_t>();
    }
    if (v.is_number_float()) {
        // The range test must come before the cast, as converting a double that does not fit is
        // undefined behaviour. -2^63 itself passes.
        double d = v.get<double>();
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 ||
            d >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

} // namespace

// The pointer leads into _value, so it must not be kept past a change to the record.
const json* LocalStoreRecord::find(const std::string& key) const {
    auto it = _value.find(key);
    return it == _value.end() ? nullptr : &*it;
}

bool LocalStoreRecord::has(const std::string& key) const {
    return find(key) != nullptr;
}
void LocalStoreRecord::remove(const std::string& key) {
    _value.erase(key);
}
void LocalStoreRecord::clear() {
    _value = json::object();
}
bool LocalStoreRecord::empty() const {
    return _value.empty();
}

std::vector<std::string> LocalStoreRecord::keys() const {
    std::vector<std::string> out;
    // The json object is a sorted map, so keys come out ascending, not in the order they were set.
    for (auto it = _value.begin(); it != _value.end(); ++it)
        out.push_back(it.key());
    return out;
}

void LocalStoreRecord::setBool(const std::string& key, bool value) {
    _value[key] = value;
}

void LocalStoreRecord::setNumber(const std::string& key, double value) {
    // A non-finite value also drops what the key held: 5 followed by NaN leaves no key, not 5.
    if (std::isfinite(value))
        _value[key] = value;
    else
        _value.erase(key);
}

void LocalStoreRecord::setInt(const std::string& key, int64_t value) {
    _value[key] = value;
}
void LocalStoreRecord::setText(const std::string& key, const std::string& value) {
    _value[key] = value;
}
void LocalStoreRecord::setRecord(const std::string& key, const LocalStoreRecord& value) {
    _value[key] = value._value;
}
void LocalStoreRecord::setInts(const std::string& key, const std::vector<int32_t>& values) {
    _value[key] = values;
}
void LocalStoreRecord::setTexts(const std::string& key, const std::vector<std::string>& values) {
    _value[key] = values;
}

std::optional<bool> LocalStoreRecord::getBool(const std::string& key) const {
    const json* v = find(key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<double> LocalStoreRecord::getNumber(const std::string& key) const {
    const json* v = find(key);
    // Integers pass too, but beyond 2^53 they may round: 9007199254740993 reads as
    // 9007199254740992.
    if (!v || !v->is_number()) return std::nullopt;
    return v->get<double>();
}

std::optional<int64_t> LocalStoreRecord::getInt(const std::string& key) const {
    const json* v = find(key);
    if (!v) return std::nullopt;
    return wholeNumber(*v);
}

std::optional<std::string> LocalStoreRecord::getText(const std::string& key) const {
    const json* v = find(key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::optional<LocalStoreRecord> LocalStoreRecord::getRecord(const std::string& key) const {
    const json* v = find(key);
    if (!v || !v->is_object()) return std::nullopt;
    LocalStoreRecord r;
    // A deep copy: changes to the result do not reach this record until setRecord puts it back.
    r._value = *v;
    return r;
}

std::optional<std::vector<int32_t>> LocalStoreRecord::getInts(const std::string& key) const {
    const json* v = find(key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<int32_t> out;
    out.reserve(v->size());
    for (const json& e : *v) {
        auto n = wholeNumber(e);
        // Compared as 64-bit before narrowing; a single 2147483648 refuses the whole list rather
        // than wrapping or being skipped.
        if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        out.push_back(static_cast<int32_t>(*n));
    }
    return out;
}

std::optional<std::vector<std::string>> LocalStoreRecord::getTexts(const std::string& key) const {
    const json* v = find(key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(v->size());
    for (const json& e : *v) {
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::string LocalStoreRecord::toJson() const {
    // With the default handler, dump would throw on invalid UTF-8.
    return _value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<LocalStoreRecord> LocalStoreRecord::fromJson(std::string_view text) {
    // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value.
    json parsed = json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    LocalStoreRecord r;
    r._value = std::move(parsed);
    return r;
}

} // namespace platform
