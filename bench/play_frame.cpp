// One frame of the play screen (the update and the drawing of the whole
// stage) on a populated floor with every monster in view, through the real
// program: its own start-up and root, from the title menu into a new game by
// keys as a player does.
//   BM_PlayFrame, BM_PlayFrameFeedback: on the headless host (virtual clock,
//     no window), the engine's frame alone.
//   BM_PlayFrameSdlLoop/sound:1|0: the whole loop of the window host on the
//     video driver in use (run with SDL_VIDEODRIVER=dummy, or under Xvfb),
//     the frame scaled into a 960 x 640 window, the keys pushed as SDL
//     events; with the sound device open, music and sound on (1) or
//     switched off by the menu's switches (0). CPU of the whole process
//     per frame at the game's rate.
//   BM_BareSdlLoopReference: the reference for those, a bare SDL loop that
//     uploads a 480 x 320 picture and presents it scaled to the same window,
//     at the same rate.
#include "Brief.h"
#include "data/Registery.h"
#include "dv/App.h"
#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvPlayer.h"
#include "dv/states/CreateCharState.h"
#include "dv/states/GameState.h"
#include "dv/states/MainMenuState.h"
#include "dv/ui/GameUI.h"
#include "mirel/MrlGame.h"
#include "platform/Host.h"
#include "platform/Key.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"
#include "platform/Random.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The key that the screen on top waits for on the way from the title to a
// started game ("New Game", the intro story, the first class, the class
// story, the display), or none while it waits for nothing.
std::optional<platform::Key> keyTowardsGame(mirel::MrlGame& root) {
    const mirel::MrlStatePtr top = root.state;
    if (auto menu = std::dynamic_pointer_cast<dv::MainMenuState>(top))
        return menu->finishedAddingGuiElements ? std::optional(platform::key::ENTER) : std::nullopt;
    if (auto create = std::dynamic_pointer_cast<dv::CreateCharState>(top)) {
        if (create->storyScreen)
            return create->scroller && create->scroller->respondInput ? std::optional(platform::key::SPACE)
                                                                      : std::nullopt;
        return create->state == 1 ? std::optional(platform::key::ENTER) : std::nullopt;
    }
    if (auto play = std::dynamic_pointer_cast<dv::GameState>(top)) {
        if (play->started) return std::nullopt;
        if (play->gameUI || (play->scroller && play->scroller->respondInput)) return platform::key::SPACE;
    }
    return std::nullopt;
}

bool gameStarted() {
    auto play = dv::GameState::current();
    return play && play->started;
}

// Every monster of the floor onto the free floor tiles nearest the hero,
// and the whole floor shown.
void gatherMonsters() {
    auto level = data::Registery::getLevel();
    auto hero = data::Registery::getPlayer();
    const mirel::MrlPoint at = *hero->getTilePos();
    std::vector<mirel::MrlPoint> free;
    for (int ty = 0; ty < level->heightInTiles; ++ty)
        for (int tx = 0; tx < level->widthInTiles; ++tx)
            if (!level->isBlockingMovement(tx, ty, true) && !(tx == at.x && ty == at.y))
                free.emplace_back(tx, ty);
    std::sort(free.begin(), free.end(), [&](const mirel::MrlPoint& a, const mirel::MrlPoint& b) {
        return std::hypot(a.x - at.x, a.y - at.y) < std::hypot(b.x - at.x, b.y - at.y);
    });
    const auto mobs = level->mobs;
    for (size_t i = 0; i < mobs.size() && i < free.size(); ++i) {
        auto mob = std::dynamic_pointer_cast<dv::DvMob>(mobs[i]);
        if (!mob) continue;
        mob->setTilePos(static_cast<int>(free[i].x), static_cast<int>(free[i].y));
        const mirel::MrlPoint pixel = level->getPixelPositionOfTile(free[i].x, free[i].y);
        mob->x = pixel.x;
        mob->y = pixel.y;
    }
    level->showAll(dv::GameState::current().get());
    for (const auto& mob : level->mobs)
        if (auto creature = std::dynamic_pointer_cast<dv::DvMob>(mob)) creature->setVisible(true);
}

// The program on a fresh store and seed, a new game started from the
// title, every monster gathered round the hero, a second played.
struct StartedGame {
    platform::HeadlessHost host{480, 320};
    std::unique_ptr<dv::App> app;
    StartedGame() {
        platform::Random::seed(4321);
        dv::App::Options options;
        options.store = std::make_shared<platform::LocalStoreMemory>();
        app = std::make_unique<dv::App>(host, std::move(options));
        app->step();
        for (int frame = 0; !gameStarted(); ++frame) {
            if (frame > 3000) throw std::runtime_error("no game started from the title");
            if (auto key = keyTowardsGame(app->root())) app->tapKey(*key);
            app->step(5);
        }
        gatherMonsters();
        app->step(30);
    }
    ~StartedGame() {
        app.reset();
        dv::App::resetStatics();
    }
};

void BM_PlayFrame(benchmark::State& state) {
    StartedGame game;
    dv::App& app = *game.app;
    for (auto _ : state)
        app.step();
    state.counters["monsters"] = static_cast<double>(data::Registery::getLevel()->mobs.size());
    int shown = 0;
    for (const auto& mob : data::Registery::getLevel()->mobs)
        if (auto creature = std::dynamic_pointer_cast<dv::DvMob>(mob);
            creature && creature->visible && creature->onScreen())
            ++shown;
    state.counters["on_screen"] = shown;
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond);

// The same frame with the display's feedback running all the time: three
// floating texts over creatures and an injury burst, renewed each second
// (a text lives 1.1 s, a burst 1 s).
void BM_PlayFrameFeedback(benchmark::State& state) {
    StartedGame game;
    dv::App& app = *game.app;
    auto hero = data::Registery::getPlayer();
    std::vector<std::shared_ptr<dv::DvActor>> shown;
    for (const auto& mob : data::Registery::getLevel()->mobs)
        if (auto creature = std::dynamic_pointer_cast<dv::DvActor>(mob); creature && shown.size() < 2)
            shown.push_back(creature);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) {
            dv::GameUI::showDamageText(*hero, 12);
            for (const auto& creature : shown)
                dv::GameUI::showDamageText(*creature, 7);
            dv::GameUI::doInjureEffect(shown.empty() ? static_cast<dv::DvActor&>(*hero) : *shown.front());
        }
        app.step();
    }
}
BENCHMARK(BM_PlayFrameFeedback)->Unit(benchmark::kMillisecond);

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A key as the window delivers it, through SDL's event queue.
void pushKey(const platform::Key& key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key.code == platform::key::ENTER.code ? SDLK_RETURN : SDLK_SPACE;
    event.key.keysym.scancode =
        key.code == platform::key::ENTER.code ? SDL_SCANCODE_RETURN : SDL_SCANCODE_SPACE;
    SDL_PushEvent(&event);
}

// Frames before the measured ones: the tracks and effects that start-up
// and the new game render on background threads are done by then. All
// frames run at the game's rate (30 a second): the sound is mixed by real
// time, so the CPU of a frame is that of a 30th of a second of play.
const int WARM_UP = benchBrief() ? 5 : 90, MEASURED = benchBrief() ? 5 : 150;

void BM_PlayFrameSdlLoop(benchmark::State& state) {
    const bool sound = state.range(0) != 0;
    double cpuMs = 0;
    for (auto _ : state) {
        platform::Random::seed(4321);
        platform::SdlHost host(480, 320, "Duvessa", 2);
        dv::App::prepareFirstScreen();
        dv::App::Options options;
        options.store = std::make_shared<platform::LocalStoreMemory>();
        options.soundDevice = true;
        dv::App app(host, std::move(options));
        int frame = 0, inPlay = 0;
        std::optional<platform::Key> held;
        double startCpu = 0;
        host.stage().addEventListener(platform::events::ENTER_FRAME, [&](platform::Event&) {
            ++frame;
            if (held) {
                pushKey(*held, false);
                held.reset();
            } else if (!gameStarted() && frame % 5 == 0) {
                held = keyTowardsGame(app.root());
                if (held) pushKey(*held, true);
            }
            if (!gameStarted()) {
                if (frame > 3000) host.quit();
                return;
            }
            ++inPlay;
            if (inPlay == 1) {
                gatherMonsters();
                if (!sound) {
                    auto menu = std::make_shared<dv::MainMenuState>();
                    menu->setMusic(false);
                    menu->setSFX(false);
                }
            } else if (inPlay == WARM_UP) {
                startCpu = processCpuMs();
            } else if (inPlay == WARM_UP + MEASURED) {
                cpuMs = (processCpuMs() - startCpu) / MEASURED;
                host.quit();
            }
        });
        host.run();
        if (inPlay < WARM_UP + MEASURED) state.SkipWithError("no game started from the title");
    }
    dv::App::resetStatics();
    state.counters["cpu_ms/frame"] = cpuMs;
}
BENCHMARK(BM_PlayFrameSdlLoop)
    ->ArgName("sound")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_BareSdlLoopReference(benchmark::State& state) {
    double cpuMs = 0;
    for (auto _ : state) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960,
                                              640, SDL_WINDOW_RESIZABLE);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                            SDL_TEXTUREACCESS_STREAMING, 480, 320)
                                        : nullptr;
        if (!texture) {
            state.SkipWithError("no window");
            break;
        }
        std::vector<uint32_t> pixels(480 * 320);
        double next = SDL_GetTicks();
        for (int frame = 0; frame < WARM_UP + MEASURED; ++frame) {
            if (frame == WARM_UP) cpuMs = processCpuMs();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            const double now = SDL_GetTicks();
            if (now < next) SDL_Delay(static_cast<Uint32>(next - now));
            next += 1000.0 / 30;
            std::fill(pixels.begin(), pixels.end(), 0xFF000000u | static_cast<uint32_t>(frame));
            SDL_UpdateTexture(texture, nullptr, pixels.data(), 480 * 4);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
        cpuMs = (processCpuMs() - cpuMs) / MEASURED;
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    state.counters["cpu_ms/frame"] = cpuMs;
}
BENCHMARK(BM_BareSdlLoopReference)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
