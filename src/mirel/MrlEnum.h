#pragma once

#include <string>
#include <variant>
#include <vector>

namespace mirel {

using MrlEnumParam = std::variant<int, double, std::string>;

// A value of an enumeration whose values may carry parameters; what
// MrlUtil::enumToString turns into text.
class MrlEnum {
public:
    virtual ~MrlEnum() = default;
    // Package path, a dot and the type's name ("dv.DvGraphicKey").
    virtual std::string enumTypeName() const = 0;
    virtual const std::string& enumName() const = 0;
    virtual int enumIndex() const = 0;
    virtual const std::vector<MrlEnumParam>& enumParams() const = 0;
};

} // namespace mirel
