#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Bitmap.h"

#include <span>
#include <string>
#include <string_view>

namespace dv {

// The baked pictures, PNG bytes embedded by the build (assets/art, tools/art).
extern const std::span<const unsigned char> art_DeathScreen;
extern const std::span<const unsigned char> art_IntroScreen;
extern const std::span<const unsigned char> art_MobileSpriteMapPaper;
extern const std::span<const unsigned char> art_MobileUiBeltHorizontal;
extern const std::span<const unsigned char> art_MobileUiBeltVertical;
extern const std::span<const unsigned char> art_MobileUiInventoryBox;
extern const std::span<const unsigned char> art_SpriteButtonBg;
extern const std::span<const unsigned char> art_SpriteCharPaper;
extern const std::span<const unsigned char> art_SpriteCoin;
extern const std::span<const unsigned char> art_SpriteCredits;
extern const std::span<const unsigned char> art_SpriteCursor;
extern const std::span<const unsigned char> art_SpriteDecorations;
extern const std::span<const unsigned char> art_SpriteEquipmentIcons;
extern const std::span<const unsigned char> art_SpriteHeart;
extern const std::span<const unsigned char> art_SpriteHelpOverlay;
extern const std::span<const unsigned char> art_SpriteIcons;
extern const std::span<const unsigned char> art_SpriteInfo;
extern const std::span<const unsigned char> art_SpriteInvHelpOverlay;
extern const std::span<const unsigned char> art_SpriteItemSlot3;
extern const std::span<const unsigned char> art_SpriteItems;
extern const std::span<const unsigned char> art_SpriteKnightEntry;
extern const std::span<const unsigned char> art_SpriteLogo;
extern const std::span<const unsigned char> art_SpriteMainmenuBg;
extern const std::span<const unsigned char> art_SpriteMonsters;
extern const std::span<const unsigned char> art_SpritePlayer;
extern const std::span<const unsigned char> art_SpritePortrait;
extern const std::span<const unsigned char> art_SpritePortraitPaper;
extern const std::span<const unsigned char> art_SpriteSoundToggle;
extern const std::span<const unsigned char> art_SpriteSpells;
extern const std::span<const unsigned char> art_SpriteStartButton;
extern const std::span<const unsigned char> art_SpriteThiefEntry;
extern const std::span<const unsigned char> art_SpriteTiles;
extern const std::span<const unsigned char> art_SpriteWizardEntry;
extern const std::span<const unsigned char> art_VortexFigure;
extern const std::span<const unsigned char> art_VortexLightsScreen;
extern const std::span<const unsigned char> art_VortexScreen;
// The baker's list of what it laid out: "sheet CLASS W H COUNT START" and the
// frame names, or "picture CLASS W H".
extern const std::span<const unsigned char> art_manifest;

// Turns embedded PNG bytes into loadable picture classes.
class EmbeddedPicture {
public:
    // make() decodes the bytes on its first call and hands out a new copy of
    // the pixels at every call, so no two loads share a bitmap. Null when the
    // bytes are not a PNG.
    static mirel::MrlImageClass imageClass(const std::string& name, std::span<const unsigned char> png);
    static platform::BitmapPtr decode(std::span<const unsigned char> png);
    static std::string_view manifest();
};

} // namespace dv
