/* Preloaded into a program under test by the launcher: notes, as
 * CLOCK_MONOTONIC milliseconds in the file named by STARTUP_FIRST_FRAME_FILE,
 *   "first T"  when the first SDL_RenderPresent returns (the first frame
 *              shown, black or not), and
 *   "lit T"    when the first present returns whose frame is not all black:
 *              the last picture uploaded before it (SDL_UpdateTexture of a
 *              32-bit texture), or on SDL's software renderer the window's
 *              own 32-bit pixels once presented (a program may draw into
 *              them without a texture), has a pixel with a colour channel
 *              above LIT_THRESHOLD of 255.
 * The program itself is not changed. Pictures are looked at only until the
 * first one that is not black. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#define LIT_THRESHOLD 4

static int presented, litUploaded, litNoted;

static void note(const char* what) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const char* path = getenv("STARTUP_FIRST_FRAME_FILE");
    FILE* f = path ? fopen(path, "a") : NULL;
    if (!f) return;
    fprintf(f, "%s %.3f\n", what, ts.tv_sec * 1e3 + ts.tv_nsec / 1e6);
    fclose(f);
}

static int lit(const void* pixels, int pitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = (const uint32_t*)((const char*)pixels + (size_t)y * (size_t)pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            if (((p >> 16) & 255) > LIT_THRESHOLD || ((p >> 8) & 255) > LIT_THRESHOLD ||
                (p & 255) > LIT_THRESHOLD)
                return 1;
        }
    }
    return 0;
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static int (*real)(SDL_Texture*, const SDL_Rect*, const void*, int);
    static int (*query)(SDL_Texture*, uint32_t*, int*, int*, int*);
    if (!real) {
        real = (int (*)(SDL_Texture*, const SDL_Rect*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateTexture");
        query = (int (*)(SDL_Texture*, uint32_t*, int*, int*, int*))dlsym(RTLD_DEFAULT, "SDL_QueryTexture");
    }
    if (!litUploaded && query && pixels) {
        uint32_t format = 0;
        int access = 0, w = 0, h = 0;
        /* The low byte of an SDL pixel format is its bytes per pixel. */
        if (query(texture, &format, &access, &w, &h) == 0 && (format & 0xFF) == 4) {
            if (rect) {
                w = rect->w;
                h = rect->h;
            }
            litUploaded = lit(pixels, pitch, w, h);
        }
    }
    return real(texture, rect, pixels, pitch);
}

/* On SDL's software renderer, whether the window's pixels are lit. The
 * window's surface is only asked for there: on another renderer it would be
 * made anew. */
static int windowLit(SDL_Renderer* renderer) {
    static int (*info)(SDL_Renderer*, SDL_RendererInfo*);
    static SDL_Window* (*window)(SDL_Renderer*);
    static SDL_Surface* (*surface)(SDL_Window*);
    if (!info) {
        info = (int (*)(SDL_Renderer*, SDL_RendererInfo*))dlsym(RTLD_DEFAULT, "SDL_GetRendererInfo");
        window = (SDL_Window * (*)(SDL_Renderer*)) dlsym(RTLD_DEFAULT, "SDL_RenderGetWindow");
        surface = (SDL_Surface * (*)(SDL_Window*)) dlsym(RTLD_DEFAULT, "SDL_GetWindowSurface");
    }
    SDL_RendererInfo about;
    if (!info || !window || !surface || info(renderer, &about) != 0 || !(about.flags & SDL_RENDERER_SOFTWARE))
        return 0;
    SDL_Window* w = window(renderer);
    const SDL_Surface* s = w ? surface(w) : NULL;
    return s && s->pixels && s->format->BytesPerPixel == 4 && lit(s->pixels, s->pitch, s->w, s->h);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (!presented++) note("first");
    if (!litUploaded && renderer) litUploaded = windowLit(renderer);
    if (litUploaded && !litNoted) {
        litNoted = 1;
        note("lit");
    }
}
