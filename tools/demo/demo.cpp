// engine_demo: keys, pointer and the screen effects on one engine screen.
//
//   engine_demo                  a window: arrows or WASD move the hero, the
//                                pointer drags it, F flashes, G fades out and
//                                back in, Q shakes, SPACE plays a sound, Esc quits
//   engine_demo --headless DIR   plays a script on the headless host and writes
//                                its screenshots into DIR (also DUVESSA_DEMO_SHOTS)
//
// The screen runs on the engine's application root (MrlGame), which feeds it
// keys and pointer and draws it and the screen effects.

#include "DemoMain.h"
#include "assets/fonts/FontAnonymousPro.h"
#include "assets/sound/LevelUp.h"
#include "mirel/MrlFade.h"
#include "mirel/MrlFlash.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlMouse.h"
#include "mirel/MrlQuake.h"
#include "mirel/MrlState.h"
#include "platform/Audio.h"
#include "platform/AudioRecorder.h"
#include "platform/Host.h"
#include "platform/Key.h"
#include "platform/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace mirel;

namespace {

constexpr int W = demo::WIDTH, H = demo::HEIGHT;
// Pixels per second of the keyboard walk.
constexpr double SPEED = 120;

platform::BitmapPtr floorPicture() {
    auto b = platform::Bitmap::create(W, H, false, 0xFF1E2230);
    for (int ty = 0; ty < H / 16; ++ty)
        for (int tx = 0; tx < W / 16; ++tx) {
            uint32_t c = ((tx + ty) % 2) ? 0xFF283040 : 0xFF232A38;
            b->fillRect({tx * 16, ty * 16, 16, 16}, c);
            b->fillRect({tx * 16, ty * 16, 16, 1}, 0xFF30394C);
        }
    // Pillars, so that a shake shows against fixed things.
    for (int i = 0; i < 4; ++i) {
        int x = 64 + i * 112;
        b->fillRect({x, 208, 24, 48}, 0xFF6B5B45);
        b->fillRect({x, 208, 24, 4}, 0xFF9C8664);
    }
    return b;
}

// A 16 x 16 figure drawn at twice its size.
platform::BitmapPtr heroPicture() {
    static const char* rows[16] = {
        "......oooo......", ".....oyyyyo.....", "....oyyyyyyo....", "....oykyykyo....",
        "....oyyyyyyo....", ".....oyrryo.....", "......oooo......", "....obbbbbbo....",
        "...obbwbbwbbo...", "...obbbbbbbbo...", "...oyobbbbyoo...", "....oobbbbo.....",
        ".....obbbbo.....", ".....oboobo.....", ".....oboobo.....", "....ooo..ooo....",
    };
    auto b = platform::Bitmap::create(32, 32, true, 0);
    for (int v = 0; v < 16; ++v)
        for (int u = 0; u < 16; ++u) {
            uint32_t c = 0;
            switch (rows[v][u]) {
            case 'o':
                c = 0xFF101018;
                break;
            case 'y':
                c = 0xFFF2C98A;
                break;
            case 'k':
                c = 0xFF202020;
                break;
            case 'r':
                c = 0xFFC0392B;
                break;
            case 'b':
                c = 0xFF2E6DB4;
                break;
            case 'w':
                c = 0xFFE8E8E8;
                break;
            default:
                continue;
            }
            b->fillRect({u * 2, v * 2, 2, 2}, c);
        }
    return b;
}

platform::BitmapPtr legendPicture() {
    dv::FontAnonymousPro::instance();
    platform::TextField field(W - 8, 18);
    platform::TextFormat f;
    f.font = "FontAnonymousPro";
    f.size = 12;
    f.color = 0xFFFFFF;
    field.setFormat(f);
    field.setText("arrows/WASD or drag: move  F flash  G fade  Q shake  SPACE sound");
    auto b = platform::Bitmap::create(W - 8, 18, true, 0x00000000);
    field.draw(*b, 0, 0);
    return b;
}

class DemoScreen : public MrlState {
public:
    MrlSpritePtr hero;
    std::shared_ptr<platform::AudioClip> sound = std::make_shared<dv::LevelUp>();
    int effectsStarted = 0;

    void create() override {
        MrlState::create();
        auto floor = std::make_shared<MrlSprite>();
        floor->loadSuppliedGraphic(floorPicture());
        add(floor);
        auto legend = std::make_shared<MrlSprite>(4, 4);
        legend->loadSuppliedGraphic(legendPicture());
        legend->zIndex = 10;
        add(legend);
        hero = std::make_shared<MrlSprite>(80, 120);
        hero->loadSuppliedGraphic(heroPicture());
        hero->zIndex = 5;
        add(hero);
        hero->toggleDrag(true);
    }

    // Actions go off at the release, so a press and release between two
    // frames (which reads just released, never just pressed) still counts.
    void update() override {
        MrlState::update();
        auto& k = *MrlGraphics::keys;
        if (!hero->isDragging) {
            int dx = (k.RIGHT || k.D) - (k.LEFT || k.A);
            int dy = (k.DOWN || k.S) - (k.UP || k.W);
            hero->x = std::clamp(hero->x + dx * SPEED * MrlGraphics::elapsed, 0.0, W - hero->width);
            hero->y = std::clamp(hero->y + dy * SPEED * MrlGraphics::elapsed, 24.0, H - hero->height);
        }
        if (k.justReleased(platform::key::F)) {
            MrlGraphics::flash->start(0xFFFF0000, 0.4, nullptr, true);
            ++effectsStarted;
        }
        if (k.justReleased(platform::key::G)) {
            // The completion runs in every frame once the fade is complete;
            // the forced fade-in replaces it, so it runs once.
            MrlGraphics::fade->start(
                true, 0xFF000000, 0.5,
                [] { MrlGraphics::fade->start(false, 0xFF000000, 0.5, nullptr, true); }, true);
            ++effectsStarted;
        }
        if (k.justReleased(platform::key::Q)) {
            MrlGraphics::quake->start(0.05, 0.5);
            ++effectsStarted;
        }
        if (k.justReleased(platform::key::SPACE)) {
            sound->play();
            ++effectsStarted;
        }
        if (k.justReleased(platform::key::ESCAPE))
            if (auto* host = platform::Host::current()) host->quit();
    }
};

int runHeadless(const std::string& dir) {
    namespace key = platform::key;
    std::filesystem::create_directories(dir);
    auto recorder = std::make_shared<platform::AudioRecorder>();
    platform::HeadlessHost host(W, H);
    demo::DemoApp<DemoScreen> session(host, false, recorder);
    mirel::MrlApp& app = session.app;
    app.step(5);
    auto& hero = *session.screen->hero;
    int failures = 0;
    auto shot = [&](const char* name) {
        try {
            app.screenshot(dir + "/" + name + ".png");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ++failures;
        }
        std::printf("%-10s hero (%.0f, %.0f)  flash %d  fade %.2f  shake (%d, %d)\n", name, hero.x, hero.y,
                    MrlGraphics::flash->exists,
                    MrlGraphics::fade->exists ? MrlGraphics::fade->getAlpha() : 0.0, MrlGraphics::quake->x,
                    MrlGraphics::quake->y);
    };
    // Actions go off at the release.
    auto tapKey = [&](const platform::Key& k) {
        app.tapKey(k);
        app.step();
    };

    shot("01-start");

    const double startX = hero.x, startY = hero.y;
    app.keyDown(key::RIGHT);
    app.step(30);
    app.keyUp(key::RIGHT);
    app.keyDown(key::S);
    app.step(15);
    app.keyUp(key::S);
    app.step();
    shot("02-keys");
    if (!(hero.x > startX + 100 && hero.y > startY + 40)) {
        std::fprintf(stderr, "the keys did not move the hero\n");
        ++failures;
    }

    // Drag from the figure's middle to the upper right; the press comes
    // with no move before it, as a touch would.
    const double gx = hero.x + 16, gy = hero.y + 16;
    app.drag(gx, gy, 400, 70, 12);
    app.step();
    shot("03-drag");
    if (!(std::abs(hero.x + 16 - 400) <= 1 && std::abs(hero.y + 16 - 70) <= 1)) {
        std::fprintf(stderr, "the drag did not carry the hero\n");
        ++failures;
    }

    tapKey(key::F);
    shot("04-flash");
    app.step(15);
    tapKey(key::Q);
    app.step(2);
    shot("05-shake");
    app.step(15);
    tapKey(key::G);
    app.step(7);
    shot("06-fade");
    app.step(40);
    shot("07-after");
    tapKey(key::SPACE);

    bool played = false;
    for (const auto& r : recorder->log())
        if (r.kind == platform::AudioRecorder::Kind::START) {
            std::printf("sound      started %s\n", r.sound.c_str());
            played |= r.sound == "dv.LevelUp";
        }
    if (!played || session.screen->effectsStarted != 4) {
        std::fprintf(stderr, "expected four effects and the sound, saw %d effects\n",
                     session.screen->effectsStarted);
        ++failures;
    }
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    return demo::demoMain<DemoScreen>(argc, argv, "engine_demo", "DUVESSA_DEMO_SHOTS", "Duvessa engine demo",
                                      runHeadless);
}
