#pragma once

#include <string>

namespace platform {

// A font the program carries with it: a file of the program's font folder
// registered under a name of its own, by which text fields select it.
class Font {
public:
    virtual ~Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The name text fields take to draw in this font.
    const std::string& fontName() const { return _fontName; }
    const std::string& fileName() const { return _fileName; }
    // False when the file could not be registered (the text then falls back
    // to another of the program's fonts).
    bool loaded() const { return _loaded; }

protected:
    Font(std::string fontName, std::string fileName);

private:
    std::string _fontName, _fileName;
    bool _loaded;
};

} // namespace platform
