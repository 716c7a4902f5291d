/*
 * Registers the font file under its name at construction; _loaded must stay declared after both
 * strings it reads.
 */
#include "platform/Font.h"

#include "platform/FontLibrary.h"

#include <utility>

namespace platform {

Font::Font(std::string fontName, std::string fileName)
    : _fontName(std::move(fontName)), _fileName(std::move(fileName)),
      _loaded(FontLibrary::registerFont(_fontName, _fileName)) {}

} // namespace platform
