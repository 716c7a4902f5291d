/*
 * Holds the item frame names, the potion subset and the image class of the embedded item picture.
 * The base sheet receives the full table, while the potion list stands apart and must be kept in
 * step with it by hand.
 */
#include "assets/sheets/SpriteItems.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

std::shared_ptr<SpriteItems> SpriteItems::instance;

// The same strings appear in the second row below, as frames 14 to 18; a potion renamed in one
// place only would no longer be found by name.
const std::vector<std::string> SpriteItems::potions = {"purple_potion", "green_potion", "blue_potion",
                                                       "yellow_potion", "red_potion"};

const std::vector<std::vector<std::string>>& SpriteItems::names() {
    // With ten names in each of the first three rows, "gemmed_amulet" is frame 30.
    static const std::vector<std::vector<std::string>> rows = {
        {"amulet", "boots", "leather_armor", "breastplate", "chest", "glove", "cap", "ring", "bracelet",
         "winged_sandals"},
        {"staff", "dagger", "short_sword", "long_sword", "purple_potion", "green_potion", "blue_potion",
         "yellow_potion", "red_potion", "helm"},
        {"axe", "battle_axe", "claymore", "golden_helm", "mace", "broad_sword", "full_helm",
         "full_plate_mail", "cloak", "gauntlet"},
        {"gemmed_amulet", "gemmed_ring", "tundra_boots", "rune_sword"},
    };
    return rows;
}

const mirel::MrlImageClass& SpriteItems::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.SpriteItems", art_SpriteItems);
    return c;
}

SpriteItems::SpriteItems(platform::BitmapPtr pixels) : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
