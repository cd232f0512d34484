// The whole game, headless, over save folders that cannot be used: each run plays on, says
// once why progress is not saved (one line, and the banner once), and leaves an existing
// save exactly as it was. Faults that file modes cannot make when the tests run as root (a
// read-only folder, a full disk, a file that cannot be read) are injected through the
// storage layer's file interface; the others are real. Each run is a child process, so a
// file-size limit applies to it alone and its exit code is the game's.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "app/App.h"
#include "core/SaveLoad.h"
#include "platform/Storage.h"
#include "support/FaultyFileSystem.h"
#include "support/TestPlatform.h"

namespace {
namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string output;  // standard error
};

// Runs the game in a child process, its standard error through a pipe (a pipe has no size
// limit, so the lines arrive under a file-size limit too).
Outcome RunChild(const AppOptions& options, FileSystem* files, std::optional<rlim_t> sizeLimit) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        if (sizeLimit) {
            rlimit limit{*sizeLimit, *sizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::_exit(RunApp(options, files));
    }
    ::close(pipeFds[1]);
    Outcome out;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) out.output.append(buf, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return out;
}

std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

int LinesWith(const std::string& text, const std::string& part) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
}

// The banner's box in a dump: whether it is on screen (its top above the bottom edge).
// Screen rectangle (x, y, width, height) of the object at path in a dump; false if absent.
bool DumpedRect(const std::string& dump, const std::string& path, float out[4]) {
    size_t at = dump.find("\"path\":\"" + path + "\"");
    size_t rect = at == std::string::npos ? at : dump.find("\"rect\":[", at);
    if (rect == std::string::npos) return false;
    return std::sscanf(dump.c_str() + rect + 8, "%f,%f,%f,%f", &out[0], &out[1], &out[2],
                       &out[3]) == 4;
}

// The banner's box shows when some of it lies on the screen and above its frame's bottom
// edge (the frame clips the box hidden under it).
bool BannerInView(const std::string& dump, int screenHeight) {
    float box[4], frame[4];
    if (!DumpedRect(dump, "Banner/Box", box) || !DumpedRect(dump, "Banner", frame)) return false;
    float visibleBottom = std::min(static_cast<float>(screenHeight), frame[1] + frame[3]);
    return box[1] < visibleBottom - 0.5f;
}

struct FaultCase {
    const char* name;
    // Prepares the folder and returns the data directory to run on.
    std::function<std::string(const std::string& root)> arrange;
    std::vector<FaultyFileSystem::Fault> faults;
    std::optional<rlim_t> sizeLimit;
    std::string line;  // what the one line says, after "Progress will not be saved: "
};

}  // namespace

TEST(SaveFolderFaultsTest, EachFaultPlaysOnSaysSoOnceAndLeavesTheSaveAsItWas) {
    // A player who has been here before, so the run reaches the settings quickly.
    SaveData veteran;
    veteran.bWarningShowed = true;
    veteran.bSingleTutorialShown = veteran.bVersusTutorialShown = true;
    veteran.bTimeAttackTutorialShown = true;
    veteran.scoreNormalEndless = 42;
    auto withSave = [&](const std::string& root) {
        std::string error;
        EXPECT_TRUE(SaveLoad::Save(Storage(root), veteran, "VEXOSF", error)) << error;
        return root;
    };
    const FaultCase cases[] = {
        {"read-only folder",
         withSave,
         {{"create", "", "Read-only file system"}},
         {},
         "could not write save file {dir}/VEXOSF (VEXOSF.tmp: create: Read-only file system); the "
         "game goes "
         "on without saving"},
        {"full disk",
         withSave,
         {{"write", "", "No space left on device"}},
         {},
         "could not write save file {dir}/VEXOSF (write: No space left on device); the game goes "
         "on without saving"},
        {"file-size limit",
         withSave,
         {},
         rlim_t{0},
         "could not write save file {dir}/VEXOSF (write: File too large); the game goes on "
         "without saving"},
        {"unreadable file",
         withSave,
         {{"read", "VEXOSF", "Permission denied"}},
         {},
         "save file {dir}/VEXOSF cannot be read (read: Permission denied); it is left as it is; "
         "the game goes on without saving"},
        {"VEXOSF is a folder",
         [](const std::string& root) {
             fs::create_directories(root + "/VEXOSF/inside");
             return root;
         },
         {},
         {},
         "save file {dir}/VEXOSF is a folder, not a file; it is left as it is; the game goes on "
         "without saving"},
        {"a regular file in the folder's place",
         [](const std::string& root) {
             std::ofstream(root + "/file") << "mine";
             return root + "/file";
         },
         {},
         {},
         "could not write save file {dir}/VEXOSF (VEXOSF.tmp: open: Not a directory); the game "
         "goes on "
         "without saving"},
        {"a folder that cannot be made",
         [](const std::string& root) {
             std::ofstream(root + "/file") << "mine";
             return root + "/file/saves";
         },
         {},
         {},
         "could not write save file {dir}/VEXOSF (VEXOSF.tmp: open: Not a directory); the game "
         "goes on "
         "without saving"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        const std::string dir = c.arrange(root.path);
        // What is on disk before the run, file by file, to compare after it.
        std::map<std::string, std::string> before;
        for (const auto& e : fs::recursive_directory_iterator(root.path))
            if (e.is_regular_file()) before[e.path().string()] = ReadText(e.path().string());

        // Past the first-run warning and the intro to the settings, five flips of the music
        // and sound switches (each a save), then time for the banner to have gone.
        std::ofstream(root.path + "/flips.txt")
            << "9 press IntroPage/TapButton\n11 press MenuHub/MainMenu/SettingsButton\n"
               "13 press MenuHub/SettingsMenu/MusicRow/Switch\n"
               "13.5 press MenuHub/SettingsMenu/SoundRow/Switch\n"
               "14 press MenuHub/SettingsMenu/MusicRow/Switch\n"
               "14.5 press MenuHub/SettingsMenu/SoundRow/Switch\n"
               "15 press MenuHub/SettingsMenu/MusicRow/Switch\n";
        std::vector<std::string> args = {
            "--headless", "--mute", "--frames", "1000",
            "--data-dir", dir,      "--script", root.path + "/flips.txt"};
        // Under a file-size limit no dump could be written either.
        const bool dumps = !c.sizeLimit;
        if (dumps)
            for (auto [frame, name] : {std::pair{30, "early"}, {990, "flips"}, {1000, "late"}})
                args.insert(args.end(), {"--dump", std::to_string(frame) + ":" + root.path + "/" +
                                                       name + ".json"});
        std::string error;
        auto options = ParseOptions(args, error);
        ASSERT_TRUE(options) << error;
        FaultyFileSystem files;
        for (const auto& f : c.faults) files.Add(f);
        Outcome run = RunChild(*options, c.faults.empty() ? nullptr : &files, c.sizeLimit);

        EXPECT_EQ(run.code, 0) << run.output;
        std::string line = c.line;
        line.replace(line.find("{dir}"), 5, dir);
        EXPECT_EQ(LinesWith(run.output, "error: Progress will not be saved: " + line), 1)
            << run.output;
        EXPECT_EQ(LinesWith(run.output, "without saving"), 1) << run.output;
        EXPECT_EQ(LinesWith(run.output, "Data Saved"), 0) << run.output;
        EXPECT_EQ(LinesWith(run.output, "inactive"), 0) << "the flips reached the switches";
        if (dumps) {
            // On screen once: in view at the start, and not brought back by the flips.
            const std::string early = ReadText(root.path + "/early.json");
            EXPECT_TRUE(BannerInView(early, 960));
            EXPECT_NE(early.find("\"text\":\"Progress will not be saved\""), std::string::npos);
            EXPECT_FALSE(BannerInView(ReadText(root.path + "/late.json"), 960));
            // The switches kept working in memory: music flipped three times, sound twice.
            const std::string flips = ReadText(root.path + "/flips.json");
            EXPECT_NE(flips.find("\"text\":\"Music is OFF\""), std::string::npos);
            EXPECT_NE(flips.find("\"text\":\"Sound is ON\""), std::string::npos);
        }

        // Nothing on disk changed and nothing was left behind.
        for (const auto& [path, bytes] : before)
            EXPECT_TRUE(ReadText(path) == bytes) << path << " changed";
        for (const auto& e : fs::recursive_directory_iterator(root.path)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name != "VEXOSF.tmp" && name.rfind("VEXOSF.bad", 0) != 0) << e.path();
        }
    }
}
