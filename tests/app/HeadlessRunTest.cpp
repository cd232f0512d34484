// Runs the real binary headless, as automation does, and checks what it writes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/Options.h"
#include "app/Script.h"
#include "platform/Assets.h"
#include "platform/Format.h"
#include "support/RunBinary.h"
#include "support/TestPlatform.h"

// Most of these tests start the game through RunBinary, then judge it by its exit code, its
// printed lines and the screenshot or JSON dump it left in a temporary folder; the rest call
// ParseOptions, ParseScript and LoadWindowIcon directly. A script file has to be written before
// the run that names it, and runs given the same data folder share its save. The dumps are
// searched as plain text, not parsed, so the expected strings depend on the exact order and
// spacing of the keys.
TEST(HeadlessRunTest, WritesAScreenshotAndADump) {
    TempDir dir;
    std::string png = dir.path + "/shot.png", json = dir.path + "/scene.json";
    // Frame 20 is both the last frame and the one captured, so a capture on the final frame must
    // still be written before the program ends.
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
    // RGBA32 fixes the order of the bytes in memory, so px[0] is red and px[2] is blue on machines
    // of either endianness. The pointer stands at the first pixel, the top left corner.
    const Uint8* px = static_cast<const Uint8*>(rgba->pixels);
    // Blue from 143 to 223 passes.
    EXPECT_NEAR(px[2], 183, 40);
    EXPECT_LT(px[0], px[2]) << "blue dominates";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);

    std::string dump = ReadFile(json);
    EXPECT_NE(dump.find("\"frame\":10"), std::string::npos);
    EXPECT_NE(dump.find("\"path\":\"Background/Pattern\""), std::string::npos);
    EXPECT_NE(dump.find("\"activeInHierarchy\":true"), std::string::npos);
    // The four numbers are x, y, width and height, so some object must cover exactly the area
    // asked for with --size.
    EXPECT_NE(dump.find("\"rect\":[0,0,270,480]"), std::string::npos) << dump.substr(0, 800);
}

TEST(HeadlessRunTest, TheReadmeExampleEndsOnTheMainMenu) {
    TempDir dir;
    std::string script = dir.path + "/to-menu.txt", json = dir.path + "/menu.json";
    // At 1/60 s a frame, second 8 is about frame 480 of the 720, which leaves some four seconds
    // for the menu to come up before the dump.
    std::ofstream(script) << "8 press IntroPage/TapButton\n";
    // Both runs use the same data folder, so the second starts from the save the first one left.
    for (int run = 0; run < 2; ++run) {  // the first run shows the warning, the next does not
        RunResult r = RunBinary("--headless --data-dir " + dir.path + " --frames 720 --script " +
                                script + " --dump 720:" + json);
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_NE(
            ReadFile(json).find(
                "\"path\":\"MenuHub/MainMenu\",\"activeSelf\":true,\"activeInHierarchy\":true"),
            std::string::npos)
            << "run " << run;
    }
}

// The dump says when a button is not yet ready for a finger: the About page slides its
// button in (held below its place, then moving up), and a player's tap lands only once it
// stands; a button under another page is not reachable.
TEST(HeadlessRunTest, TheDumpShowsAButtonSettlingAndWhetherAFingerReachesIt) {
    TempDir dir;
    std::string script = dir.path + "/about.txt";
    // The presses fall near frames 480, 600 and 690. The dump at frame 720 is thus half a second
    // after the last press, while the button still slides, and the one at 800 is nearly two
    // seconds after it.
    std::ofstream(script) << "8 press IntroPage/TapButton\n"
                             "10 press MenuHub/MainMenu/SettingsButton\n"
                             "11.5 press MenuHub/SettingsMenu/AboutButton\n";
    RunResult r = RunBinary("--headless --frames 800 --data-dir " + dir.path + " --script " +
                            script + " --dump 720:" + dir.path + "/entering.json --dump 800:" +
                            dir.path + "/still.json");
    ASSERT_EQ(r.code, 0) << r.output;
    // Cuts one object's entry out of a dump, from its path to the end of that text line, so it
    // relies on the dump giving each object a line of its own. The closing quote in the search
    // keeps a longer path with the same beginning from matching.
    auto line = [&](const std::string& file, const std::string& path) {
        std::string dump = ReadFile(dir.path + "/" + file);
        size_t at = dump.find("{\"path\":\"" + path + "\"");
        // Without a newline after the entry, the count becomes a huge number and substr stops at
        // the end of the text.
        return at == std::string::npos ? std::string() : dump.substr(at, dump.find('\n', at) - at);
    };
    const std::string visit = "MenuHub/AboutPage/VisitButton";
    std::string entering = line("entering.json", visit), still = line("still.json", visit);
    ASSERT_FALSE(entering.empty());
    // Needed before the check that "settling" is absent, which an empty string would pass.
    ASSERT_FALSE(still.empty());
    EXPECT_NE(entering.find("\"settling\":true"), std::string::npos) << entering;
    // A button at rest has no "settling" key at all, so the search is for the key and not for a
    // false value.
    EXPECT_EQ(still.find("\"settling\""), std::string::npos) << still;
    EXPECT_NE(still.find("\"reachable\":true"), std::string::npos) << still;
    // The main menu's buttons are still in the scene but hidden behind the pages above.
    std::string settings = line("still.json", "MenuHub/MainMenu/SettingsButton");
    // A settings entry that was not found is an empty string and fails here too.
    EXPECT_NE(settings.find("\"reachable\":false"), std::string::npos) << settings;
}

TEST(HeadlessRunTest, AHiddenWindowRunsNoGameTime) {
    TempDir dir;
    std::string script = dir.path + "/away.txt", json = dir.path + "/scene.json";
    // The window goes away at half a second, about frame 30, and stays away for one second, so
    // roughly 30 frames of game time run on each side of it.
    std::ofstream(script) << "0.5 hide 1\n";
    // 120 frames of 1/60 s, 60 of them with the window away: one second of game time.
    RunResult r = RunBinary("--headless --frames 120 --size 270x480 --data-dir " + dir.path +
                            " --script " + script + " --dump 120:" + json);
    ASSERT_EQ(r.code, 0) << r.output;
    std::string dump = ReadFile(json);
    // The comma ends the number: 1.5 would not match, and neither would a sum of frame times
    // printed as 1.0000001.
    EXPECT_NE(dump.find("\"time\":1,"), std::string::npos) << dump.substr(0, 80);
}

TEST(HeadlessRunTest, BadValuesStopBeforeTheRunWithCode2AndOneLine) {
    TempDir dir;
    const std::string data = dir.path + "/data", d = dir.path;
    // A player's save from an earlier run: no bad value may change it.
    ASSERT_EQ(RunBinary("--headless --frames 1 --data-dir " + data).code, 0);
    // These bytes are the reference for the refused rows below, which must leave the file
    // identical.
    std::string save = ReadFile(data + "/VEXOSF");
    ASSERT_FALSE(save.empty());

    std::ofstream(d + "/bad.txt") << "0.5 tap 10 20\n1.0 jump 3 4\n";
    // 1e39 is a well-formed number but lies beyond the largest float, about 3.4e38, so the
    // coordinate has to be refused after conversion.
    std::ofstream(d + "/far.txt") << "0 tap 1e39 20\n";
    std::ofstream(d + "/key.txt") << "0 key Z\n";
    std::ofstream(d + "/press.txt") << "# the second line names nothing\n0.1 press No/Such/Thing\n";
    // Serves twice: as a script that is a folder, and as a log path that cannot be opened for
    // writing.
    std::filesystem::create_directories(d + "/scripts.d");
    std::filesystem::create_directories(d + "/empty");
    // This folder lacks the font alone, so its message names just that, while the one called empty
    // has to be told of all three missing parts.
    std::filesystem::create_directories(d + "/fontless/art");
    std::filesystem::create_directories(d + "/fontless/sounds");
    std::ofstream(d + "/plain") << "not a folder";
    struct Case {
        // The text is looked for behind the program's name and may be just the beginning of a
        // message. Rows that give no more than the option's name leave the reason unchecked. A row
        // with starts set needs the whole message, because it is compared to the end of the
        // output.
        std::string args, line;
        bool starts = false;  // found once the game runs (it has logged its start by then)
    } cases[] = {
        {"--frobnicate", "unknown option: --frobnicate"},
        {"--frames", "option --frames needs a value"},
        // An empty value is no value, for every option that takes one.
        {"--data-dir ''", "option --data-dir: the value is empty"},
        {"--assets ''", "option --assets: the value is empty"},
        {"--log ''", "option --log: the value is empty"},
        {"--script ''", "option --script: the value is empty"},
        {"--start ''", "option --start: the value is empty"},
        {"--ads ''", "option --ads: the value is empty"},
        {"--frames ''", "option --frames: the value is empty"},
        {"--dt ''", "option --dt: the value is empty"},
        {"--size ''", "option --size: the value is empty"},
        {"--seed ''", "option --seed: the value is empty"},
        {"--screenshot ''", "option --screenshot: the value is empty"},
        {"--dump ''", "option --dump: the value is empty"},
        // Numbers are checked against the ranges --help states, after conversion.
        {"--frames -1", "option --frames: expected a frame count from 0 to 2147483647: -1"},
        {"--frames 2147483648", "option --frames"},
        {"--frames 1.5", "option --frames"},
        {"--frames ' 5'", "option --frames"},
        {"--dt 0", "option --dt: expected a frame time in seconds from 0.0001 to 1: 0"},
        {"--dt 1e-50", "option --dt: expected a frame time in seconds from 0.0001 to 1: 1e-50"},
        {"--dt 1.5", "option --dt"},
        {"--dt nan", "option --dt"},
        {"--dt inf", "option --dt"},
        {"--dt 0x1p-4", "option --dt"},
        {"--size 12x100", "option --size: expected WIDTHxHEIGHT in pixels, each 16 to 8192"},
        {"--size 4294967312x100", "option --size"},
        {"--size 100x", "option --size"},
        {"--safe-area ''", "option --safe-area: the value is empty"},
        {"--safe-area 40", "option --safe-area: expected TOP,BOTTOM in pixels, each 0 to 8192"},
        {"--safe-area 40,-1", "option --safe-area"},
        {"--safe-area 8193,0", "option --safe-area"},
        {"--safe-area 40,", "option --safe-area"},
        {"--seed -1", "option --seed: expected a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "option --seed"},
        {"--start single:4294967297:1", "option --start: expected single:MODE:STAGE"},
        {"--start single:4:1", "option --start"},
        {"--start single:1:11", "option --start"},
        {"--start single:1:-1", "option --start"},
        {"--start 'single: 1:1'", "option --start"},
        {"--start single:1:1:1", "option --start"},
        {"--start versus:0", "option --start"},
        {"--start multi:1", "option --start"},
        {"--ads maybe", "option --ads: expected ready, none, skip or fail: maybe"},
        {"--renderer ''", "option --renderer: the value is empty"},
        {"--renderer vulkan9",
         "option --renderer: expected auto, software or one of this build's renderers ("},
        {"--renderer software", "--renderer needs a window, not --headless"},
        // Captures that could never happen.
        {"--screenshot nope.png", "option --screenshot: expected FRAME:FILE"},
        {"--screenshot 0:" + d + "/x.png",
         "option --screenshot: expected FRAME:FILE with FRAME from 1"},
        {"--screenshot 601:" + d + "/x.png",
         "option --screenshot: frame 601 is after the last frame (600)"},
        {"--frames 60 --dump 61:" + d + "/x.json",
         "option --dump: frame 61 is after the last frame (60)"},
        // Scripts: unreadable, malformed, and a press of an object the scene does not have.
        {"--script " + d + "/missing.txt",
         "option --script: cannot read " + d + "/missing.txt: no such file"},
        {"--script " + d + "/scripts.d",
         "option --script: cannot read " + d + "/scripts.d: it is a folder"},
        {"--script " + d + "/bad.txt", "script line 2: unknown verb jump"},
        {"--script " + d + "/key.txt",
         "script line 1: expected: TIME key NAME (A S D F J K L 1 2 3 Q W E R T Escape Back Return "
         "Space)"},
        {"--script " + d + "/far.txt", "script line 1: expected: TIME tap X Y"},
        {"--script " + d + "/press.txt", "script line 2: no scene object No/Such/Thing", true},
        // An asset folder the game cannot start from.
        {"--assets " + d + "/nowhere", "option --assets: " + d + "/nowhere does not exist"},
        {"--assets " + d + "/plain", "option --assets: " + d + "/plain is not a folder"},
        {"--assets " + d + "/empty",
         "option --assets: " + d +
             "/empty has no font Comfortaa-Bold.ttf, no art folder and no sounds folder"},
        {"--assets " + d + "/fontless",
         "option --assets: " + d + "/fontless has no font Comfortaa-Bold.ttf"},
        {"--log " + d + "/scripts.d", "option --log: cannot open " + d + "/scripts.d"},
    };
    // Nothing may reach the player's real save folder either.
    const std::string env = "env HOME=" + d + "/home XDG_DATA_HOME=" + d + "/xdg";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The row that tests an empty --data-dir brings the option itself, so no second one is put
        // in front of it. The other rows run on the shared save, which lets the loop notice a
        // change to it.
        const bool namesData = c.args.find("--data-dir") != std::string::npos;
        RunResult r =
            RunBinary("--headless " + (namesData ? "" : "--data-dir " + data + " ") + c.args, env);
        // The press of an unknown object is found after the game has started, yet it ends with the
        // same code as a bad option.
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find("jankenbeat: " + c.line), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(d + "/xdg")) << "the real save folder was touched";
        EXPECT_FALSE(std::filesystem::exists(d + "/home"));
        if (c.starts) {
            // The run stops at that line: nothing after it.
            const size_t last = r.output.rfind('\n', r.output.size() - 2);
            // The search for the newline began one character before the closing one, so it found
            // the break ahead of the last line. If the output is a single line, nothing is found,
            // npos + 1 wraps to 0 and the whole output is compared.
            EXPECT_EQ(r.output.substr(last + 1), "jankenbeat: " + c.line + "\n");
            // The asset and log rows that follow are compared with these new bytes; with the old
            // ones they would fail although they changed nothing.
            save = ReadFile(data + "/VEXOSF");  // restamped by the start, as every run does
            continue;
        }
        // Counting newlines also rules out a usage text or start-up log lines printed along with
        // the error.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1)
            << "one line: " << r.output;
        // Comparing inside EXPECT_TRUE keeps a failure from printing the contents of both saves.
        EXPECT_TRUE(ReadFile(data + "/VEXOSF") == save) << "the save was changed";
    }
}

TEST(HeadlessRunTest, RangesAtTheirEndsAreAccepted) {
    std::string error;
    // Parsed in this process without starting a game, so limits like two billion frames can be
    // tried at once. Each pair of sizes takes one lower and one upper end: 16 by 8192, and 0 with
    // 8192.
    auto o = ParseOptions({"--headless", "--frames", "0", "--dt", "0.0001", "--seed",
                           "18446744073709551615", "--size", "16x8192", "--safe-area", "0,8192"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->safeTop, 0);
    EXPECT_EQ(o->safeBottom, 8192);
    EXPECT_EQ(o->frames, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(o->dt), 0.0001f);
    // This is 2^64 - 1, the largest unsigned 64-bit value, which a parser going through a signed
    // type or a double could not return exactly.
    EXPECT_EQ(o->seed, 18446744073709551615ull);
    EXPECT_EQ(o->width, 16);
    EXPECT_EQ(o->height, 8192);
    // The dump is asked for on the very last frame, so the limit on captures must include that
    // frame.
    o = ParseOptions({"--headless", "--dt", "1", "--screenshot", "600:a.png", "--frames",
                      "2147483647", "--dump", "2147483647:b.json"},
                     error);
    ASSERT_TRUE(o) << error;
    // 2147483647 is the largest 32-bit signed integer; a count one higher is among the refused
    // values above.
    EXPECT_EQ(o->LastFrame(), 2147483647);
    // --help states every range the parser holds to.
    const std::string help = UsageText();
    // Ties the help text to the limits: changing a range in the parser means changing the help and
    // this list with it.
    for (const char* range :
         {"0 to 2147483647", "0.0001 to 1", "16 to 8192", "0 to 18446744073709551615",
          "1 to the last frame", "MODE 1 to 3, STAGE 0 to 10", "each 0 to 8192"})
        EXPECT_NE(help.find(range), std::string::npos) << range;
}

TEST(HeadlessRunTest, PressOfAnInactiveObjectIsLoggedAndTheRunGoesOn) {
    TempDir dir;
    // The object exists but its page is not open, unlike No/Such/Thing above, which names nothing
    // and ends the run with code 2.
    std::ofstream(dir.path + "/s.txt") << "0.1 press MenuHub/SettingsMenu/BackButton\n";
    RunResult r = RunBinary("--headless --frames 20 --data-dir " + dir.path + " --script " +
                            dir.path + "/s.txt");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("script line 1: object is inactive: MenuHub/SettingsMenu/BackButton"),
              std::string::npos)
        << r.output;
}

TEST(HeadlessRunTest, WindowedRunWithoutADisplaySaysSo) {
    // The game's own check: no DISPLAY and no driver chosen means no window can open.
    RunResult r =
        RunBinary("--frames 1 --mute", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    const std::string& out = r.output;
    // A missing display is a matter of the machine and not of the options, so the code is 1 where
    // a bad value gives 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(out.find("no display found"), std::string::npos) << out;
    // The message has to point to the way of running that needs no display.
    EXPECT_NE(out.find("--headless"), std::string::npos);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line: " << out;
}

TEST(HeadlessRunTest, WithoutASoundDeviceOneLineOfOurOwnAndNoneOfTheLibraries) {
    // A driver that does not exist, and ALSA, which prints its own lines when it finds no card.
    for (const char* driver : {"no-such-driver", "alsa"}) {
        SCOPED_TRACE(driver);
        TempDir dir;
        RunResult r =
            // A window on the offscreen driver: its GL stack leaves memory behind at exit,
            // which a sanitizer build would report here; this test reads what is printed.
            RunBinary("--frames 3 --data-dir " + dir.path,
                      std::string("env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen "
                                  "SDL_AUDIODRIVER=") +
                          driver);
        const std::string& out = r.output;
        // Lacking a sound device is not a failure: the run goes through its frames and ends
        // normally.
        ASSERT_EQ(r.code, 0) << out;
        // Where ALSA finds a card there is no message to check. The made-up driver gets no such
        // excuse, and as it comes first in the list, its checks are already done when the test is
        // skipped.
        if (std::string(driver) == "alsa" && out.find("no sound device") == std::string::npos)
            GTEST_SKIP() << "this machine has a sound card";
        std::istringstream lines(out);
        // A line goes into others when it is neither the sound message nor one of the game's usual
        // lines listed below. A new line printed in a normal run must be added to that list, or
        // this test fails.
        int ours = 0, others = 0;
        for (std::string line; std::getline(lines, line);) {
            // rfind with position 0 can match at the very start only, which makes it a test for a
            // prefix.
            if (line.rfind("Sound: no sound device, playing silently (", 0) == 0)
                ++ours;
            else if (line != dir.path && line != "Data Loaded" && line != "Data Saved" &&
                     line.rfind("Drawing with SDL's ", 0) != 0)  // the renderer it chose
                ++others;
        }
        EXPECT_EQ(ours, 1) << out;
        EXPECT_EQ(others, 0) << out;
    }
}

TEST(ScriptTest, ParsesEveryVerbAndSortsByTime) {
    std::string error;
    // The Escape line comes first in the text but has time 2, so it must move behind the tap at
    // 0.5, the down at 1, the move at 1.5 and the up at 1.75, to index 4.
    auto events = ParseScript(
        "# comment\n2 key Escape\n0.5 tap 10 20\n1 down 2 3 4\n1.5 move 2 5 6\n1.75 up 2 5 6\n"
        "3 press Menu/Play\n4 hide 2.5\n",
        error);
    ASSERT_TRUE(events) << error;
    // Eight lines give seven events, since the comment yields none.
    ASSERT_EQ(events->size(), 7u);
    EXPECT_EQ((*events)[0].verb, ScriptEvent::Verb::Tap);
    EXPECT_EQ((*events)[1].finger, 2);
    EXPECT_EQ((*events)[4].key, Key::Escape);
    EXPECT_EQ((*events)[5].path, "Menu/Play");
    EXPECT_EQ((*events)[6].verb, ScriptEvent::Verb::Hide);
    EXPECT_EQ((*events)[6].seconds, 2.5);
    // Every key the game reads has a name (both players' hand keys, confirm, cancel, back).
    for (const char* name : {"1", "2", "3", "J", "K", "L", "Q", "W", "E", "R", "T", "A", "S", "D",
                             "F", "Escape", "Back", "Return", "Space"}) {
        std::string err;
        EXPECT_TRUE(ParseScript(std::string("1 key ") + name + "\n", err)) << name << err;
    }
    // Covers a time that is no number or is negative, missing arguments, a finger that is no
    // number, an unknown key, and a hide whose length is missing, zero or not a number.
    for (const char* bad : {"x tap 1 2", "1 tap 1", "1 down a 1 2", "1 key Z", "1 press",
                            "-1 tap 1 2", "1 hide", "1 hide 0", "1 hide x"}) {
        std::string err;
        EXPECT_FALSE(ParseScript(std::string(bad) + "\n", err)) << bad;
        EXPECT_NE(err.find("script line 1"), std::string::npos) << err;
    }
}

// Scripts saved by any editor: a byte-order mark, and LF, CR LF or CR line ends, read alike;
// an unprintable character in a bad line shows as an escape, not as nothing.
TEST(ScriptTest, ReadsEveryLineEndAndShowsUnprintableCharactersAsEscapes) {
    // The byte-order mark is a string literal of its own because a hex escape takes in the digits
    // after it: "\xBF1" would be read as one escape. The first text has no line end after its last
    // line, and the final one mixes all three kinds.
    for (const char* text :
         {"1 tap 1 2\n2 key Escape\n3 press A/B",
          "\xEF\xBB\xBF"
          "1 tap 1 2\n2 key Escape\n3 press A/B\n",
          "1 tap 1 2\r\n2 key Escape\r\n3 press A/B\r\n", "1 tap 1 2\r2 key Escape\r3 press A/B\r",
          "\xEF\xBB\xBF"
          "1 tap 1 2\r\n2 key Escape\r3 press A/B\n"}) {
        SCOPED_TRACE(EscapeUnprintable(text));
        std::string error;
        auto events = ParseScript(text, error);
        ASSERT_TRUE(events) << error;
        ASSERT_EQ(events->size(), 3u);
        EXPECT_EQ((*events)[2].path, "A/B");
        EXPECT_EQ((*events)[2].line, 3);
    }
    struct Bad {
        const char* text;
        const char* error;
    };
    const Bad bads[] = {
        {"1 tap 1 2\r\r2 tip 1 2\n", "script line 3: unknown verb tip: 2 tip 1 2"},
        {"1 t\x01p 1 2\n", "script line 1: unknown verb t\\x01p: 1 t\\x01p 1 2"},
        {"1 key \xEF\xBB\xBFQ\n", "script line 1: expected: TIME key NAME"},
        {"1 tap\x7f 1 2\n", "script line 1: unknown verb tap\\x7f: 1 tap\\x7f 1 2"},
        {"1 t\xff\xc3 1 2\n", "script line 1: unknown verb t\\xff\\xc3: 1 t\\xff\\xc3 1 2"},
        {"1 \xc3\xa9t\xc3\xa9 1 2\n",
         "script line 1: unknown verb \xc3\xa9t\xc3\xa9: 1 \xc3\xa9t\xc3\xa9 1 2"},
    };
    for (const Bad& b : bads) {
        std::string error;
        EXPECT_FALSE(ParseScript(b.text, error));
        // The expected text needs only to begin the message, so the key row can leave out the list
        // of names that follows.
        EXPECT_EQ(error.rfind(b.error, 0), 0u) << error;
    }
    std::string error;
    // The same text as in the table, parsed again to look further into its message: the invisible
    // mark must be shown beside the Q, or the line would look correct to its reader.
    EXPECT_FALSE(ParseScript("1 key \xEF\xBB\xBFQ\n", error));
    EXPECT_NE(error.find("\\u{feff}Q"), std::string::npos) << error;
}

TEST(WindowIconTest, TheGameHasAnIconOfItsOwn) {
    std::string error;
    SDL_Surface* icon = LoadWindowIcon(Assets::Locate(""), error);
    ASSERT_NE(icon, nullptr) << error;
    // The icon must be square and at least 64 pixels wide.
    EXPECT_EQ(icon->w, icon->h);
    EXPECT_GE(icon->w, 64);
    // The surface belongs to the caller, who has to free it.
    SDL_FreeSurface(icon);
    // A folder without the icon gives a null pointer, and the error names the file that was looked
    // for.
    EXPECT_EQ(LoadWindowIcon("/nonexistent", error), nullptr);
    EXPECT_NE(error.find("app_icon.svg"), std::string::npos) << error;
}

// The safe area given on the command line (or the tall screen's default) reaches the layout:
// the menus are inset by it, while the background still fills the screen.
TEST(HeadlessRunTest, TheSafeAreaOptionInsetsTheMenus) {
    struct Case {
        const char* args;
        const char* menus;       // the menu hub's rectangle in the dump
        const char* background;  // the background's
    } cases[] = {
        {"--size 540x960 --safe-area 120,90", "[0,120,540,750]", "[0,0,540,960]"},
        {"--size 1080x2400", "[0,96,1080,2232]", "[0,0,1080,2400]"},  // 4 % and 3 %
        {"--size 1080x2400 --safe-area 0,0", "[0,0,1080,2400]", "[0,0,1080,2400]"},
    };
    // The rectangles are x, y, width and height. With insets of 120 and 90, the menus start at y
    // 120 and are 960 - 120 - 90 = 750 high. On the 2400 pixel screen the default takes 96 at the
    // top and 72 at the bottom, leaving 2232, and an explicit 0,0 must override that default.
    for (const Case& c : cases) {
        TempDir dir;
        std::string json = dir.path + "/menu.json";
        // Starting on the menu skips the intro, so no script is needed and 30 frames are enough.
        RunResult r = RunBinary(std::string("--headless --start menu --frames 30 ") + c.args +
                                " --data-dir " + dir.path + " --dump 30:" + json);
        ASSERT_EQ(r.code, 0) << r.output;
        std::string dump = ReadFile(json);
        // The quote after MenuHub keeps its children's paths from matching, and the text runs on
        // through both active flags to the rectangle, so a hidden menu hub would fail as well.
        EXPECT_NE(dump.find(std::string("\"path\":\"MenuHub\",\"activeSelf\":true,"
                                        "\"activeInHierarchy\":true,\"rect\":") +
                            c.menus),
                  std::string::npos)
            << c.args;
        EXPECT_NE(dump.find(std::string("\"path\":\"Background\",\"activeSelf\":true,"
                                        "\"activeInHierarchy\":true,\"rect\":") +
                            c.background),
                  std::string::npos)
            << c.args;
    }
}
