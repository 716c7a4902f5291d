/* Runs a program and prints the wall time from the start to its first shown
 * frame, to its first shown frame that is not all black, and to its exit in
 * milliseconds, and its peak resident memory in kilobytes:
 *   launch PROGRAM [ARGS...]
 *     ->  "first_ms=98.7 lit_ms=131.2 ms=123.4 rss_kb=45678 status=0"
 * The frames are noted by the probe library named by STARTUP_PROBE,
 * preloaded into the program; a time is -1 without it or when the program
 * showed no such frame. The notes go to a temporary file, or to the one
 * named by STARTUP_FIRST_FRAME_FILE when it is set (a driver that waits for
 * the first frame reads it meanwhile; it is left in place). */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: launch PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* probe = getenv("STARTUP_PROBE");
    char temporary[] = "/tmp/startup-first-frame-XXXXXX";
    const char* given = getenv("STARTUP_FIRST_FRAME_FILE");
    const char* mark = given ? given : temporary;
    int fd = !probe ? -1 : given ? 0 : mkstemp(temporary);
    if (fd > 0) close(fd);
    double start = nowMs();
    pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        if (fd >= 0) {
            setenv("LD_PRELOAD", probe, 1);
            setenv("STARTUP_FIRST_FRAME_FILE", mark, 1);
        }
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) < 0) return 1;
    double elapsed = nowMs() - start;
    double first = -1, lit = -1;
    if (fd >= 0) {
        FILE* f = fopen(mark, "r");
        char what[16];
        double shown = 0;
        while (f && fscanf(f, "%15s %lf", what, &shown) == 2) {
            if (shown < start) continue;
            if (strcmp(what, "first") == 0) first = shown - start;
            if (strcmp(what, "lit") == 0) lit = shown - start;
        }
        if (f) fclose(f);
        if (!given) unlink(mark);
    }
    printf("first_ms=%.1f lit_ms=%.1f ms=%.1f rss_kb=%ld status=%d\n", first, lit, elapsed, usage.ru_maxrss,
           WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}
