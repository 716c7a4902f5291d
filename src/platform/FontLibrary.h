#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace platform {

// The fonts text fields can draw with: only the files registered here, held
// in a private fontconfig setup, never the system's fonts. Each file is
// registered under a name of our own (the name text fields are given); a
// name that was never registered is taken as a family name of the
// registered files. Fonts without a bold face are emboldened synthetically
// when bold is asked for. Registering needs fontconfig only; the font map
// is made at the first layout, which loads the text engine (Pango.h). Main
// thread only, but for work started ahead.
class FontLibrary {
public:
    // Runs work on the library (the program's fonts registered, say) on a
    // thread of its own while the caller goes on (opening the window); the
    // first use of the library elsewhere waits for its end.
    static void prepareAhead(std::function<void()> work);

    struct Face {
        std::string name;   // the name it was registered under
        std::string file;   // absolute path of the font file
        std::string family; // the family the file reports
        int weight = 400;   // CSS-style weight of the file's face
        bool italic = false;
    };

    // Registers the font file under the name. A relative file name is looked
    // up in fontsDirectory(). Registering a name again with the same file does
    // nothing; with another file it is refused. False when the file cannot be
    // read as a font.
    static bool registerFont(const std::string& name, const std::string& fileName);
    static std::optional<Face> face(const std::string& name);
    static std::vector<Face> faces();

    // The folder of the program's font files: data/fonts next to the running
    // executable, or one folder up from it (programs built in a subfolder).
    // Empty when neither exists.
    static std::string fontsDirectory();

    // A description of the named font at a size in pixels. bold asks for the
    // bold weight, which a face without one gets synthetically.
    static PangoFontDescription* describe(const std::string& name, double pixelSize, bool bold = false,
                                          bool italic = false);
    // The file the font map picks for the named font: lets callers check a
    // name resolves to a registered file.
    static std::string resolveFile(const std::string& name, bool bold = false);

    // Lays out a line in the named font, so that the text engine is loaded,
    // the font map made, the font's file read and its shaping set up before
    // the first text needs them.
    static void warmUp(const std::string& name);

    static PangoFontMap* fontMap();
    // The shared layout context (unscaled: one unit is one pixel).
    static PangoContext* context();

private:
    static void applyFontChange();
};

} // namespace platform
