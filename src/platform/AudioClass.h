#pragma once

#include "platform/AudioClip.h"

#include <memory>
#include <string>

namespace platform {

// An embedded sound class as a value: its qualified name ("dv.MenuTheme") and
// a maker of fresh instances. Classes are compared by name.
class AudioClass {
public:
    using Maker = std::shared_ptr<AudioClip> (*)();
    AudioClass(std::string name, Maker maker) : _name(std::move(name)), _maker(maker) {}
    const std::string& name() const { return _name; }
    std::shared_ptr<AudioClip> make() const { return _maker(); }
    bool operator==(const AudioClass& other) const { return _name == other._name; }

private:
    std::string _name;
    Maker _maker;
};

} // namespace platform
