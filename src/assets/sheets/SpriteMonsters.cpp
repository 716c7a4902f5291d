/*
 * Links monster names to frames of the embedded monster picture, through a table for the base
 * sheet and an image class for drawing.
 */
#include "assets/sheets/SpriteMonsters.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

std::shared_ptr<SpriteMonsters> SpriteMonsters::instance;

const std::vector<std::vector<std::string>>& SpriteMonsters::names() {
    // Each of the eight rows holds four variants of one kind, so a frame number is row times 4
    // plus column: "succubus_whip", row 4 and column 2, is 18. The "_blank" names keep rows at
    // four; dropping one would shift every later number.
    static const std::vector<std::vector<std::string>> rows = {
        {"kobold_spear", "kobold_knives", "kobold_mage", "kobold_blank"},
        {"werewolf_gray", "werewolf_blue", "werewolf_purple", "werewolf_blank"},
        {"bandit_long_swords", "bandit_short_swords", "bandit_single_long_sword", "bandit_knives"},
        {"minotaur", "minotaur_axe", "minotaur_sword", "minotaur_blank"},
        {"succubus", "succubus_staff", "succubus_whip", "succubus_scepter"},
        {"spider_yellow", "spider_red", "spider_gray", "spider_green"},
        {"ape_blue", "ape_black", "ape_red", "ape_white"},
        {"elemental_green", "elemental_white", "elemental_red", "elemental_blue"},
    };
    return rows;
}

const mirel::MrlImageClass& SpriteMonsters::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteMonsters", art_SpriteMonsters);
    return c;
}

SpriteMonsters::SpriteMonsters(platform::BitmapPtr pixels)
    : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
