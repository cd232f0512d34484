// The real binary over save folders where something unexpected stands at the save's side
// names, and with another copy of the game owning the folder: no run hangs, writes through a
// link or turns saving off for good, and a copy that does not own the folder says so once and
// leaves every byte there as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/RunBinary.h"
#include "support/TestPlatform.h"

namespace {
namespace fs = std::filesystem;

// A short headless run on the folder; `timeout` turns a hang into a failure.
RunResult RunOn(const std::string& data, const std::string& extra = "") {
    return RunBinary("--headless --mute --frames 30 --data-dir " + data + " " + extra,
                     "timeout 60");
}
}  // namespace

TEST(SaveFolderEntriesRun, WhatStandsAtASideNameIsClearedOrSteppedPast) {
    struct Case {
        const char* name;
        std::function<void(const std::string& data, const std::string& mine)> arrange;
        std::string line;  // a line the run prints, {dir} for the data folder
    };
    const Case cases[] = {
        {"VEXOSF.tmp a link to a file of the user's",
         [](const std::string& d, const std::string& mine) {
             fs::create_symlink(mine, d + "/VEXOSF.tmp");
         },
         "Removed {dir}/VEXOSF.tmp, left by a save that did not finish"},
        {"VEXOSF.tmp a dangling link",
         [](const std::string& d, const std::string& mine) {
             fs::create_symlink(mine + ".new", d + "/VEXOSF.tmp");
         },
         "Removed {dir}/VEXOSF.tmp, left by a save that did not finish"},
        {"VEXOSF.tmp a named pipe",
         [](const std::string& d, const std::string&) {
             ASSERT_EQ(::mkfifo((d + "/VEXOSF.tmp").c_str(), 0644), 0);
         },
         "Removed {dir}/VEXOSF.tmp, left by a save that did not finish"},
        {"VEXOSF.tmp a folder with files",
         [](const std::string& d, const std::string&) {
             fs::create_directories(d + "/VEXOSF.tmp/inside");
         },
         "Data Saved"},
        {"VEXOSF.bad a dangling link, VEXOSF no record",
         [](const std::string& d, const std::string& mine) {
             fs::create_symlink(mine + ".new", d + "/VEXOSF.bad");
             std::ofstream(d + "/VEXOSF") << "not a record";
         },
         "keeping the old file as {dir}/VEXOSF.bad.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        const std::string data = root.path + "/data", mine = root.path + "/mine.txt";
        fs::create_directories(data);
        std::ofstream(mine) << "the user's own";
        c.arrange(data, mine);
        RunResult r = RunOn(data);
        EXPECT_EQ(r.code, 0) << r.output;
        std::string line = c.line;
        if (size_t at = line.find("{dir}"); at != std::string::npos) line.replace(at, 5, data);
        EXPECT_EQ(LinesWith(r.output, line), 1) << r.output;
        EXPECT_EQ(LinesWith(r.output, "without saving"), 0) << r.output;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data + "/VEXOSF")));
        EXPECT_EQ(ReadFile(mine), "the user's own");
        EXPECT_FALSE(fs::exists(mine + ".new"));
        // The next start reads the record this one wrote.
        RunResult again = RunOn(data);
        EXPECT_EQ(LinesWith(again.output, "Data Loaded"), 1) << again.output;
        EXPECT_EQ(LinesWith(again.output, "not a usable save record"), 0) << again.output;
    }
}

TEST(SaveFolderEntriesRun, ASecondCopyReadsPlaysAndWritesNothing) {
    TempDir root;
    const std::string data = root.path + "/data", dump = root.path + "/dump.json";
    ASSERT_EQ(RunOn(data).code, 0);
    const std::string save = ReadFile(data + "/VEXOSF");
    ASSERT_FALSE(save.empty());

    // The test holds the folder as a running copy would, half-way through a save.
    int lock = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    std::ofstream(data + "/VEXOSF.tmp") << "being written";
    RunResult r = RunOn(data, "--dump 30:" + dump);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(LinesWith(r.output,
                        "error: Progress will not be saved: another copy of the game is "
                        "using " +
                            data +
                            "; its save is read and not written; the game goes on "
                            "without saving"),
              1)
        << r.output;
    EXPECT_EQ(LinesWith(r.output, "without saving"), 1) << r.output;
    EXPECT_EQ(LinesWith(r.output, "Data Saved"), 0) << r.output;
    EXPECT_EQ(LinesWith(r.output, "Data Loaded"), 1) << r.output;
    EXPECT_NE(ReadFile(dump).find("\"text\":\"Progress will not be saved\""), std::string::npos);
    EXPECT_EQ(ReadFile(data + "/VEXOSF"), save);
    EXPECT_EQ(ReadFile(data + "/VEXOSF.tmp"), "being written");
    ::close(lock);

    // Once the owner is gone the next copy owns the folder and clears the leftover.
    RunResult next = RunOn(data);
    EXPECT_EQ(LinesWith(next.output, "Data Saved"), 1) << next.output;
    EXPECT_FALSE(fs::exists(data + "/VEXOSF.tmp"));
}

TEST(SaveFolderEntriesRun, APipeAsTheSaveIsRefusedWithoutWaiting) {
    TempDir root;
    const std::string data = root.path + "/data";
    fs::create_directories(data);
    ASSERT_EQ(::mkfifo((data + "/VEXOSF").c_str(), 0644), 0);
    RunResult r = RunOn(data);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(LinesWith(r.output, "error: Progress will not be saved: save file " + data +
                                      "/VEXOSF is not a regular file; it is left as it is"),
              1)
        << r.output;
    EXPECT_TRUE(fs::is_fifo(data + "/VEXOSF"));
}
