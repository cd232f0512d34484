// The game's own binary in a window on a virtual X server, started twice on one cache folder:
// the first start renders its texts with SDL_ttf and keeps them; the second draws its first
// frame from what was kept and never loads SDL_ttf (the dynamic loader says which libraries
// it opens).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TestPlatform.h"
#include "support/VirtualDisplay.h"

namespace {
// What the run printed, the loader's file lines included; the exit code in code.
std::string RunOneFrame(const std::string& display, const std::string& dir, int& code) {
    const std::string cmd = "env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 DISPLAY=" +
                            display + " XDG_CACHE_HOME=" + dir + "/cache LD_DEBUG=files " +
                            std::string(JKB_BINARY) + " --mute --frames 1 --data-dir " + dir +
                            " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        code = -1;
        return out;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, p)) out += line;
    const int status = pclose(p);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}
bool Loads(const std::string& output, const std::string& library) {
    return output.find("file=" + library) != std::string::npos;
}
}  // namespace

TEST(WarmStartTest, ASecondWindowStartDrawsItsFirstFrameWithoutSdlTtf) {
    VirtualDisplay display({"-extension", "GLX"});
    JKB_NEED_DISPLAY(display);
    TempDir dir;
    int code = -1;
    const std::string first = RunOneFrame(display.Display(), dir.path, code);
    ASSERT_EQ(code, 0) << first;
    // A build linked without --as-needed (the sanitizers' here) has the program itself need
    // every library, so the loader cannot tell what the game opens.
    if (first.find("file=libSDL2_ttf-2.0.so.0 [0];  needed by " + std::string(JKB_BINARY)) !=
        std::string::npos)
        GTEST_SKIP() << "this build links SDL_ttf to the program";
    EXPECT_TRUE(Loads(first, "libSDL2_ttf")) << "a first start renders its texts";
    bool facts = false;
    for (const auto& e : std::filesystem::directory_iterator(dir.path + "/cache/jankenbeat/rasters"))
        facts = facts || e.path().extension() == ".font";
    EXPECT_TRUE(facts) << "what was learnt of the font is kept";
    const std::string second = RunOneFrame(display.Display(), dir.path, code);
    ASSERT_EQ(code, 0) << second;
    EXPECT_FALSE(Loads(second, "libSDL2_ttf"));
    EXPECT_FALSE(Loads(second, "libfreetype"));
    EXPECT_FALSE(Loads(second, "libSDL2_image")) << "nor SDL_image: the pictures are kept too";
}
