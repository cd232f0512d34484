// Loaded into a program with LD_PRELOAD by scripts/bench-window: counts the frames the
// program presents and, at the presents numbered in JKB_PRESENT_MARKS ("FIRST LAST"), notes
// the monotonic time, the program's CPU time so far (every thread, user and system) and the
// X server's (the process JKB_XSERVER_PID, from /proc), all in seconds. At the last mark it
// writes "TIME CPU XCPU" for both marks, one line each, to JKB_PRESENT_FILE. The same measure
// for the game and the bare window loop, so both pay for it alike.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

namespace {
struct Mark {
    double time, cpu, xcpu;
};

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// utime + stime of a process, fields 14 and 15 of /proc/PID/stat, in seconds; 0 unknown.
double ProcessCpu(const char* pid) {
    if (!pid) return 0;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
    std::FILE* f = std::fopen(path, "r");
    if (!f) return 0;
    char line[1024];
    size_t n = std::fread(line, 1, sizeof line - 1, f);
    std::fclose(f);
    line[n] = 0;
    // The command name (field 2) is in parentheses and may hold spaces: count after it.
    char* p = nullptr;
    for (char* c = line; *c; ++c)
        if (*c == ')') p = c;
    if (!p) return 0;
    unsigned long utime = 0, stime = 0;
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime,
                    &stime) != 2)
        return 0;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Mark Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9,
            Seconds(u.ru_utime) + Seconds(u.ru_stime), ProcessCpu(std::getenv("JKB_XSERVER_PID"))};
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static long first = -1, last = -1, count = 0;
    static Mark start{};
    if (first < 0) {
        const char* marks = std::getenv("JKB_PRESENT_MARKS");
        if (!marks || std::sscanf(marks, "%ld %ld", &first, &last) != 2) first = last = 0;
    }
    real(renderer);
    ++count;
    if (count == first) start = Now();
    if (count != last || last <= first) return;
    Mark end = Now();
    if (const char* path = std::getenv("JKB_PRESENT_FILE")) {
        if (std::FILE* f = std::fopen(path, "w")) {
            for (const Mark& m : {start, end}) std::fprintf(f, "%.6f %.6f %.6f\n", m.time, m.cpu, m.xcpu);
            std::fclose(f);
        }
    }
}
