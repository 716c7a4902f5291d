#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/KeyMap.h"
#include "platform/NearestBlit.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

volatile std::sig_atomic_t g_closeSignal = 0;

void onCloseSignal(int) {
    g_closeSignal = 1;
}

constexpr int kCloseSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The frame steps' clock counts from the moment the window is open, as the
// headless host's counts from its making: the engine's first frame step
// measures from the clock's 0, and the time the program took to open its
// window is no frame time lost. The frames' schedule starts there too.
int64_t g_windowOpened = 0;

int64_t sinceWindowOpened() {
    return Clock::realTime() - g_windowOpened;
}

SDL_SystemCursor systemCursor(const std::string& name) {
    if (name == "button" || name == "hand") return SDL_SYSTEM_CURSOR_HAND;
    if (name == "ibeam") return SDL_SYSTEM_CURSOR_IBEAM;
    return SDL_SYSTEM_CURSOR_ARROW;
}

// Whether the window system will carry out a full-screen request. On X11 the
// window manager does, and only one that lists _NET_WM_STATE_FULLSCREEN in
// the root's _NET_SUPPORTED; with none, SDL still takes the window for full
// screen at the display's size while the window itself never changes, and
// takes it back at that size, so the picture would be drawn too large.
bool windowSystemDoesFullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (supported == None || fullScreen == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool listed = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        listed = std::find(atoms, atoms + count, fullScreen) != atoms + count;
    }
    if (data) XFree(data);
    return listed;
}

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Whether an OpenGL renderer's triangles are drawn by the processor (Mesa's
// llvmpipe, softpipe or swrast, as under Xvfb or without a graphics
// driver). Its texture upload, scaled draw and read-back for the window cost
// several times what scaling the stage into the window's own pixels does.
bool rastersOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(text, soft)) return true;
    return false;
}

// Window pixels that hold the stage's ARGB words as they are: 32-bit with
// red, green and blue where ARGB8888 has them (the fourth byte is alpha or
// unused).
bool takesStageWords(const SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// Whether a frame is due at `now` (ms), moving `next` on by one period when
// it is. Frames are due on a fixed schedule so that rounding of the period
// does not drift; after a stall the schedule restarts instead of catching up.
bool frameDue(double& next, int64_t now, int frameRate) {
    if (double(now) < next) return false;
    const double period = 1000.0 / std::max(1, frameRate);
    next += period;
    if (double(now) - next > 4 * period) next = double(now) + period;
    return true;
}

} // namespace

struct SdlHost::Impl {
    explicit Impl(SdlHost& owner) : host(owner) {}

    SdlHost& host;
    // When the window was open (ms of the real clock): the first frame is
    // due then, the others a period apart.
    int64_t opened = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Frames are scaled straight into the window's pixels, which the
    // software renderer presents (no texture); the stage picture as an SDL
    // surface for windows of other pixel formats.
    bool drawsIntoWindow = false;
    SDL_Surface* frameSurface = nullptr;
    std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> cursors{};
    std::string shownCursor;
    int shownVisible = -1;
    std::array<struct sigaction, std::size(kCloseSignals)> oldActions{};
    bool deactivated = false;
    // A video driver without a window system has no input that could end
    // a wait early, and SDL would wait for its events by polling every
    // millisecond: there the loop sleeps until the frame is due and then
    // takes what was queued.
    bool noInput = false;

    // Full screen that the window system would not give: the window itself
    // covers the display, and goes back to the place and size kept here.
    bool coversDisplay = false;
    SDL_Rect windowed{};

    // Last pointer position on the stage and the button state, for the
    // events that carry no position of their own.
    double pointerX = 0, pointerY = 0;
    bool buttonDown = false;

    // The finger that drives the pointer; further fingers are ignored.
    SDL_FingerID finger = -1;
    bool fingerActive = false;
    double pressX = 0, pressY = 0;
    int64_t pressTime = 0;

    // Waits for events until the frame due at `next` (ms), and hands on
    // those that came and a close signal.
    void pumpEvents(double next);
    // One frame: its update, then the window's state, the cursor and the picture.
    void showFrame();

    // Event translation: SDL's events into the stage's.
    void handle(const SDL_Event& ev);
    void windowEvent(const SDL_WindowEvent& w);
    void key(const SDL_KeyboardEvent& k, const char* type);
    void mouseButton(const SDL_MouseButtonEvent& b, bool down);
    void fingerEvent(const SDL_TouchFingerEvent& f, Uint32 type);
    void dispatch(const char* type, bool withCapture);
    // The pointer's place on the stage from a window position.
    void toStage(double wx, double wy);
    void closeRequest();

    void applyCursor();
    void applyDisplayState();
    // Where the stage shows, letterboxed, in output of that size.
    SDL_Rect placed(int outputW, int outputH) const;
    // The stage scaled into the window's pixels, the rest of the window
    // black; the software renderer has nothing queued and presents them.
    void drawIntoWindow(const Bitmap& frame);
    void present();
};

SdlHost::Letterbox SdlHost::letterbox(int windowW, int windowH, int stageW, int stageH) {
    if (windowW <= 0 || windowH <= 0 || stageW <= 0 || stageH <= 0) return {0, 0, 1};
    double scale = std::min(double(windowW) / stageW, double(windowH) / stageH);
    return {(windowW - stageW * scale) / 2, 0, scale};
}

SdlHost::SdlHost(int width, int height, const std::string& title, int windowScale)
    : Host(width, height), _impl(std::make_unique<Impl>(*this)) {
    // Our own handlers turn a termination request into the save-and-quit
    // path; SDL's would only post a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches are handled as touches; SDL's mouse copies would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window's pixels (the software renderer's target) are the window
    // system's own buffer, not a texture of a hidden OpenGL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    Impl& im = *_impl;
    windowScale = std::max(1, windowScale);
    im.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width * windowScale, height * windowScale, SDL_WINDOW_RESIZABLE);
    if (im.window) {
        // A graphics card's renderer scales the stage's texture; without
        // one, SDL's software renderer keeps the window's own pixels, and
        // the stage is scaled straight into them.
        im.renderer = SDL_CreateRenderer(im.window, -1, 0);
        if (im.renderer && rastersOnProcessor(im.renderer)) {
            SDL_DestroyRenderer(im.renderer);
            im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_SOFTWARE);
            if (!im.renderer) im.renderer = SDL_CreateRenderer(im.window, -1, 0);
        }
        if (!im.renderer) im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_SOFTWARE);
        im.drawsIntoWindow =
            im.renderer && isSoftwareRenderer(im.renderer) && SDL_GetWindowSurface(im.window) != nullptr;
    }
    if (im.renderer && !im.drawsIntoWindow) {
        im.texture = SDL_CreateTexture(im.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       width, height);
    }
    if (!im.texture && !im.drawsIntoWindow) {
        std::string err = SDL_GetError();
        if (im.renderer) SDL_DestroyRenderer(im.renderer);
        if (im.window) SDL_DestroyWindow(im.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        release();
        throw std::runtime_error("SDL window: " + err);
    }
    if (im.texture) SDL_SetTextureBlendMode(im.texture, SDL_BLENDMODE_NONE);
    SDL_SetWindowMinimumSize(im.window, width, height);

    g_closeSignal = 0;
    for (size_t i = 0; i < std::size(kCloseSignals); ++i) {
        struct sigaction sa {};
        sa.sa_handler = onCloseSignal;
        sa.sa_flags = SA_RESTART;
        sigemptyset(&sa.sa_mask);
        sigaction(kCloseSignals[i], &sa, &im.oldActions[i]);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    im.noInput = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    im.opened = g_windowOpened = Clock::realTime();
    Clock::setSource(&sinceWindowOpened);
}

SdlHost::~SdlHost() {
    Impl& im = *_impl;
    for (size_t i = 0; i < std::size(kCloseSignals); ++i)
        sigaction(kCloseSignals[i], &im.oldActions[i], nullptr);
    for (SDL_Cursor* c : im.cursors)
        if (c) SDL_FreeCursor(c);
    if (im.frameSurface) SDL_FreeSurface(im.frameSurface);
    if (im.texture) SDL_DestroyTexture(im.texture);
    if (im.renderer) SDL_DestroyRenderer(im.renderer);
    SDL_DestroyWindow(im.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    release();
}

void SdlHost::Impl::dispatch(const char* type, bool withCapture) {
    Event e;
    e.type = type;
    e.stageX = pointerX;
    e.stageY = pointerY;
    e.buttonDown = buttonDown;
    host.stage().dispatchEvent(e, withCapture);
}

void SdlHost::Impl::toStage(double wx, double wy) {
    const Stage& stage = host.stage();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    Letterbox lb = letterbox(ww, wh, stage.stageWidth(), stage.stageHeight());
    pointerX = (wx - lb.x) / lb.scale;
    pointerY = (wy - lb.y) / lb.scale;
}

void SdlHost::Impl::closeRequest() {
    if (!deactivated) {
        deactivated = true;
        dispatch(events::DEACTIVATE, false);
    }
    host._quitRequested = true;
}

void SdlHost::Impl::key(const SDL_KeyboardEvent& k, const char* type) {
    int code = KeyMap::keyCode(k.keysym);
    if (code == 0) return;
    Event e;
    e.type = type;
    e.keyCode = code;
    e.charCode = KeyMap::charCode(k.keysym);
    host.stage().dispatchEvent(e);
}

void SdlHost::Impl::handle(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_QUIT:
        closeRequest();
        break;
    case SDL_WINDOWEVENT:
        windowEvent(ev.window);
        break;
    case SDL_KEYDOWN:
        key(ev.key, events::KEY_DOWN);
        break;
    case SDL_KEYUP:
        key(ev.key, events::KEY_UP);
        break;
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        toStage(ev.motion.x, ev.motion.y);
        dispatch(events::MOUSE_MOVE, true);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(ev.button, ev.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        fingerEvent(ev.tfinger, ev.type);
        break;
    default:
        break;
    }
}

void SdlHost::Impl::windowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        closeRequest();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        dispatch(events::FOCUS_OUT, false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        dispatch(events::FOCUS_IN, false);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        dispatch(events::MOUSE_OUT, false);
        break;
    case SDL_WINDOWEVENT_ENTER:
        dispatch(events::MOUSE_OVER, false);
        break;
    default:
        break;
    }
}

void SdlHost::Impl::mouseButton(const SDL_MouseButtonEvent& b, bool down) {
    if (b.which == SDL_TOUCH_MOUSEID) return;
    toStage(b.x, b.y);
    if (b.button == SDL_BUTTON_LEFT) {
        buttonDown = down;
        dispatch(down ? events::MOUSE_DOWN : events::MOUSE_UP, true);
    } else if (b.button == SDL_BUTTON_RIGHT && down) {
        dispatch(events::RIGHT_MOUSE_DOWN, true);
    }
}

void SdlHost::Impl::fingerEvent(const SDL_TouchFingerEvent& f, Uint32 type) {
    if (type == SDL_FINGERDOWN && !fingerActive) {
        fingerActive = true;
        finger = f.fingerId;
    } else if (!fingerActive || f.fingerId != finger) {
        return;
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    toStage(f.x * ww, f.y * wh);
    if (type == SDL_FINGERDOWN) {
        buttonDown = true;
        pressX = pointerX;
        pressY = pointerY;
        pressTime = Clock::realTime();
        dispatch(events::MOUSE_DOWN, true);
    } else if (type == SDL_FINGERMOTION) {
        dispatch(events::MOUSE_MOVE, true);
    } else {
        fingerActive = false;
        buttonDown = false;
        dispatch(events::MOUSE_UP, true);
        if (Clock::realTime() - pressTime <= TAP_MAX_MS &&
            std::hypot(pointerX - pressX, pointerY - pressY) <= TAP_MAX_DISTANCE)
            dispatch(events::TAP, true);
    }
}

void SdlHost::Impl::applyCursor() {
    const Stage& stage = host.stage();
    int visible = stage.cursorVisible ? 1 : 0;
    if (visible != shownVisible) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        shownVisible = visible;
    }
    if (stage.cursor != shownCursor) {
        shownCursor = stage.cursor;
        SDL_SystemCursor id = systemCursor(stage.cursor);
        if (!cursors[id]) cursors[id] = SDL_CreateSystemCursor(id);
        if (cursors[id]) SDL_SetCursor(cursors[id]);
    }
}

// The whole stage is shown either way (letterboxed), so the source
// rectangle needs nothing of the window.
void SdlHost::Impl::applyDisplayState() {
    const Stage& stage = host.stage();
    const bool wanted = stage.displayState == "fullScreenInteractive";
    if (wanted == stage.fullScreen) return;
    if (wanted && !windowSystemDoesFullScreen(window)) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) != 0) return;
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        coversDisplay = true;
    } else if (!wanted && coversDisplay) {
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
        coversDisplay = false;
    } else {
        SDL_SetWindowFullscreen(window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

SDL_Rect SdlHost::Impl::placed(int outputW, int outputH) const {
    const Stage& stage = host.stage();
    Letterbox lb = letterbox(outputW, outputH, stage.stageWidth(), stage.stageHeight());
    return SDL_Rect{int(std::lround(lb.x)), int(std::lround(lb.y)),
                    int(std::lround(stage.stageWidth() * lb.scale)),
                    int(std::lround(stage.stageHeight() * lb.scale))};
}

void SdlHost::Impl::drawIntoWindow(const Bitmap& frame) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    const SDL_Rect dst = placed(surface->w, surface->h);
    const IntRect to{dst.x, dst.y, dst.w, dst.h};
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    if (takesStageWords(surface)) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        const PixelRows into{static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                             surface->pitch / 4};
        if (to != IntRect{0, 0, surface->w, surface->h}) fillOutside(into, to, black);
        const ConstPixelRows picture{reinterpret_cast<const uint32_t*>(frame.data()), frame.width(),
                                     frame.height(), frame.stride() / 4};
        blitNearest(picture, into, to);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
        if (!frameSurface || frameSurface->pixels != frame.data()) {
            if (frameSurface) SDL_FreeSurface(frameSurface);
            frameSurface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(frame.data()),
                                                              frame.width(), frame.height(), 32,
                                                              frame.stride(), SDL_PIXELFORMAT_ARGB8888);
            if (!frameSurface) return;
            SDL_SetSurfaceBlendMode(frameSurface, SDL_BLENDMODE_NONE);
        }
        SDL_FillRect(surface, nullptr, black);
        SDL_Rect scaled = dst;
        SDL_BlitScaled(frameSurface, nullptr, surface, &scaled);
    }
    SDL_RenderPresent(renderer);
}

void SdlHost::Impl::present() {
    Bitmap& frame = host.stage().renderFrame();
    if (drawsIntoWindow) {
        drawIntoWindow(frame);
        return;
    }
    SDL_UpdateTexture(texture, nullptr, frame.data(), frame.stride());
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    const SDL_Rect dst = placed(ow, oh);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
}

void SdlHost::Impl::pumpEvents(double next) {
    const int wait = std::max(0, int(std::ceil(next - double(Clock::realTime()))));
    SDL_Event ev;
    if (noInput) {
        if (wait > 0) SDL_Delay(Uint32(wait));
        while (!host._quitRequested && SDL_PollEvent(&ev))
            handle(ev);
    } else if (SDL_WaitEventTimeout(&ev, wait)) {
        handle(ev);
        while (!host._quitRequested && SDL_PollEvent(&ev))
            handle(ev);
    }
    if (g_closeSignal) {
        g_closeSignal = 0;
        closeRequest();
    }
}

void SdlHost::Impl::showFrame() {
    host.stage().fullScreen = coversDisplay || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    host.enterFrame();
    applyDisplayState();
    applyCursor();
    present();
}

int SdlHost::run() {
    // What the program does between opening the window and running it (its
    // start-up) makes the first frames late, as a stall does: up to four
    // periods late they follow each other until the schedule is met.
    double next = double(_impl->opened);
    while (!_quitRequested) {
        _impl->pumpEvents(next);
        if (_quitRequested) break;
        if (frameDue(next, Clock::realTime(), _stage->frameRate)) _impl->showFrame();
    }
    return 0;
}

} // namespace platform
