/*
 * Gives the cells of the decoration picture their names, so that a decoration is found by name and
 * its place in the lists is its number. names() joins the three lists into the two rows that the
 * constructor hands to the sprite sheet. The pixels come separately through imageClass(), so a
 * sheet can serve name lookups without them.
 */
#include "dv/SpriteDecorations.h"

#include "assets/pictures/EmbeddedPicture.h"

namespace dv {

// The order is the numbering: these sixteen take 0 to 15, so crack0 is 9. Moving a name makes it
// point at another cell of the picture.
const std::vector<std::string> SpriteDecorations::wall = {"pic0",
                                                          "pic1",
                                                          "wall_pile",
                                                          "wall_skull",
                                                          "wall_skeleton",
                                                          "tapestry0",
                                                          "tapestry1",
                                                          "tapestry2",
                                                          "tapestry3",
                                                          "crack0",
                                                          "crack1",
                                                          "wall_blood0",
                                                          "wall_blood1",
                                                          "wall_green_blood0",
                                                          "wall_green_blood1",
                                                          "wall_green_blood2"};
// Seventeen names, numbers 21 to 37: floor_pile is 21, the first cell of the second row.
const std::vector<std::string> SpriteDecorations::floor = {
    "floor_pile",         "floor_skulls",       "floor_skeleton", "floor_crack0", "floor_crack1",
    "floor_crack2",       "floor_blood0",       "floor_blood1",   "floor_blood2", "floor_green_blood0",
    "floor_green_blood1", "floor_green_blood2", "rocks0",         "rocks1",       "baricade0",
    "baricade1",          "baricade2"};
// Four names, numbers 38 to 41: carpet0 is 38, column 38 mod 21 = 17.
const std::vector<std::string> SpriteDecorations::carpet = {"carpet0", "carpet1", "carpet2", "carpet3"};

std::shared_ptr<SpriteDecorations> SpriteDecorations::instance;

const std::vector<std::vector<std::string>>& SpriteDecorations::names() {
    // Copied from the static lists on the first call, so that call must come after those lists are
    // constructed, not from another file's static initialiser.
    static const std::vector<std::vector<std::string>> rows = [] {
        std::vector<std::string> top = wall, bottom = floor;
        // Sixteen walls and five blanks make 21 cells. A wall name added to the list has to take
        // the place of a blank to keep that width.
        for (const char* blank : {"blank0", "blank1", "blank2", "blank3", "blank4"})
            top.push_back(blank);
        bottom.insert(bottom.end(), carpet.begin(), carpet.end());
        return std::vector<std::vector<std::string>>{top, bottom};
    }();
    return rows;
}

const mirel::MrlImageClass& SpriteDecorations::imageClass() {
    static const mirel::MrlImageClass c =
        EmbeddedPicture::imageClass("dv.SpriteDecorations", art_SpriteDecorations);
    return c;
}

SpriteDecorations::SpriteDecorations(platform::BitmapPtr pixels)
    : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
