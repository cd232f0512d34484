// The save file against an independent MS-NRBF implementation: Mono's BinaryFormatter,
// driven by SaveDataTool.cs, which is compiled with mcs into the build directory when the
// tests run. Records we write are read there with every member equal, records written there
// (awkward values, every DateTime kind, another library name, null arrays, other lengths)
// are read here, and our rewrite of them is read back there. Without Mono the tests are
// skipped with the reason, except in CI, where they must run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveLoad.h"
#include "core/SaveTestSupport.h"

namespace fs = std::filesystem;
using savetest::Describe;

namespace {

bool InCI() {
    const char* ci = std::getenv("CI");
    return ci && *ci && std::string(ci) != "false" && std::string(ci) != "0";
}

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct Output {
    int status = -1;
    std::string text;  // standard output
};

Output Run(const std::string& command) {
    Output out;
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.text.append(buf, n);
    int status = ::pclose(p);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The compiled helper, made once per test process in a directory of its own (CTest runs
// test processes side by side).
class Helper {
  public:
    static Helper& Get() {
        static Helper helper;
        return helper;
    }
    const std::string& Unavailable() const { return unavailable_; }
    const fs::path& Dir() const { return dir_; }

    // Runs the helper with a time zone far from UTC, so that any conversion of local times
    // on either side would show as changed ticks.
    Output Tool(const std::string& args) const {
        return Run("TZ=Pacific/Chatham " + Quote(mono_) + " " + Quote(exe_.string()) + " " + args +
                   " 2>" + Quote((dir_ / "stderr.txt").string()));
    }
    std::string LastError() const {
        auto bytes = savetest::ReadFile((dir_ / "stderr.txt").string());
        return std::string(bytes.begin(), bytes.end());
    }

    ~Helper() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

  private:
    Helper() {
        std::string mcs = FindProgram("mcs");
        mono_ = FindProgram("mono");
        if (mcs.empty() || mono_.empty()) {
            unavailable_ =
                "Mono is not installed (mcs and mono, Debian packages mono-mcs and "
                "mono-runtime; scripts/test installs them)";
            return;
        }
        dir_ = fs::path(JKB_BINARY).parent_path() / ("mono-check-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::create_directories(dir_, ec);
        exe_ = dir_ / "SaveDataTool.exe";
        const std::string source = std::string(JKB_TEST_DIR) + "/mono/SaveDataTool.cs";
        Output built = Run(Quote(mcs) + " -nologo -out:" + Quote(exe_.string()) + " " +
                           Quote(source) + " 2>&1");
        if (built.status != 0 || !fs::exists(exe_))
            unavailable_ = "mcs could not compile the helper: " + built.text;
    }

    std::string mono_;
    fs::path dir_, exe_;
    std::string unavailable_;
};

#define REQUIRE_MONO()                                                            \
    do {                                                                          \
        const std::string& why = Helper::Get().Unavailable();                     \
        if (!why.empty()) {                                                       \
            if (InCI()) FAIL() << "the Mono cross-check must run in CI: " << why; \
            GTEST_SKIP() << why;                                                  \
        }                                                                         \
    } while (0)

// Applies our reading rules to the helper's printed record: an array of another length keeps
// its first ten elements and is padded with initial values, a null array reads as initial.
std::string AsWeReadIt(const std::string& printed) {
    std::stringstream in(printed);
    std::string line, out;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        std::string name = line.substr(0, eq), value = line.substr(eq + 1);
        bool isArray = name.find("Scores") != std::string::npos ||
                       name.find("Vars") != std::string::npos || name == "scoreLeaderboard" ||
                       name == "scoreLeaderboardPosition";
        if (isArray) {
            std::string initial = name == "extraFloatVars"  ? "00000000"
                                  : name == "extraBoolVars" ? "false"
                                                            : "0";
            std::vector<std::string> items;
            if (value != "null") {
                std::stringstream parts(value);
                std::string item;
                while (std::getline(parts, item, ',')) items.push_back(item);
            }
            items.resize(10, initial);
            value.clear();
            for (size_t i = 0; i < items.size(); ++i) value += (i ? "," : "") + items[i];
        }
        out += name + "=" + value + "\n";
    }
    return out;
}

SaveData DecodeFile(const std::string& path) {
    SaveData out;
    std::string error;
    auto bytes = savetest::ReadFile(path);
    EXPECT_TRUE(SaveLoad::Decode(bytes, {}, out, error)) << error;
    return out;
}

// Writes our encoding of record to file and checks that BinaryFormatter reads every member.
void ExpectBinaryFormatterReads(const Helper& h, const std::string& file, const SaveData& record) {
    savetest::WriteFile(file, SaveLoad::Encode(record));
    Output read = h.Tool("read " + Quote(file));
    ASSERT_EQ(read.status, 0) << h.LastError();
    EXPECT_EQ(read.text, Describe(record));
}

}  // namespace

TEST(MonoCrossCheck, BinaryFormatterReadsOurRecords) {
    REQUIRE_MONO();
    const Helper& h = Helper::Get();
    SaveData plain(nrbf::DateTime::Make(638515766731234567, nrbf::DateTimeKind::Local));
    plain.singleNormalScores[0] = 10;
    for (const SaveData& record : {plain, savetest::Unusual()}) {
        ExpectBinaryFormatterReads(h, (h.Dir() / "ours.bin").string(), record);
    }
}

TEST(MonoCrossCheck, WeReadBinaryFormatterRecordsAndItReadsOurRewrite) {
    REQUIRE_MONO();
    const Helper& h = Helper::Get();
    struct Case {
        std::string set, library;
    };
    const Case cases[] = {
        {"default", ""},
        {"extremes", ""},
        {"local", ""},
        {"nullarray", ""},
        {"lengths", ""},
        {"extremes", "Some.Other.Library, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null"},
        {"local", "x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set + " " + c.library);
        const std::string theirs = (h.Dir() / ("theirs-" + c.set + ".bin")).string();
        Output written = h.Tool("write " + Quote(theirs) + " " + c.set +
                                (c.library.empty() ? "" : " " + Quote(c.library)));
        ASSERT_EQ(written.status, 0) << h.LastError();

        const SaveData ours = DecodeFile(theirs);
        EXPECT_EQ(Describe(ours), AsWeReadIt(written.text));

        ExpectBinaryFormatterReads(h, (h.Dir() / ("rewritten-" + c.set + ".bin")).string(), ours);
    }
}

TEST(MonoCrossCheck, OurBytesAreTheBinaryFormatterBytes) {
    // With the same library name, BinaryFormatter and our writer produce the same stream.
    REQUIRE_MONO();
    const Helper& h = Helper::Get();
    for (const char* set : {"default", "extremes"}) {
        SCOPED_TRACE(set);
        const std::string theirs = (h.Dir() / "same.bin").string();
        Output written =
            h.Tool("write " + Quote(theirs) + " " + set + " " + Quote(SaveLoad::kLibraryName));
        ASSERT_EQ(written.status, 0) << h.LastError();
        EXPECT_EQ(SaveLoad::Encode(DecodeFile(theirs)), savetest::ReadFile(theirs));
    }
}
