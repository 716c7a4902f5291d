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

} // namespace

struct SdlHost::Impl {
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
};

SdlHost::Letterbox SdlHost::letterbox(int windowW, int windowH, int stageW, int stageH) {
    if (windowW <= 0 || windowH <= 0 || stageW <= 0 || stageH <= 0) return {0, 0, 1};
    double scale = std::min(double(windowW) / stageW, double(windowH) / stageH);
    return {(windowW - stageW * scale) / 2, 0, scale};
}

SdlHost::SdlHost(int width, int height, const std::string& title, int windowScale)
    : Host(width, height), _impl(std::make_unique<Impl>()) {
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
    Clock::setSource(&Clock::realTime);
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

int SdlHost::run() {
    Impl& im = *_impl;
    Stage& stage = *_stage;

    auto dispatch = [&](const char* type, bool withCapture) {
        Event e;
        e.type = type;
        e.stageX = im.pointerX;
        e.stageY = im.pointerY;
        e.buttonDown = im.buttonDown;
        stage.dispatchEvent(e, withCapture);
    };
    auto toStage = [&](double wx, double wy) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(im.window, &ww, &wh);
        Letterbox lb = letterbox(ww, wh, stage.stageWidth(), stage.stageHeight());
        im.pointerX = (wx - lb.x) / lb.scale;
        im.pointerY = (wy - lb.y) / lb.scale;
    };
    auto closeRequest = [&] {
        if (!im.deactivated) {
            im.deactivated = true;
            dispatch(events::DEACTIVATE, false);
        }
        _quitRequested = true;
    };
    auto key = [&](const SDL_KeyboardEvent& k, const char* type) {
        int code = KeyMap::keyCode(k.keysym);
        if (code == 0) return;
        Event e;
        e.type = type;
        e.keyCode = code;
        e.charCode = KeyMap::charCode(k.keysym);
        stage.dispatchEvent(e);
    };
    auto handle = [&](const SDL_Event& ev) {
        switch (ev.type) {
        case SDL_QUIT:
            closeRequest();
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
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
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;
            toStage(ev.button.x, ev.button.y);
            bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            if (ev.button.button == SDL_BUTTON_LEFT) {
                im.buttonDown = down;
                dispatch(down ? events::MOUSE_DOWN : events::MOUSE_UP, true);
            } else if (ev.button.button == SDL_BUTTON_RIGHT && down) {
                dispatch(events::RIGHT_MOUSE_DOWN, true);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = ev.tfinger;
            if (ev.type == SDL_FINGERDOWN && !im.fingerActive) {
                im.fingerActive = true;
                im.finger = f.fingerId;
            } else if (!im.fingerActive || f.fingerId != im.finger) {
                break;
            }
            int ww = 0, wh = 0;
            SDL_GetWindowSize(im.window, &ww, &wh);
            toStage(f.x * ww, f.y * wh);
            if (ev.type == SDL_FINGERDOWN) {
                im.buttonDown = true;
                im.pressX = im.pointerX;
                im.pressY = im.pointerY;
                im.pressTime = Clock::realTime();
                dispatch(events::MOUSE_DOWN, true);
            } else if (ev.type == SDL_FINGERMOTION) {
                dispatch(events::MOUSE_MOVE, true);
            } else {
                im.fingerActive = false;
                im.buttonDown = false;
                dispatch(events::MOUSE_UP, true);
                if (Clock::realTime() - im.pressTime <= TAP_MAX_MS &&
                    std::hypot(im.pointerX - im.pressX, im.pointerY - im.pressY) <= TAP_MAX_DISTANCE)
                    dispatch(events::TAP, true);
            }
            break;
        }
        default:
            break;
        }
    };

    auto applyCursor = [&] {
        int visible = stage.cursorVisible ? 1 : 0;
        if (visible != im.shownVisible) {
            SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
            im.shownVisible = visible;
        }
        if (stage.cursor != im.shownCursor) {
            im.shownCursor = stage.cursor;
            SDL_SystemCursor id = systemCursor(stage.cursor);
            if (!im.cursors[id]) im.cursors[id] = SDL_CreateSystemCursor(id);
            if (im.cursors[id]) SDL_SetCursor(im.cursors[id]);
        }
    };

    // The whole stage is shown either way (letterboxed), so the source
    // rectangle needs nothing of the window.
    auto applyDisplayState = [&] {
        const bool wanted = stage.displayState == "fullScreenInteractive";
        if (wanted == stage.fullScreen) return;
        if (wanted && !windowSystemDoesFullScreen(im.window)) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(im.window)), &bounds) != 0) return;
            SDL_GetWindowPosition(im.window, &im.windowed.x, &im.windowed.y);
            SDL_GetWindowSize(im.window, &im.windowed.w, &im.windowed.h);
            SDL_SetWindowPosition(im.window, bounds.x, bounds.y);
            SDL_SetWindowSize(im.window, bounds.w, bounds.h);
            im.coversDisplay = true;
        } else if (!wanted && im.coversDisplay) {
            SDL_SetWindowSize(im.window, im.windowed.w, im.windowed.h);
            SDL_SetWindowPosition(im.window, im.windowed.x, im.windowed.y);
            im.coversDisplay = false;
        } else {
            SDL_SetWindowFullscreen(im.window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
    };

    auto placed = [&](int ow, int oh) {
        Letterbox lb = letterbox(ow, oh, stage.stageWidth(), stage.stageHeight());
        return SDL_Rect{int(std::lround(lb.x)), int(std::lround(lb.y)),
                        int(std::lround(stage.stageWidth() * lb.scale)),
                        int(std::lround(stage.stageHeight() * lb.scale))};
    };
    // The stage scaled into the window's pixels, the rest of the window
    // black; the software renderer has nothing queued and presents them.
    auto drawIntoWindow = [&](const Bitmap& frame) {
        SDL_Surface* surface = SDL_GetWindowSurface(im.window);
        if (!surface) return;
        const SDL_Rect dst = placed(surface->w, surface->h);
        const IntRect to{dst.x, dst.y, dst.w, dst.h};
        const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
        if (takesStageWords(surface)) {
            if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
            const PixelRows window{static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                                   surface->pitch / 4};
            if (to != IntRect{0, 0, surface->w, surface->h}) fillOutside(window, to, black);
            const ConstPixelRows picture{reinterpret_cast<const uint32_t*>(frame.data()), frame.width(),
                                         frame.height(), frame.stride() / 4};
            blitNearest(picture, window, to);
            if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        } else {
            if (!im.frameSurface || im.frameSurface->pixels != frame.data()) {
                if (im.frameSurface) SDL_FreeSurface(im.frameSurface);
                im.frameSurface = SDL_CreateRGBSurfaceWithFormatFrom(
                    const_cast<unsigned char*>(frame.data()), frame.width(), frame.height(), 32,
                    frame.stride(), SDL_PIXELFORMAT_ARGB8888);
                if (!im.frameSurface) return;
                SDL_SetSurfaceBlendMode(im.frameSurface, SDL_BLENDMODE_NONE);
            }
            SDL_FillRect(surface, nullptr, black);
            SDL_Rect scaled = dst;
            SDL_BlitScaled(im.frameSurface, nullptr, surface, &scaled);
        }
        SDL_RenderPresent(im.renderer);
    };

    auto present = [&] {
        Bitmap& frame = stage.renderFrame();
        if (im.drawsIntoWindow) {
            drawIntoWindow(frame);
            return;
        }
        SDL_UpdateTexture(im.texture, nullptr, frame.data(), frame.stride());
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(im.renderer, &ow, &oh);
        const SDL_Rect dst = placed(ow, oh);
        SDL_SetRenderDrawColor(im.renderer, 0, 0, 0, 255);
        SDL_RenderClear(im.renderer);
        SDL_RenderCopy(im.renderer, im.texture, nullptr, &dst);
        SDL_RenderPresent(im.renderer);
    };

    // Frames are due on a fixed schedule so that rounding of the period does
    // not drift; after a stall the schedule restarts instead of catching up.
    double next = double(Clock::realTime());
    // A video driver without a window system has no input that could end
    // a wait early, and SDL would wait for its events by polling every
    // millisecond: there the loop sleeps until the frame is due and then
    // takes what was queued.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool noInput =
        driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    while (!_quitRequested) {
        int64_t now = Clock::realTime();
        int wait = std::max(0, int(std::ceil(next - double(now))));
        SDL_Event ev;
        if (noInput) {
            if (wait > 0) SDL_Delay(Uint32(wait));
            while (!_quitRequested && SDL_PollEvent(&ev))
                handle(ev);
        } else if (SDL_WaitEventTimeout(&ev, wait)) {
            handle(ev);
            while (!_quitRequested && SDL_PollEvent(&ev))
                handle(ev);
        }
        if (g_closeSignal) {
            g_closeSignal = 0;
            closeRequest();
        }
        if (_quitRequested) break;
        now = Clock::realTime();
        if (double(now) < next) continue;
        double period = 1000.0 / std::max(1, stage.frameRate);
        next += period;
        if (double(now) - next > 4 * period) next = double(now) + period;

        stage.fullScreen = im.coversDisplay || (SDL_GetWindowFlags(im.window) & SDL_WINDOW_FULLSCREEN) != 0;
        enterFrame();
        applyDisplayState();
        applyCursor();
        present();
    }
    return 0;
}

} // namespace platform
