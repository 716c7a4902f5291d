/*
 * Lets go of the shared instance of each sheet listed and then hands over to the engine's own
 * reset, so that these sheets do not carry over from one test to the next.
 */
#include "assets/AssetStatics.h"

#include "assets/sheets/MobileUiBeltVertical.h"
#include "assets/sheets/SpriteCorpses.h"
#include "assets/sheets/SpriteCursor.h"
#include "assets/sheets/SpriteEffects.h"
#include "assets/sheets/SpriteEquipmentIcons.h"
#include "assets/sheets/SpriteFullscreenToggle.h"
#include "assets/sheets/SpriteIcons.h"
#include "assets/sheets/SpriteItems.h"
#include "assets/sheets/SpriteMonsters.h"
#include "assets/sheets/SpritePlayer.h"
#include "assets/sheets/SpritePortrait.h"
#include "assets/sheets/SpritePortraitPaper.h"
#include "assets/sheets/SpriteSoundToggle.h"
#include "assets/sheets/SpriteSpells.h"
#include "assets/sheets/UiBeltVertical.h"
#include "mirel/MrlApp.h"

namespace dv {

void resetAssetStatics() {
    // The list is kept by hand: a sheet whose instance is not reset here keeps it across the
    // reset.
    MobileUiBeltVertical::instance.reset();
    SpriteCorpses::instance.reset();
    SpriteCursor::instance.reset();
    SpriteEffects::instance.reset();
    SpriteEquipmentIcons::instance.reset();
    SpriteFullscreenToggle::instance.reset();
    SpriteIcons::instance.reset();
    SpriteItems::instance.reset();
    SpriteMonsters::instance.reset();
    SpritePlayer::instance.reset();
    SpritePortrait::instance.reset();
    SpritePortraitPaper::instance.reset();
    SpriteSoundToggle::instance.reset();
    SpriteSpells::instance.reset();
    UiBeltVertical::instance.reset();
    // Runs after the sheets are released, so they go while the engine's statics are still in
    // place.
    mirel::MrlApp::resetStatics();
}

} // namespace dv
