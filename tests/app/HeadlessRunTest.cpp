// Runs the real binary headless, as automation does, and checks what it writes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/Script.h"
#include "support/TestPlatform.h"

namespace {
struct RunResult {
    int code;
    std::string output;
};
// Runs the binary with its arguments, after an optional prefix (say, "env NAME=VALUE").
RunResult RunBinary(const std::string& args, const std::string& prefix = "") {
    std::string cmd = prefix + " " + std::string(JKB_BINARY) + " " + args + " 2>&1";
    RunResult r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
}  // namespace

TEST(HeadlessRunTest, WritesAScreenshotAndADump) {
    TempDir dir;
    std::string png = dir.path + "/shot.png", json = dir.path + "/scene.json";
    RunResult r = RunBinary("--headless --frames 20 --size 270x480 --data-dir " + dir.path +
                            " --screenshot 20:" + png + " --dump 10:" + json);
    ASSERT_EQ(r.code, 0) << r.output;

    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 270);
    EXPECT_EQ(s->h, 480);
    // The corner is the page blue (77, 113, 183), give or take the pattern drawn over it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    const Uint8* px = static_cast<const Uint8*>(rgba->pixels);
    EXPECT_NEAR(px[2], 183, 40);
    EXPECT_LT(px[0], px[2]) << "blue dominates";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);

    std::string dump = ReadFile(json);
    EXPECT_NE(dump.find("\"frame\":10"), std::string::npos);
    EXPECT_NE(dump.find("\"path\":\"Background/Pattern\""), std::string::npos);
    EXPECT_NE(dump.find("\"activeInHierarchy\":true"), std::string::npos);
    EXPECT_NE(dump.find("\"rect\":[0,0,270,480]"), std::string::npos) << dump.substr(0, 800);
}

TEST(HeadlessRunTest, AHiddenWindowRunsNoGameTime) {
    TempDir dir;
    std::string script = dir.path + "/away.txt", json = dir.path + "/scene.json";
    std::ofstream(script) << "0.5 hide 1\n";
    // 120 frames of 1/60 s, 60 of them with the window away: one second of game time.
    RunResult r = RunBinary("--headless --frames 120 --size 270x480 --data-dir " + dir.path +
                            " --script " + script + " --dump 120:" + json);
    ASSERT_EQ(r.code, 0) << r.output;
    std::string dump = ReadFile(json);
    EXPECT_NE(dump.find("\"time\":1,"), std::string::npos) << dump.substr(0, 80);
}

TEST(HeadlessRunTest, BadOptionsAndScriptsExitWithCode2AndOneClearLine) {
    TempDir dir;
    std::string script = dir.path + "/bad.txt";
    std::ofstream(script) << "0.5 tap 10 20\n1.0 jump 3 4\n";
    struct Case {
        std::string args, mentions;
    } cases[] = {
        {"--frobnicate", "unknown option: --frobnicate"},
        {"--headless --frames", "--frames needs a value"},
        {"--headless --size 12x", "--size"},
        {"--headless --dt 0", "--dt"},
        {"--headless --screenshot nope.png", "--screenshot"},
        {"--headless --script " + dir.path + "/missing.txt", "--script"},
        {"--headless --script " + script, "script line 2"},
        {"--headless --start single:4:1", "--start"},
        {"--headless --start versus:0", "--start"},
        {"--headless --ads maybe", "--ads"},
    };
    for (const Case& c : cases) {
        RunResult r = RunBinary("--data-dir " + dir.path + " " + c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_EQ(r.output.find("terminate"), std::string::npos) << "no crash: " << r.output;
    }
}

TEST(HeadlessRunTest, WindowedRunWithoutADisplaySaysSo) {
    // The game's own check: no DISPLAY and no driver chosen means no window can open.
    RunResult r =
        RunBinary("--frames 1 --mute", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    const std::string& out = r.output;
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(out.find("no display found"), std::string::npos) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line: " << out;
}

TEST(HeadlessRunTest, WithoutASoundDeviceOneLineOfOurOwnAndNoneOfTheLibraries) {
    // A driver that does not exist, and ALSA, which prints its own lines when it finds no card.
    for (const char* driver : {"no-such-driver", "alsa"}) {
        SCOPED_TRACE(driver);
        TempDir dir;
        RunResult r =
            RunBinary("--frames 3 --data-dir " + dir.path,
                      std::string("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=") + driver);
        const std::string& out = r.output;
        ASSERT_EQ(r.code, 0) << out;
        if (std::string(driver) == "alsa" && out.find("no sound device") == std::string::npos)
            GTEST_SKIP() << "this machine has a sound card";
        std::istringstream lines(out);
        int ours = 0, others = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Sound: no sound device, playing silently (", 0) == 0)
                ++ours;
            else if (line != dir.path && line != "Data Loaded" && line != "Data Saved")
                ++others;
        }
        EXPECT_EQ(ours, 1) << out;
        EXPECT_EQ(others, 0) << out;
    }
}

TEST(ScriptTest, ParsesEveryVerbAndSortsByTime) {
    std::string error;
    auto events = ParseScript(
        "# comment\n2 key Escape\n0.5 tap 10 20\n1 down 2 3 4\n1.5 move 2 5 6\n1.75 up 2 5 6\n"
        "3 press Menu/Play\n4 hide 2.5\n",
        error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 7u);
    EXPECT_EQ((*events)[0].verb, ScriptEvent::Verb::Tap);
    EXPECT_EQ((*events)[1].finger, 2);
    EXPECT_EQ((*events)[4].key, Key::Escape);
    EXPECT_EQ((*events)[5].path, "Menu/Play");
    EXPECT_EQ((*events)[6].verb, ScriptEvent::Verb::Hide);
    EXPECT_EQ((*events)[6].seconds, 2.5);
    for (const char* bad : {"x tap 1 2", "1 tap 1", "1 down a 1 2", "1 key Z", "1 press",
                            "-1 tap 1 2", "1 hide", "1 hide 0", "1 hide x"}) {
        std::string err;
        EXPECT_FALSE(ParseScript(std::string(bad) + "\n", err)) << bad;
        EXPECT_NE(err.find("script line 1"), std::string::npos) << err;
    }
}
