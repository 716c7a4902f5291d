/*
 * Maps spell names to frames of the embedded spell picture, for lookups through the base sheet.
 */
#include "assets/sheets/SpriteSpells.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

std::shared_ptr<SpriteSpells> SpriteSpells::instance;

const std::vector<std::vector<std::string>>& SpriteSpells::names() {
    // The rows hold 7, 7 and 5 names, so "charm_monster" is frame 7 and "heal" 18. Adding a name
    // to an earlier row would push all later spells onto the wrong frames.
    static const std::vector<std::vector<std::string>> rows = {
        {"freeze", "fireball", "berserk", "enfeeble_monster", "bless_weapon", "haste", "shadow_walk"},
        {"charm_monster", "polymorph", "sleep", "fear", "magic_mirror", "stone_skin", "blink"},
        {"magic_armor", "pass_wall", "teleport", "reveal_map", "heal"},
    };
    return rows;
}

const mirel::MrlImageClass& SpriteSpells::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.SpriteSpells", art_SpriteSpells);
    return c;
}

SpriteSpells::SpriteSpells(platform::BitmapPtr pixels) : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
