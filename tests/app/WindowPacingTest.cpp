// The game in a real window on a virtual X server without OpenGL, where SDL's software
// renderer says it waits for vsync but never does: the window loop must still run at the
// display's rate, not as fast as the machine can draw.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/RunCommand.h"
#include "support/TestPlatform.h"
#include "support/VirtualDisplay.h"

namespace {
struct TimedRun : CommandResult {
    double seconds = 0;
};

TimedRun RunInWindow(const std::string& display, const std::string& dir, long frames,
                     const std::string& extra = "") {
    std::string cmd = "env SDL_VIDEODRIVER=x11 DISPLAY=" + display + " XDG_CACHE_HOME=" + dir +
                      "/cache " + std::string(JKB_BINARY) + " --mute --data-dir " + dir +
                      " --frames " + std::to_string(frames) + " " + extra + " 2>&1";
    auto start = std::chrono::steady_clock::now();
    TimedRun r{RunCommand(cmd)};
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

// Frames per second of the window loop alone: two runs of different lengths, so start-up
// and shutdown cancel out.
double WindowFrameRate(const std::string& display, const std::string& dir,
                       const std::string& extra, std::string& failure) {
    constexpr long kShort = 30, kLong = 210;
    TimedRun shortRun = RunInWindow(display, dir, kShort, extra);
    TimedRun longRun = RunInWindow(display, dir, kLong, extra);
    if (shortRun.code != 0 || longRun.code != 0) {
        failure = shortRun.output + longRun.output;
        return 0;
    }
    return static_cast<double>(kLong - kShort) / std::max(1e-6, longRun.seconds - shortRun.seconds);
}
}  // namespace

TEST(WindowPacingTest, AWindowWithoutOpenGlRunsAtTheDisplaysRate) {
    VirtualDisplay display({"-extension", "GLX"});
    JKB_NEED_DISPLAY(display);
    TempDir dir;
    std::string failure;
    double rate = WindowFrameRate(display.Display(), dir.path, "", failure);
    ASSERT_TRUE(failure.empty()) << failure;
    // Unpaced, this window runs at hundreds or thousands of frames a second. A loaded
    // machine can only make it slower, so the upper bound is tight and the lower loose.
    EXPECT_LT(rate, 60 * 1.2) << "frames a second";
    EXPECT_GT(rate, 60 * 0.4);
}
