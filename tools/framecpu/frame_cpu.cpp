// CPU time per frame of the play screen in the program's own window host,
// against a bare SDL loop that shows a 480 x 320 picture scaled into the same
// 960 x 640 window, both at 30 frames per second on the real clock.
//
//   frame_cpu [--runs R] [--frames N]   R rounds (default 5) of the three
//       figures below, each in a fresh process, then their medians
//   frame_cpu --bare N [software]       the bare loop, N measured frames; with
//       "software", on SDL's software renderer over the window's own pixels
//       (what the program's window host uses without a graphics card), for
//       information beside the reference, which takes SDL's default renderer
//   frame_cpu --play N on|off [PNG]     the game, music and sound on or off;
//       with a path, the window's last picture is written there
//   frame_cpu --shots DIR               every frame of a fixed headless run
//       (seeded, on the virtual clock) as DIR/NNNN.png: the title's fade,
//       its switches, the way into a new game, a walk, the in-game menu
//       over the play screen; two builds that draw alike write equal files
//
// The game is the program as it ships (its root on the title menu, its
// window host, its sound device) on a store in memory. It is played into a
// new game through the window's input queue as a player would: the title's
// music and sound switches clicked when they are to be off, "New Game", the
// intro and the class story passed, the display's prompt passed. Time is the
// process's CPU time (every thread: the sound's mixing and the background
// work included) over N frames after a warm-up, divided by N. Run it with
// SDL_VIDEODRIVER=dummy or under Xvfb; SDL_AUDIODRIVER=dummy keeps sound off
// the machine's speakers.
#include "dv/App.h"
#include "dv/states/CreateCharState.h"
#include "dv/states/GameState.h"
#include "dv/states/MainMenuState.h"
#include "mirel/MrlGame.h"
#include "mirel/MrlState.h"
#include "platform/Bitmap.h"
#include "platform/Host.h"
#include "platform/Key.h"
#include "platform/LocalStoreMemory.h"
#include "platform/Random.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kStageW = 480, kStageH = 320, kScale = 2;
constexpr int kWarmUpFrames = 90;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double wallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The reference: a bare SDL program's window of the game's size, a texture
// of the stage's size written every frame and scaled into the window by the
// renderer, 30 frames per second.
int bareLoop(int measured, bool software) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kStageW * kScale, kStageH * kScale, SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_Renderer* renderer = software ? nullptr : SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kStageW, kStageH);
    if (!texture) return 1;
    std::vector<Uint32> pixels(size_t(kStageW) * kStageH);
    const int warmUp = 60;
    double startCpu = 0, startWall = 0;
    Uint32 next = SDL_GetTicks();
    for (int frame = 0; frame < warmUp + measured; ++frame) {
        if (frame == warmUp) {
            startCpu = processCpuMs();
            startWall = wallMs();
        }
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
        }
        const Uint32 now = SDL_GetTicks();
        if (now < next) SDL_Delay(next - now);
        next += 33;
        std::fill(pixels.begin(), pixels.end(), 0xFF000000u | Uint32(frame * 8));
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kStageW * 4);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    const double cpu = (processCpuMs() - startCpu) / measured;
    const double wall = (wallMs() - startWall) / measured;
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("%.4f %.4f\n", cpu, wall);
    return 0;
}

// Input for the window's queue, as SDL delivers a player's.
void pushKey(SDL_Keycode sym, bool down) {
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.sym = sym;
    ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    SDL_PushEvent(&ev);
}

void pushButton(int stageX, int stageY, bool down) {
    SDL_Event ev{};
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.button.x = stageX * kScale;
    ev.button.y = stageY * kScale;
    SDL_PushEvent(&ev);
}

void pushMove(int stageX, int stageY) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = stageX * kScale;
    ev.motion.y = stageY * kScale;
    SDL_PushEvent(&ev);
}

// What the program's window shows now, to a PNG file: its renderer's
// output, or without one, the window's own pixels.
bool saveWindow(const std::string& path) {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    if (!window) return false;
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    if (SDL_Renderer* renderer = SDL_GetRenderer(window)) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
        pixels.resize(size_t(w) * size_t(h));
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
            return false;
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
        w = surface->w;
        h = surface->h;
        pixels.resize(size_t(w) * size_t(h));
        if (SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
            return false;
    } else {
        return false;
    }
    for (auto& p : pixels)
        p |= 0xFF000000u;
    auto picture = platform::Bitmap::create(w, h, false);
    picture->setPixels(platform::IntRect{0, 0, w, h}, pixels);
    return picture->savePng(path);
}

// Steps run one a frame; a step that returns false is tried again at the
// next frame.
using Step = std::function<bool()>;

int playLoop(int measured, bool sound, const std::string& shot) {
    platform::SdlHost host(kStageW, kStageH, "Duvessa", kScale);
    dv::App::prepareFirstScreen();
    dv::App::Options options;
    options.soundDevice = true;
    options.store = std::make_shared<platform::LocalStoreMemory>();
    dv::App app(host, std::move(options));

    auto top = [&] { return app.root().state; };
    auto menu = [&] { return std::dynamic_pointer_cast<dv::MainMenuState>(top()); };
    auto create = [&] { return std::dynamic_pointer_cast<dv::CreateCharState>(top()); };
    auto play = [] { return dv::GameState::current(); };

    std::deque<Step> steps;
    auto waitFor = [&](std::function<bool()> cond) { steps.push_back(cond); };
    auto tap = [&](SDL_Keycode sym) {
        steps.push_back([sym] { return pushKey(sym, true), true; });
        steps.push_back([sym] { return pushKey(sym, false), true; });
    };
    auto click = [&](int x, int y) {
        steps.push_back([x, y] { return pushMove(x, y), true; });
        steps.push_back([x, y] { return pushButton(x, y, true), true; });
        steps.push_back([x, y] { return pushButton(x, y, false), true; });
        steps.push_back([] { return true; });
    };
    bool failed = false;
    auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "frame_cpu: %s\n", what);
            failed = true;
            host.quit();
        }
        return true;
    };

    waitFor([&] { return menu() && menu()->finishedAddingGuiElements; });
    if (!sound) {
        // The title's switches: music in the top right corner's upper
        // 20 rows, sound in the 24 below.
        click(kStageW - 75, 10);
        click(kStageW - 75, 32);
        steps.push_back([&] {
            return check(!mirel::MrlState::musicOn && !mirel::MrlState::sfxOn, "the switches did not go off");
        });
    }
    steps.push_back([&] {
        const auto texts = menu()->itemTexts();
        return check(!texts.empty() && menu()->menu->currentItem == 0, "\"New Game\" is not the first item");
    });
    tap(SDLK_RETURN);
    waitFor([&] { return create() && create()->scroller && create()->scroller->respondInput; });
    tap(SDLK_SPACE);
    tap(SDLK_SPACE);
    waitFor([&] { return create() && !create()->storyScreen && create()->state == 1; });
    tap(SDLK_RETURN);
    waitFor([&] { return play() && play()->scroller && play()->scroller->respondInput; });
    tap(SDLK_SPACE);
    waitFor([&] { return play() && play()->gameUI; });
    tap(SDLK_SPACE);
    waitFor([&] { return play() && play()->started; });

    int frames = -1;
    double startCpu = 0, startWall = 0, cpu = 0, wall = 0;
    const double giveUp = wallMs() + 60000;
    host.stage().addEventListener(platform::events::ENTER_FRAME, [&](platform::Event&) {
        if (!steps.empty()) {
            if (steps.front()()) steps.pop_front();
            if (wallMs() > giveUp) check(false, "gave up on the way to the play screen");
            return;
        }
        if (++frames == kWarmUpFrames) {
            startCpu = processCpuMs();
            startWall = wallMs();
        } else if (frames == kWarmUpFrames + measured) {
            cpu = (processCpuMs() - startCpu) / measured;
            wall = (wallMs() - startWall) / measured;
            if (!shot.empty()) check(saveWindow(shot), "the window's picture was not written");
            host.quit();
        }
    });
    host.run();
    if (failed) return 1;
    std::printf("%.4f %.4f\n", cpu, wall);
    return 0;
}

int shots(const std::string& folder) {
    platform::Random::seed(1234);
    platform::HeadlessHost host(kStageW, kStageH);
    dv::App::Options options;
    options.store = std::make_shared<platform::LocalStoreMemory>();
    dv::App app(host, std::move(options));
    int written = 0;
    bool failed = false;
    // Each frame event writes the frame drawn before it.
    host.stage().addEventListener(platform::events::ENTER_FRAME, [&](platform::Event&) {
        const platform::Bitmap* frame = host.stage().frameBitmap().get();
        if (!frame) return;
        char name[32];
        std::snprintf(name, sizeof name, "/%04d.png", written++);
        failed = failed || !frame->savePng(folder + name);
    });
    auto top = [&] { return app.root().state; };
    auto menu = [&] { return std::dynamic_pointer_cast<dv::MainMenuState>(top()); };
    auto create = [&] { return std::dynamic_pointer_cast<dv::CreateCharState>(top()); };
    auto play = [] { return dv::GameState::current(); };
    using namespace platform::key;

    app.stepUntil([&] { return menu() && menu()->finishedAddingGuiElements; }, "the title menu");
    app.click(kStageW - 75, 10);
    app.step(5);
    app.click(kStageW - 75, 32);
    app.step(5);
    app.tapKey(ENTER);
    app.stepUntil([&] { return create() && create()->scroller && create()->scroller->respondInput; },
                  "the intro");
    app.tapKey(SPACE);
    app.tapKey(SPACE);
    app.stepUntil([&] { return create() && !create()->storyScreen && create()->state == 1; }, "the classes");
    app.tapKey(RIGHT);
    app.step(10);
    app.tapKey(LEFT);
    app.step(10);
    app.tapKey(ENTER);
    app.stepUntil([&] { return play() && play()->scroller && play()->scroller->respondInput; }, "the story");
    app.tapKey(SPACE);
    app.stepUntil([&] { return play() && play()->gameUI; }, "the display");
    app.tapKey(SPACE);
    app.stepUntil([&] { return play() && play()->started; }, "the game");
    app.step(30);
    for (const platform::Key& way : {RIGHT, RIGHT, DOWN, DOWN, LEFT, LEFT, UP, UP, RIGHT, DOWN}) {
        app.tapKey(way);
        app.step(12);
    }
    app.tapKey(ESCAPE);
    app.step(40);
    app.tapKey(ESCAPE);
    app.step(40);
    if (failed) {
        std::fprintf(stderr, "frame_cpu: a frame was not written under %s\n", folder.c_str());
        return 1;
    }
    std::printf("%d frames written under %s\n", written, folder.c_str());
    return 0;
}

struct Figure {
    double cpu = 0, wall = 0;
};

bool measure(const std::string& self, const std::string& args, Figure& out) {
    const std::string command = "'" + self + "' " + args;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    const bool read = std::fscanf(pipe, "%lf %lf", &out.cpu, &out.wall) == 2;
    return pclose(pipe) == 0 && read;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int rounds(int runs, int measured) {
    char path[4096];
    const ssize_t len = readlink("/proc/self/exe", path, sizeof path - 1);
    if (len <= 0) return 1;
    const std::string self(path, size_t(len));
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::printf("video driver %s, %d measured frames a run, %d runs\n", driver ? driver : "(default)",
                measured, runs);
    // The reference, the game with music and sound on and off, and for
    // information a bare loop on SDL's software renderer.
    const char* names[] = {"bare", "sound on", "sound off", "bare sw"};
    const std::string frames = std::to_string(measured);
    const std::string args[] = {"--bare " + frames, "--play " + frames + " on", "--play " + frames + " off",
                                "--bare " + frames + " software"};
    std::vector<double> cpu[4], wall[4];
    for (int r = 0; r < runs; ++r) {
        for (int i = 0; i < 4; ++i) {
            Figure f;
            if (!measure(self, args[i], f)) {
                std::fprintf(stderr, "frame_cpu: the %s run failed\n", names[i]);
                return 1;
            }
            cpu[i].push_back(f.cpu);
            wall[i].push_back(f.wall);
            std::printf("run %d %-9s %.3f ms CPU a frame (%.2f ms apart)\n", r + 1, names[i], f.cpu, f.wall);
            std::fflush(stdout);
        }
    }
    const double bare = median(cpu[0]);
    for (int i = 0; i < 4; ++i)
        std::printf("median %-9s %.3f ms CPU a frame, %.2f x the bare loop\n", names[i], median(cpu[i]),
                    median(cpu[i]) / bare);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        int runs = 5, measured = 300;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--bare" && i + 1 < argc)
                return bareLoop(std::max(1, std::atoi(argv[i + 1])),
                                i + 2 < argc && std::strcmp(argv[i + 2], "software") == 0);
            if (arg == "--play" && i + 2 < argc)
                return playLoop(std::max(1, std::atoi(argv[i + 1])), std::strcmp(argv[i + 2], "off") != 0,
                                i + 3 < argc ? argv[i + 3] : "");
            if (arg == "--shots" && i + 1 < argc) return shots(argv[i + 1]);
            if (arg == "--runs" && i + 1 < argc)
                runs = std::max(1, std::atoi(argv[++i]));
            else if (arg == "--frames" && i + 1 < argc)
                measured = std::max(1, std::atoi(argv[++i]));
            else {
                std::fprintf(
                    stderr,
                    "usage: frame_cpu [--runs R] [--frames N] | --bare N [software] | --play N on|off "
                    "[PNG] | --shots DIR\n");
                return 2;
            }
        }
        return rounds(runs, measured);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frame_cpu: %s\n", e.what());
        return 1;
    }
}
