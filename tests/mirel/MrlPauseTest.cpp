/*
 * Builds the pause box for two screen sizes and checks that it is centred, that it ignores
 * scrolling and that its frame and six texts are in place. The screen size is set before the box
 * is constructed, because the position is worked out from it.
 */
#include "mirel/MrlPause.h"

#include "TextFixture.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlText.h"

#include <map>
#include <string>
#include <utility>

using namespace mirel;

class MrlPauseTest : public TextTest {};

TEST_F(MrlPauseTest, CentredBoxWithTitleAndLegend) {
    struct Case {
        int width, height;
        // The box is 80 by 92: (480 - 80) / 2 = 200 and (320 - 92) / 2 = 114. Odd sizes keep the
        // half pixel, 200.5 and 114.5.
        double x, y;
    } cases[] = {{480, 320, 200, 114}, {481, 321, 200.5, 114.5}};
    for (const Case& c : cases) {
        MrlGraphics::setGameData(nullptr, c.width, c.height, 1);
        MrlPause pause;
        EXPECT_EQ(pause.x, c.x) << c.width;
        EXPECT_EQ(pause.y, c.y) << c.width;
        EXPECT_EQ(pause.scrollFactor->x, 0);
        EXPECT_EQ(pause.scrollFactor->y, 0);

        // Positions within the box; the layering re-sort may reorder the
        // members, so they are found by their text.
        std::map<std::string, std::pair<double, double>> texts;
        int boxes = 0;
        for (const auto& m : pause.members) {
            // Text is tried first, so a text that is also a sprite cannot be counted as a box.
            if (auto t = std::dynamic_pointer_cast<MrlText>(m))
                texts[t->getText()] = {t->x, t->y};
            else if (auto s = std::dynamic_pointer_cast<MrlSprite>(m))
                boxes += s->width == 80 && s->height == 92 && s->x == 0 && s->y == 0;
        }
        EXPECT_EQ(boxes, 1);
        const std::map<std::string, std::pair<double, double>> want{
            {"this game is", {0, 0}}, {"PAUSED", {0, 10}},      {"Pause Game", {16, 36}},
            {"Mute Sound", {16, 50}}, {"Sound Down", {16, 64}}, {"Sound Up", {16, 78}}};
        EXPECT_EQ(texts, want);
    }
}
