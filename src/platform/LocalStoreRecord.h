#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One record of the local store: named values that are booleans, numbers,
// texts, nested records, or arrays of 32-bit integers or of texts. Every read
// is type-checked: a key that is absent or holds another kind of value reads
// as nullopt, so a damaged or foreign record never yields a value of the
// wrong type.
class LocalStoreRecord {
public:
    LocalStoreRecord() = default;

    bool has(const std::string& key) const;
    void remove(const std::string& key);
    void clear();
    bool empty() const;
    std::vector<std::string> keys() const;

    void setBool(const std::string& key, bool value);
    // Non-finite numbers cannot be kept: they are stored as absent.
    void setNumber(const std::string& key, double value);
    void setInt(const std::string& key, int64_t value);
    void setText(const std::string& key, const std::string& value);
    void setRecord(const std::string& key, const LocalStoreRecord& value);
    void setInts(const std::string& key, const std::vector<int32_t>& values);
    void setTexts(const std::string& key, const std::vector<std::string>& values);

    std::optional<bool> getBool(const std::string& key) const;
    std::optional<double> getNumber(const std::string& key) const;
    // Only a whole number within the 64-bit range.
    std::optional<int64_t> getInt(const std::string& key) const;
    std::optional<std::string> getText(const std::string& key) const;
    std::optional<LocalStoreRecord> getRecord(const std::string& key) const;
    // Only when every element is a whole number within the 32-bit range.
    std::optional<std::vector<int32_t>> getInts(const std::string& key) const;
    // Only when every element is a text.
    std::optional<std::vector<std::string>> getTexts(const std::string& key) const;

    // Compact JSON; invalid UTF-8 in texts is replaced rather than refused.
    std::string toJson() const;
    // nullopt unless the text is a JSON object.
    static std::optional<LocalStoreRecord> fromJson(std::string_view text);

    bool operator==(const LocalStoreRecord& other) const { return _value == other._value; }

private:
    const nlohmann::json* find(const std::string& key) const;

    nlohmann::json _value = nlohmann::json::object();
};

} // namespace platform
