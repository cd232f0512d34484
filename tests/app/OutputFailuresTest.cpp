// The real binary writing its outputs where they cannot go: a full disk, /dev/full, a pipe
// without a reader, the save file itself. Each is one line; a screenshot or a dump that fails
// is exit code 2 and leaves no file cut short; a log that fails says so once and the game goes
// on; a log that would land on the save's files is bad usage and nothing is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/RunBinary.h"
#include "support/TestPlatform.h"

namespace {
namespace fs = std::filesystem;

}  // namespace

TEST(OutputFailures, EachFailureIsOneLineAndTheSaveIsAsItWas) {
    TempDir root;
    const std::string d = root.path, data = d + "/data";
    ASSERT_EQ(RunBinary("--headless --mute --frames 1 --data-dir " + data).code, 0);
    const std::string save = ReadFile(data + "/VEXOSF");
    ASSERT_FALSE(save.empty());
    ASSERT_EQ(::mkfifo((d + "/pipe").c_str(), 0644), 0);
    fs::create_hard_link(data + "/VEXOSF", d + "/another-name");
    struct Case {
        std::string args;
        std::string prefix;  // to the shell command (a file-size limit)
        int code;
        std::string line;    // the one line
        std::string absent;  // a file the run must not leave
    };
    // A file-size limit stands in for a full disk: the write fails the same way.
    const std::string limit = "ulimit -f 8;";
    // (A hard link to the save is only one until the first run replaces the save.)
    const Case cases[] = {
        {"--log " + d + "/another-name", "", 2,
         "jankenbeat: option --log: " + d + "/another-name is the save file " + data + "/VEXOSF",
         ""},
        {"--screenshot 5:/dev/full", "", 2,
         "error: screenshot: could not write /dev/full: write: No space left on device", ""},
        {"--dump 5:/dev/full", "", 2,
         "error: dump: could not write /dev/full: write: No space left on device", ""},
        {"--screenshot 5:" + d + "/shot.png", limit, 2,
         "error: screenshot: could not write " + d + "/shot.png: write: File too large",
         d + "/shot.png"},
        {"--screenshot 5:" + d + "/pipe", "", 2,
         "error: screenshot: could not write " + d + "/pipe: open: No such device or address", ""},
        {"--log /dev/full", "", 0,
         "error: log file /dev/full: a line could not be written (No space left on device)", ""},
        {"--log " + d + "/pipe", "", 2,
         "jankenbeat: option --log: cannot open " + d + "/pipe (No such device or address)", ""},
        {"--log " + data + "/VEXOSF", "", 2,
         "jankenbeat: option --log: " + data + "/VEXOSF is in the save folder " + data +
             " and named like the game's own files",
         ""},
        {"--log " + data + "/VEXOSF.bad.3", "", 2,
         "jankenbeat: option --log: " + data + "/VEXOSF.bad.3 is in the save folder " + data +
             " and named like the game's own files",
         data + "/VEXOSF.bad.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string before = ReadFile(data + "/VEXOSF");
        RunResult r = RunBinary("--headless --mute --frames 5 --data-dir " + data + " " + c.args,
                                c.prefix + " timeout 60");
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_EQ(LinesWith(r.output, c.line), 1) << r.output;
        EXPECT_EQ(LinesWith(r.output, "error:") + LinesWith(r.output, "jankenbeat:"), 1)
            << r.output;
        if (!c.absent.empty()) {
            EXPECT_FALSE(fs::exists(c.absent));
        }
        // A run stopped as bad usage wrote nothing; one that ran saved the same record again
        // (a new date only).
        if (c.code == 2 && c.args.rfind("--log", 0) == 0) {
            EXPECT_TRUE(ReadFile(data + "/VEXOSF") == before) << "the save changed";
        }
        EXPECT_EQ(ReadFile(data + "/VEXOSF").size(), save.size());
    }
}
