/* The reference for the start-up figures: a bare SDL window of the game's
 * size that uploads and shows a frame the way the game's window host does,
 * for the given number of frames at 30 per second, then exits. */
#include <SDL.h>

#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    int frames = argc > 1 ? atoi(argv[1]) : 1;
    if (frames < 1) frames = 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 640,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 480, 320);
    if (!texture) return 1;
    static unsigned int pixels[480 * 320];
    Uint32 next = SDL_GetTicks();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
        }
        Uint32 now = SDL_GetTicks();
        if (now < next) SDL_Delay(next - now);
        next += 33;
        for (int i = 0; i < 480 * 320; ++i)
            pixels[i] = 0xFF000000u | (unsigned)(frame * 8);
        SDL_UpdateTexture(texture, NULL, pixels, 480 * 4);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, NULL, NULL);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
