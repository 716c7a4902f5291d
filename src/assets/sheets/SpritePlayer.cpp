/*
 * Generates the player's frame names as figure and weapon pairs, and offers the embedded player
 * picture.
 */
#include "assets/sheets/SpritePlayer.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

std::shared_ptr<SpritePlayer> SpritePlayer::instance;

const std::vector<std::vector<std::string>>& SpritePlayer::names() {
    // The lambda runs once, on the first call.
    static const std::vector<std::vector<std::string>> rows = [] {
        const std::vector<std::string> figures = {"berserk_fighter", "fighter", "wizard", "thief",
                                                  "cloaked_thief"};
        // The braces make the whole figure list a single first row, the unarmed frames 0 to 4.
        std::vector<std::vector<std::string>> out{figures};
        // Each weapon adds a row of five in figure order, so "wizard_staff", row 3 and column 2,
        // is frame 17. Reordering weapons or figures renumbers the frames.
        for (const char* weapon : {"_long_sword", "_short_sword", "_staff", "_dagger", "_axe"}) {
            std::vector<std::string> row;
            for (const std::string& f : figures)
                row.push_back(f + weapon);
            out.push_back(std::move(row));
        }
        return out;
    }();
    return rows;
}

const mirel::MrlImageClass& SpritePlayer::imageClass() {
    static const mirel::MrlImageClass c = EmbeddedPicture::imageClass("dv.SpritePlayer", art_SpritePlayer);
    return c;
}

SpritePlayer::SpritePlayer(platform::BitmapPtr pixels) : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
