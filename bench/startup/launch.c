/* Runs a program and prints the wall time from the start to its first shown
 * frame and to its exit in milliseconds, and its peak resident memory in
 * kilobytes:
 *   launch PROGRAM [ARGS...]  ->  "first_ms=98.7 ms=123.4 rss_kb=45678 status=0"
 * The first frame is noted by the probe library named by STARTUP_PROBE,
 * preloaded into the program; first_ms is -1 without it or when the program
 * showed no frame. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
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
    char mark[] = "/tmp/startup-first-frame-XXXXXX";
    int fd = probe ? mkstemp(mark) : -1;
    if (fd >= 0) close(fd);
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
    double first = -1;
    if (fd >= 0) {
        FILE* f = fopen(mark, "r");
        double shown = 0;
        if (f && fscanf(f, "%lf", &shown) == 1 && shown >= start) first = shown - start;
        if (f) fclose(f);
        unlink(mark);
    }
    printf("first_ms=%.1f ms=%.1f rss_kb=%ld status=%d\n", first, elapsed, usage.ru_maxrss,
           WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}
