// widget_demo: the engine's widgets on one screen.
//
//   widget_demo                  a window: Up/Down (or W/S) and Enter or the
//                                pointer drive the menu; the buttons on the
//                                right open the panel, fire a burst and blink;
//                                a click on the floor bursts there; Esc quits
//   widget_demo --headless DIR   plays a script on the headless host and writes
//                                its screenshots into DIR (also DUVESSA_WIDGET_SHOTS)
//
// The screen runs on the engine's application root (MrlGame), which feeds it
// keys and pointer, steps the tweens and draws it.

#include "DemoMain.h"
#include "assets/fonts/FontAnonymousPro.h"
#include "assets/sound/MenuItemClick.h"
#include "assets/sound/MenuItemMouseOver.h"
#include "mirel/MrlButton.h"
#include "mirel/MrlButtonContainer.h"
#include "mirel/MrlEmitter.h"
#include "mirel/MrlGradient.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlMenu.h"
#include "mirel/MrlMouse.h"
#include "mirel/MrlSlidingDialog.h"
#include "mirel/MrlState.h"
#include "mirel/MrlText.h"
#include "mirel/MrlTextContainer.h"
#include "mirel/MrlUIBar.h"
#include "platform/Audio.h"
#include "platform/AudioRecorder.h"
#include "platform/Host.h"
#include "platform/Key.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

using namespace mirel;

namespace {

// The fixed coordinates below fit a stage 480 wide and 320 high: the button column starts at x
// 396, is 84 wide and 320 high.
constexpr int W = demo::WIDTH, H = demo::HEIGHT;

platform::BitmapPtr floorPicture() {
    auto b = platform::Bitmap::create(W, H, false, 0xFF1E2230);
    // Integer division counts whole tiles only, so a strip narrower than 16 pixels at the right or
    // bottom edge would keep the fill colour. Neighbouring tiles differ because tx + ty changes
    // parity with each step across or down.
    for (int ty = 0; ty < H / 16; ++ty)
        for (int tx = 0; tx < W / 16; ++tx)
            b->fillRect({tx * 16, ty * 16, 16, 16}, ((tx + ty) % 2) ? 0xFF283040 : 0xFF232A38);
    return b;
}

// Text colours are given as 0xRRGGBB, whereas the backgrounds and bars below carry a leading alpha
// byte, as in 0xCC101018.
MrlTextPtr label(double x, double y, int width, const std::string& text, int size, uint32_t colour,
                 const std::string& align = "left") {
    auto t = std::make_shared<MrlText>(x, y, width, text, true, "FontAnonymousPro");
    t->setFormat("FontAnonymousPro", size, colour, align);
    return t;
}

// A 64 x 64 button: a gradient tile as the off look, the same tile brighter
// as the on look, a caption under the icon.
MrlButtonPtr panelButton(const std::string& caption, uint32_t top, uint32_t bottom, uint32_t lit,
                         std::function<void()> click) {
    // The position stays 0, 0 because the button container places its buttons. The script counts
    // on the result: it aims at y 42, 116 and 190, which are 74 apart, a button of 64 and a gap of
    // 10.
    auto b = std::make_shared<MrlButton>(0, 0, 64, 64, std::move(click));
    auto off = MrlGradient::Rect(64, 64, {top, bottom}, {}, {}, std::numbers::pi / 2, 16);
    auto on = MrlGradient::Rect(64, 64, {lit, top}, {}, {}, std::numbers::pi / 2, 16);
    b->loadGraphic(off, on);
    b->loadText(label(0, 40, 64, caption, 12, 0xFFFFFF, "center"));
    b->configEvent(5, true, true);
    return b;
}

// The menu callbacks go through choose(), the column's buttons call togglePanel() and burstAt()
// directly, and both routes report through log(). create() builds all the widgets these methods
// use, so none of them may run before it. The members are public because the headless script reads
// them to check each step.
class WidgetScreen : public MrlState {
public:
    MrlSlidingDialogPtr panel;
    MrlMenuPtr menu;
    MrlUIBarPtr bar;
    MrlTextContainerPtr messages;
    MrlButtonContainerPtr column;
    MrlButtonPtr panelBtn, burstBtn, blinkBtn;
    // The share of the bar that is full, held between 0 and 1 by choose(). The bar moves toward it
    // over some frames, so this is the value to reckon with, not the bar's current width.
    double fill = 0.25;
    int bursts = 0;
    int choices = 0;

    void log(const std::string& text) { messages->addText(text); }

    // Takes stage coordinates. The 24 particles share one picture, drawn once per burst.
    void burstAt(double px, double py) {
        // A burst serves once: a new emitter each time, removed by itself.
        auto e = std::make_shared<MrlEmitter>(px, py);
        auto dot = MrlGradient::CircleData(5, {0xFFF2A0, 0xE05A10}, {}, {1, 0.1});
        for (int i = 0; i < 24; ++i) {
            auto p = std::make_shared<MrlSprite>();
            p->loadSuppliedGraphic(dot);
            // A particle stays out of play until the emitter launches it.
            p->exists = false;
            p->scrollFactor = e->scrollFactor;
            e->add(p);
        }
        e->gravity = 200;
        e->setAlphaVelocity(-1.5, -0.8);
        // Above every other zIndex set here (panel 30, column 20, menu and messages 10), so a
        // burst shows even over the menu that fired it.
        e->zIndex = 50;
        add(e);
        e->start(true, 1.2, 0);
        // Counts launches, not bursts still on the screen; the script compares it with the number
        // it has caused.
        ++bursts;
    }

    void togglePanel() {
        // A panel on the move is judged by where it is heading. With a height of 200 the limit is
        // -100: a target of 0 means it is coming down, so it is hidden; a target of -200 means it
        // is going up, so it is shown again.
        if (panel->isDropped ||
            (panel->isDropping && panel->visible && panel->targetY > -panel->height / 2)) {
            // The button loses its mark only when the panel has finished hiding, but gains it as
            // soon as showing starts.
            panel->hide([this] { panelBtn->setActive(false); });
        } else {
            panel->show([this] { log("panel shown"); });
            panelBtn->setActive(true);
        }
    }

    void create() override {
        MrlState::create();
        auto floor = std::make_shared<MrlSprite>();
        floor->loadSuppliedGraphic(floorPicture());
        floor->zIndex = -10;
        add(floor);

        add(label(20, 4, 370, "menu: Up/Down/Enter or pointer   buttons: right", 12, 0xB0B8C8));

        bar = std::make_shared<MrlUIBar>(20, 26, 160, 10);
        bar->setBarColor(0xFF59C65E);
        bar->setInteriorColor(0xFF101410);
        bar->setPercent(fill);
        add(bar);

        menu = std::make_shared<MrlMenu>(20, 50, 200, 160);
        menu->setBackgroundColor(0xCC101018, 12);
        // The order must match the cases of choose(), which receives the index into this list.
        const char* names[] = {"Fill the bar", "Drain the bar", "Burst", "Toggle panel", "Write a line"};
        for (int i = 0; i < 5; ++i) {
            auto item =
                std::make_shared<MrlMenuItem>(10, 8 + i * 30, 180, names[i], true, "FontAnonymousPro");
            item->setNormalFormat("FontAnonymousPro", 16, 0x9098A8, "center");
            item->setHoverFormat("FontAnonymousPro", 16, 0xFFD54A, "center", 0x010101);
            // The index is captured by value, since the loop variable is gone when the item is
            // chosen.
            item->setCallback([this, i] { choose(i); });
            menu->addItem(item);
        }
        menu->setScrollSound(dv::MenuItemMouseOver::soundClass());
        menu->setSelectSound(dv::MenuItemClick::soundClass());
        menu->zIndex = 10;
        add(menu);

        messages = std::make_shared<MrlTextContainer>(20, 222, 360, 92, "FontAnonymousPro", 6);
        messages->setBackgroundColor(0xFF000000, 10);
        messages->maxLines = 5;
        messages->reverseOrder = false;
        messages->setFormat("FontAnonymousPro", 13, 0xFFFFFF, "left", 0x010101);
        // There are as many shades as maxLines allows lines; change the two together.
        messages->setColorStep(true, std::vector<uint32_t>{0x707070, 0x909090, 0xB0B0B0, 0xD0D0D0, 0xFFFFFF});
        messages->lineSpacing = 2;
        messages->zIndex = 10;
        add(messages);

        column =
            std::make_shared<MrlButtonContainer>(396, 0, 84, 320, MrlButtonContainer::VERTICAL, 0, 10, 10);
        column->setBackgroundColor(0xFF14161E);
        panelBtn = panelButton("Panel", 0x3A6EA5, 0x1B3553, 0x7FB2E8, [this] { togglePanel(); });
        burstBtn = panelButton("Burst", 0xC0642A, 0x5A2A10, 0xF0A070, [this] { burstAt(240, 150); });
        // The callback reaches the button through the screen. Capturing the shared pointer itself
        // would make the button own itself and never be freed.
        blinkBtn = panelButton("Blink", 0x6A9A3A, 0x2E4A18, 0xA8D878, [this] {
            blinkBtn->doFlash();
            log("blink");
        });
        column->addButton(panelBtn);
        column->addButton(burstBtn);
        column->addButton(blinkBtn);
        column->zIndex = 20;
        add(column);

        panel = std::make_shared<MrlSlidingDialog>(150, 0, 230, 200);
        panel->setBackgroundColor(0xFF3B2F4A, 18);
        panel->add(label(10, 12, 210, "A sliding panel", 18, 0xFFD54A, "center"));
        panel->add(label(14, 50, 200,
                         "It comes down from the top edge in 0.3 s with a quadratic ease-out and goes "
                         "back up in 0.15 s.",
                         13, 0xE0E0F0));
        auto inner = std::make_shared<MrlUIBar>(15, 160, 200, 12);
        inner->setBarColor(0xFFE0A030, 3);
        // Tweening goes off before the value is set, so this bar stands at 0.7 at once.
        inner->setTween(false);
        inner->setPercent(0.7);
        panel->add(inner);
        panel->zIndex = 30;
        add(panel);

        log("welcome to the widget demo");
    }

    void choose(int i) {
        ++choices;
        switch (i) {
        case 0:
            // Quarter steps are exact in binary, so the cast to int gives a true 50 or 75. At 1.0
            // a further fill changes nothing but still logs 100%.
            fill = std::min(1.0, fill + 0.25);
            bar->setPercent(fill);
            log("bar filled to " + std::to_string(static_cast<int>(fill * 100)) + "%");
            break;
        case 1:
            fill = std::max(0.0, fill - 0.25);
            bar->setPercent(fill);
            log("bar drained to " + std::to_string(static_cast<int>(fill * 100)) + "%");
            break;
        case 2:
            // The centre of the menu, which spans 20 to 220 across and 50 to 210 down.
            burstAt(120, 130);
            log("burst");
            break;
        case 3:
            togglePanel();
            break;
        default:
            log("line " + std::to_string(choices));
            break;
        }
    }

    void onMouseUp(platform::Event& e) override {
        MrlState::onMouseUp(e);
        // The box lies between the menu, which ends at x 220, and the column at 396, and above the
        // messages at y 222. The panel covers much of it, so no burst starts while the panel is
        // visible, even when it is still sliding.
        const auto& m = *MrlGraphics::mouse;
        // On the bare floor only.
        if (m.x > 230 && m.x < 390 && m.y > 40 && m.y < 215 && !panel->visible) burstAt(m.x, m.y);
    }

    void update() override {
        MrlState::update();
        if (MrlGraphics::keys->justReleased(platform::key::ESCAPE))
            if (auto* host = platform::Host::current()) host->quit();
    }
};

int runHeadless(const std::string& dir) {
    namespace key = platform::key;
    std::filesystem::create_directories(dir);
    auto recorder = std::make_shared<platform::AudioRecorder>();
    platform::HeadlessHost host(W, H);
    demo::DemoApp<WidgetScreen> session(host, false, recorder);
    mirel::MrlApp& app = session.app;
    WidgetScreen& s = *session.screen;
    int failures = 0;
    // A failed check is counted and the script goes on, so one run reports all failures and still
    // takes the later screenshots.
    auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "failed: %s\n", what);
            ++failures;
        }
    };
    auto shot = [&](const char* name) {
        try {
            app.screenshot(dir + "/" + name + ".png");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ++failures;
        }
        // These figures are printed even when the screenshot could not be written.
        std::printf("%-14s menu %d  bar %.1f  panel y %.0f%s  lines %zu  bursts %d\n", name,
                    s.menu->currentItem, s.bar->bar->scale.x, s.panel->y, s.panel->visible ? " shown" : "",
                    s.messages->lines.size(), s.bursts);
    };
    // Every press comes with no move before it, as a touch would.
    auto click = [&](double x, double y) {
        app.click(x, y);
        app.step();
    };

    // This point lies over the message box, away from the menu and the buttons, so the pointer
    // does not disturb the key test.
    app.moveTo(300, 300);
    app.step(15);
    shot("01-start");

    // Keys: Enter takes the first choice twice; Down moves on.
    app.tapKey(key::ENTER);
    app.tapKey(key::ENTER);
    app.step(15);
    // Two choices raise the fill from 0.25 to 0.75. The bar is 160 wide with 158 inside, so its
    // width should be 118.5; the 15 steps before give the tween time to arrive.
    check(std::abs(s.bar->bar->scale.x - 0.75 * 158) < 0.5, "Enter on the first item fills the bar");
    app.tapKey(key::DOWN);
    app.tapKey(key::DOWN);
    check(s.menu->currentItem == 2, "Down moves the current item");
    app.tapKey(key::UP);
    app.tapKey(key::UP);
    app.tapKey(key::UP);
    // From item 2, three presses go to 1, 0 and then 4.
    check(s.menu->currentItem == 4, "Up wraps around to the last item");
    app.step(2);
    shot("02-menu-keys");

    // The press makes "Burst" current and the release takes it.
    click(120, 50 + 8 + 2 * 30 + 8);
    // The click is at y 126, 8 pixels into item 2, whose top is at 50 + 8 + 60 = 118.
    check(s.menu->currentItem == 2 && s.bursts == 1, "a click on Burst fires a burst");
    app.step(4);
    shot("03-burst");
    app.step(40);

    // The panel button slides the panel in: half way, then down.
    click(428, 42);
    app.step(2);
    shot("04-panel-sliding");
    app.step(10);
    // One frame in click() and 12 more must cover the slide, or the exact comparison with 0 fails.
    check(s.panel->isDropped && s.panel->y == 0, "the panel is shown after 0.3 s");
    check(s.panelBtn->_isActive, "the panel button is marked active");
    shot("05-panel-shown");
    click(428, 42);
    app.step(8);
    check(!s.panel->visible && s.panel->y == -200, "the panel is hidden after 0.15 s");

    // Blink button, hovered look and a burst on the floor.
    click(428, 190);
    app.step(2);
    // Only hovers over the Burst button without pressing, so the count of bursts stays at 1.
    app.moveTo(428, 116);
    app.step();
    shot("06-blink-hover");
    click(300, 120);
    app.step(5);
    // One burst from the menu and one from the floor. The second needs the panel hidden again, as
    // checked above.
    check(s.bursts == 2, "a click on the floor bursts there");
    shot("07-floor-burst");
    app.step(45);
    shot("08-after");

    int sounds = 0;
    // Adds 1 for each entry that starts a sound; other kinds of entry add 0.
    for (const auto& r : recorder->log())
        sounds += r.kind == platform::AudioRecorder::Kind::START;
    std::printf("sounds started: %d\n", sounds);
    check(sounds >= 4, "menu sounds played");
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    return demo::demoMain<WidgetScreen>(argc, argv, "widget_demo", "DUVESSA_WIDGET_SHOTS",
                                        "Duvessa widget demo", runHeadless);
}
