// Loaded into a program with LD_PRELOAD by scripts/bench-startup: when the program presents
// its first frame, writes the monotonic time and the process's CPU time so far (every thread,
// user and system, in seconds) to the file named by JKB_FIRST_PRESENT_FILE, then lets the
// call through. The same measure for the game and the bare window program.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool reported = false;
    real(renderer);
    if (reported) return;
    reported = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (const char* path = std::getenv("JKB_FIRST_PRESENT_FILE")) {
        if (std::FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "%.6f %.6f %ld\n",
                         static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9,
                         cpu, usage.ru_maxrss);
            std::fclose(f);
        }
    }
}
