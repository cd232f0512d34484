// The game in a real window on a virtual X server, with and without OpenGL. SDL's software
// renderer says it waits for vsync but never does: the window loop must still run at the
// display's rate, not as fast as the machine can draw.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "support/TestPlatform.h"
#include "support/VirtualDisplay.h"

namespace {
constexpr long kFrames = 180;  // three seconds at 60 frames a second

struct WindowRun {
    int code = -1;
    std::string output;
    double loopSeconds = 0;  // from the renderer's log line, just before the first frame, to exit
};

WindowRun RunInWindow(const std::string& display, const std::string& dir, long frames,
                      const std::string& extra) {
    // In a sanitizer build the X, OpenGL and D-Bus client libraries (and Mesa's driver, which
    // is unloaded before the report) leave memory behind at exit that would fail every run;
    // this test reads the frame rate and what is printed, so leaks are not looked for here.
    std::string cmd = "env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 DISPLAY=" + display +
                      " XDG_CACHE_HOME=" + dir +
                      "/cache " + std::string(JKB_BINARY) + " --mute --data-dir " + dir +
                      " --frames " + std::to_string(frames) + " " + extra + " 2>&1";
    WindowRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::optional<std::chrono::steady_clock::time_point> loopStart;
    char line[4096];
    while (std::fgets(line, sizeof line, p)) {
        r.output += line;
        if (!loopStart && std::string_view(line).rfind("Drawing with SDL's ", 0) == 0)
            loopStart = std::chrono::steady_clock::now();
    }
    int status = pclose(p);
    if (loopStart)
        r.loopSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - *loopStart).count();
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Frames per second of the window loop, start-up left out; 0 when the run fails. The time
// measured also holds the first frame's work and the shutdown, so it can only come out low.
double WindowFrameRate(const std::string& display, const std::string& dir,
                       const std::string& extra, std::string& output) {
    WindowRun r = RunInWindow(display, dir, kFrames, extra);
    output = r.output;
    if (r.code != 0 || r.loopSeconds <= 0) return 0;
    return static_cast<double>(kFrames - 1) / r.loopSeconds;
}
}  // namespace

// Every way of drawing the window runs at the display's rate (60 on Xvfb), and the automatic
// choice draws with the software renderer straight to the window where OpenGL would draw on
// the CPU, as on every Xvfb.
TEST(WindowPacingTest, EveryRendererRunsAtTheDisplaysRate) {
    VirtualDisplay withoutGl({"-extension", "GLX"});
    JKB_NEED_DISPLAY(withoutGl);
    VirtualDisplay withGl({});
    JKB_NEED_DISPLAY(withGl);
    struct Case {
        const VirtualDisplay& display;
        std::string option, note;
    } cases[] = {
        // Xvfb renders nothing directly (no DRI3, DRI2 or NVIDIA's GLX), with GLX or without.
        {withoutGl, "",
         "Drawing with SDL's software renderer straight to the window: the X server offers no "
         "direct rendering"},
        {withGl, "",
         "Drawing with SDL's software renderer straight to the window: the X server offers no "
         "direct rendering"},
        {withGl, "--renderer opengl", "Drawing with SDL's opengl renderer as --renderer asks"},
        {withoutGl, "--renderer software",
         "Drawing with SDL's software renderer straight to the window, as --renderer asks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " on " + (&c.display == &withGl ? "Xvfb" : "Xvfb without GLX"));
        TempDir dir;
        std::string output;
        double rate = WindowFrameRate(c.display.Display(), dir.path, c.option, output);
        ASSERT_GT(rate, 0) << output;
        EXPECT_NE(output.find(c.note), std::string::npos) << output;
        // Unpaced, these windows run at hundreds or thousands of frames a second. A loaded
        // machine can only make them slower, so the upper bound is tight and the lower loose.
        EXPECT_LT(rate, 60 * 1.2) << "frames a second";
        EXPECT_GT(rate, 60 * 0.3) << "frames a second";
    }
}

TEST(WindowPacingTest, ARendererThatCannotBeMadeStopsWithOneLine) {
    VirtualDisplay withoutGl({"-extension", "GLX"});
    JKB_NEED_DISPLAY(withoutGl);
    TempDir dir;
    WindowRun r = RunInWindow(withoutGl.Display(), dir.path, 10, "--renderer opengl");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_EQ(r.output, "jankenbeat: could not create the opengl renderer: GLX is not supported\n");
}
