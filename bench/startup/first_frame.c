/* Preloaded into a program under test by the launcher: notes the moment the
 * first frame has been shown, that is when the first SDL_RenderPresent
 * returns, as CLOCK_MONOTONIC milliseconds in the file named by
 * STARTUP_FIRST_FRAME_FILE. The program itself is not changed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    static int shown;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (shown++) return;
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const char* path = getenv("STARTUP_FIRST_FRAME_FILE");
    FILE* f = path ? fopen(path, "w") : NULL;
    if (!f) return;
    fprintf(f, "%.3f\n", ts.tv_sec * 1e3 + ts.tv_nsec / 1e6);
    fclose(f);
}
