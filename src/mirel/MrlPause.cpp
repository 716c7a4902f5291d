/*
 * Builds the whole overlay in the constructor, a translucent box and then its texts, centred on
 * the screen size at that moment.
 */
#include "mirel/MrlPause.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlText.h"

#include <memory>

namespace mirel {

MrlPause::MrlPause() {
    *scrollFactor = MrlPoint(0, 0);
    width = WIDTH;
    height = HEIGHT;
    x = (MrlGraphics::width - WIDTH) / 2.0;
    y = (MrlGraphics::height - HEIGHT) / 2.0;

    auto box = std::make_shared<MrlSprite>();
    box->createGraphic(WIDTH, HEIGHT, 0xAA000000, true);
    add(box, true);

    add(std::make_shared<MrlText>(0, 0, WIDTH, "this game is", true, std::string(), 12, 0xFFFFFF, "center"),
        true);
    auto title = std::make_shared<MrlText>(0, 10, WIDTH, "PAUSED", true);
    title->setFormat(std::string(), 16, 0xFFFFFF, "center");
    add(title, true);
    const char* legend[] = {"Pause Game", "Mute Sound", "Sound Down", "Sound Up"};
    // The legend rows start at 36, 50, 64 and 78, so a fifth would start at 92, the bottom edge of
    // the box.
    for (int i = 0; i < 4; ++i)
        add(std::make_shared<MrlText>(16, 36 + 14 * i, 64, legend[i]), true);
}

} // namespace mirel
