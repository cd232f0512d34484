// What stands at the save's side names (the temporary file, the kept copies) is outside
// input: a link, a pipe or a folder there must never be written through, block the game or
// turn saving off. And a copy that does not own the folder writes, moves and removes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/SaveLoad.h"
#include "core/SaveTestSupport.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace {
namespace fs = std::filesystem;
const SaveData::DateTime kCreated =
    SaveData::DateTime::Make(638700000000000000, nrbf::DateTimeKind::Local);

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

SaveData Record(int score) {
    SaveData s(kCreated);
    s.scoreNormalEndless = score;
    return s;
}

struct EntryCase {
    const char* name;
    // Puts something at a name in the folder (dir, the folder; outside, a folder of the
    // user's beside it).
    std::function<void(const std::string& dir, const std::string& outside)> arrange;
};

const EntryCase kTemporaryCases[] = {
    {"a link to a file of the user's",
     [](const std::string& dir, const std::string& outside) {
         fs::create_symlink(outside + "/mine.txt", dir + "/VEXOSF.tmp");
     }},
    {"a dangling link",
     [](const std::string& dir, const std::string& outside) {
         fs::create_symlink(outside + "/new.txt", dir + "/VEXOSF.tmp");
     }},
    {"a named pipe",
     [](const std::string& dir, const std::string&) {
         ASSERT_EQ(::mkfifo((dir + "/VEXOSF.tmp").c_str(), 0644), 0);
     }},
    {"a left-over file",
     [](const std::string& dir, const std::string&) {
         savetest::WriteFile(dir + "/VEXOSF.tmp", Bytes("half"));
     }},
    {"an empty folder",
     [](const std::string& dir, const std::string&) { fs::create_directory(dir + "/VEXOSF.tmp"); }},
    {"a folder with files",
     [](const std::string& dir, const std::string&) {
         fs::create_directories(dir + "/VEXOSF.tmp/inside");
     }},
};

}  // namespace

// Whatever stands at the temporary name, a save writes the whole record into VEXOSF, a
// regular file, and the user's files beside the folder stay as they were.
TEST(SaveFolderEntries, SaveNeverWritesThroughWhatStandsAtTheTemporaryName) {
    for (const EntryCase& c : kTemporaryCases) {
        SCOPED_TRACE(c.name);
        savetest::TempDir dir, outside;
        savetest::WriteFile(outside.File("mine.txt"), Bytes("the user's own"));
        c.arrange(dir.Path(), outside.Path());
        Storage storage(dir.Path());
        std::string error;
        ASSERT_TRUE(SaveLoad::Save(storage, Record(7), "VEXOSF", error)) << error;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.File("VEXOSF"))));
        EXPECT_EQ(savetest::ReadFile(dir.File("VEXOSF")), SaveLoad::Encode(Record(7)));
        EXPECT_EQ(savetest::ReadFile(outside.File("mine.txt")), Bytes("the user's own"));
        EXPECT_FALSE(fs::exists(outside.File("new.txt")));
        for (int n = 1; n <= Storage::kTemporaryNames; ++n) {
            const fs::path tmp = Storage::TemporaryName(dir.File("VEXOSF"), n);
            // Only a folder of the user's own stays, and nothing is written into it.
            EXPECT_TRUE(!fs::exists(fs::symlink_status(tmp)) || fs::is_directory(tmp)) << tmp;
        }
    }
}

// The start-up clean-up clears any of those but a folder, and never blocks on a pipe.
TEST(SaveFolderEntries, LoadClearsTheTemporaryNameAndKeepsTheSave) {
    for (const EntryCase& c : kTemporaryCases) {
        SCOPED_TRACE(c.name);
        savetest::TempDir dir, outside;
        savetest::WriteFile(outside.File("mine.txt"), Bytes("the user's own"));
        savetest::WriteFile(dir.File("VEXOSF"), SaveLoad::Encode(Record(9)));
        c.arrange(dir.Path(), outside.Path());
        Storage storage(dir.Path());
        Log log;
        log.SetEcho(false);
        auto r = SaveLoad::Load(storage, log, "VEXOSF", kCreated);
        EXPECT_EQ(r.outcome, SaveLoad::LoadOutcome::Loaded);
        EXPECT_EQ(r.saveData.scoreNormalEndless, 9);
        const auto tmp = fs::symlink_status(dir.File("VEXOSF.tmp"));
        EXPECT_TRUE(!fs::exists(tmp) || fs::is_directory(tmp));
        EXPECT_EQ(savetest::ReadFile(outside.File("mine.txt")), Bytes("the user's own"));
    }
}

// A bad record is kept under the first name nothing stands at: a dangling link or a folder
// at ".bad" takes the name, and the message names the copy.
TEST(SaveFolderEntries, BadRecordStepsPastAnythingAtTheKeptName) {
    const EntryCase cases[] = {
        {"a dangling link",
         [](const std::string& dir, const std::string& outside) {
             fs::create_symlink(outside + "/gone", dir + "/VEXOSF.bad");
         }},
        {"a folder", [](const std::string& dir,
                        const std::string&) { fs::create_directory(dir + "/VEXOSF.bad"); }},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        savetest::TempDir dir, outside;
        savetest::WriteFile(dir.File("VEXOSF"), Bytes("not a record"));
        c.arrange(dir.Path(), outside.Path());
        Storage storage(dir.Path());
        Log log;
        log.SetEcho(false);
        auto r = SaveLoad::Load(storage, log, "VEXOSF", kCreated);
        EXPECT_EQ(r.outcome, SaveLoad::LoadOutcome::MovedAside) << r.problem;
        EXPECT_EQ(savetest::ReadFile(dir.File("VEXOSF.bad.2")), Bytes("not a record"));
        EXPECT_FALSE(fs::exists(outside.File("gone")));
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_NE(
            log.Entries().back().text.find("keeping the old file as " + dir.File("VEXOSF.bad.2")),
            std::string::npos);
    }
}

// Two storages on one folder: the first claims it; the second may read but writes, moves and
// removes nothing, not even a left-over temporary file or a bad record.
TEST(SaveFolderEntries, OnlyTheOwnerOfTheFolderWrites) {
    savetest::TempDir dir;
    Storage owner(dir.Path()), other(dir.Path());
    std::string why;
    ASSERT_TRUE(owner.Claim(&why)) << why;
    EXPECT_FALSE(other.Claim(&why));
    EXPECT_EQ(why, "another copy of the game is using " + dir.Path());
    EXPECT_FALSE(other.MayWrite());

    savetest::WriteFile(dir.File("VEXOSF"), Bytes("not a record"));
    savetest::WriteFile(dir.File("VEXOSF.tmp"), Bytes("being written"));
    Log log;
    log.SetEcho(false);
    auto r = SaveLoad::Load(other, log, "VEXOSF", kCreated);
    EXPECT_EQ(r.outcome, SaveLoad::LoadOutcome::Unreadable);
    std::string error;
    EXPECT_FALSE(SaveLoad::Save(other, Record(3), "VEXOSF", error));
    EXPECT_EQ(error, why);
    EXPECT_EQ(savetest::ReadFile(dir.File("VEXOSF")), Bytes("not a record"));
    EXPECT_EQ(savetest::ReadFile(dir.File("VEXOSF.tmp")), Bytes("being written"));
    EXPECT_FALSE(fs::exists(dir.File("VEXOSF.bad")));

    ASSERT_TRUE(SaveLoad::Save(owner, Record(4), "VEXOSF", error)) << error;
    EXPECT_EQ(savetest::ReadFile(dir.File("VEXOSF")), SaveLoad::Encode(Record(4)));
}

TEST(SaveFolderEntries, TheLockIsReleasedWithItsOwner) {
    savetest::TempDir dir;
    std::string why;
    {
        Storage first(dir.Path());
        ASSERT_TRUE(first.Claim(&why));
    }
    Storage second(dir.Path());
    EXPECT_TRUE(second.Claim(&why)) << why;
    EXPECT_TRUE(why.empty()) << why;
    // Told that another copy (a browser's other tab) holds the save: reads, never writes.
    second.NotOwned("another tab of the game has the save");
    std::string error;
    EXPECT_FALSE(SaveLoad::Save(second, Record(1), "VEXOSF", error));
    EXPECT_EQ(error, "another tab of the game has the save");
    EXPECT_FALSE(fs::exists(dir.File("VEXOSF")));
}
