#pragma once

#include "ArtSource.h"
#include "Draw.h"
#include "Image.h"

#include <string>

namespace art {

// A text style of Pictures.cpp, shared with the credits.
TextStyle style(const std::string& family, double px, uint32_t color, Align align = Align::LEFT,
                uint32_t shadow = 0xFF010101);

// The full-screen scenes (Scenes.cpp): the title, the stories, game over,
// the victory's lights and figure, the credits.
Image mainMenuBg(const ArtSource& src);
Image introScreen(const ArtSource& src);
Image knightEntry(const ArtSource& src);
Image wizardEntry(const ArtSource& src);
Image thiefEntry(const ArtSource& src);
Image deathScreen(const ArtSource& src);
Image vortexLights();
Image vortexFigure(const ArtSource& src);
Image credits(const ArtSource& src, const Fonts& f, const Image& logoImg);

} // namespace art
