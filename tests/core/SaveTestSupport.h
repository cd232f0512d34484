// Helpers for the save-file tests: a throw-away data directory, whole-file access, and the
// record printed member by member in the same form as the BinaryFormatter helper
// (tests/mono/SaveDataTool.cs), so records from both sides compare as text.
#pragma once

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveData.h"

namespace savetest {

// Owns one directory for its lifetime: the constructor creates it and the destructor deletes it
// with everything inside. Copying is deleted because two owners of one path would let the first
// one destroyed remove the other's files.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "jkb-save-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in place, so it needs a writable array
        // ending in a null character.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        // mkdtemp returns null on failure, and a string must not be built from null, so path_ is
        // set only on success and otherwise stays empty.
        if (char* made = ::mkdtemp(buf.data())) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        // With the error_code overload a failed removal is ignored instead of thrown; an exception
        // leaving a destructor would end the test program.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators deliver raw bytes, whitespace included. A path that cannot be opened
    // gives an empty vector, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The kind follows the ticks as a number, so two dates with equal ticks but different kinds do not
// compare equal.
inline std::string Date(nrbf::DateTime d) {
    return std::to_string(d.Ticks()) + ":" + std::to_string(static_cast<int>(d.Kind()));
}

// Printing the bits keeps apart values that decimal text may merge, such as NaNs with different
// payloads. 1.0f gives "3f800000", and -0.0f gives "80000000" where 0.0f gives "00000000".
inline std::string FloatBits(float f) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", std::bit_cast<uint32_t>(f));
    return buf;
}

// Applies f to each element and puts commas between the results: {1, 2, 3} becomes "1,2,3", and an
// empty array gives an empty string.
template <class A, class F>
std::string Join(const A& a, F f) {
    std::string s;
    for (size_t i = 0; i < a.size(); ++i) {
        if (i) s += ',';
        s += f(a[i]);
    }
    return s;
}

// The record as "member=value" lines in member order.
inline std::string Describe(const SaveData& s) {
    // std::to_string is overloaded and cannot be passed to Join by name; the lambda fixes the
    // int32_t version.
    auto I = [](int32_t v) { return std::to_string(v); };
    auto B = [](bool v) { return std::string(v ? "true" : "false"); };
    std::ostringstream o;
    o << "dateTime=" << Date(s.dateTime) << "\n";
    o << "scoreNormalEndless=" << s.scoreNormalEndless << "\n";
    o << "scoreInvertedEndless=" << s.scoreInvertedEndless << "\n";
    o << "scoreMatchEndless=" << s.scoreMatchEndless << "\n";
    o << "bMusic=" << B(s.bMusic) << "\n";
    o << "bSound=" << B(s.bSound) << "\n";
    o << "bSingleTutorialShown=" << B(s.bSingleTutorialShown) << "\n";
    o << "bVersusTutorialShown=" << B(s.bVersusTutorialShown) << "\n";
    o << "bTimeAttackTutorialShown=" << B(s.bTimeAttackTutorialShown) << "\n";
    o << "singleNormalScores=" << Join(s.singleNormalScores, I) << "\n";
    o << "singleInvertScores=" << Join(s.singleInvertScores, I) << "\n";
    o << "singleMatchScores=" << Join(s.singleMatchScores, I) << "\n";
    o << "bWarningShowed=" << B(s.bWarningShowed) << "\n";
    o << "scoreLeaderboard=" << Join(s.scoreLeaderboard, I) << "\n";
    o << "scoreLeaderboardPosition=" << Join(s.scoreLeaderboardPosition, I) << "\n";
    o << "extraIntVars=" << Join(s.extraIntVars, I) << "\n";
    o << "extraFloatVars=" << Join(s.extraFloatVars, FloatBits) << "\n";
    o << "extraBoolVars=" << Join(s.extraBoolVars, B) << "\n";
    o << "extraDateTime=" << Date(s.extraDateTime) << "\n";
    return o.str();
}

// A record with every member away from its initial value, and the awkward floats.
inline SaveData Unusual() {
    SaveData s(nrbf::DateTime::Make(638515766731234567, nrbf::DateTimeKind::Local));
    s.extraDateTime = nrbf::DateTime::Make(nrbf::DateTime::kMaxTicks, nrbf::DateTimeKind::Utc);
    s.scoreNormalEndless = INT32_MAX;
    s.scoreInvertedEndless = INT32_MIN;
    s.scoreMatchEndless = -1;
    s.bMusic = false;
    s.bSound = false;
    s.bSingleTutorialShown = s.bVersusTutorialShown = s.bTimeAttackTutorialShown = true;
    s.bWarningShowed = true;
    const uint32_t floats[10] = {0x7fc00000u, 0x7f800000u, 0xff800000u, 0x7f7fffffu, 0xff7fffffu,
                                 0x00000001u, 0x80000000u, 0x3eaaaaabu, 0x7fc12345u, 0xffffffffu};
    for (int i = 0; i < 10; ++i) {
        // Values differ from slot to slot and array to array, so a shifted element or two
        // exchanged arrays show up in the text.
        s.singleNormalScores[i] = i + 1;
        s.singleInvertScores[i] = 10 - i;
        s.singleMatchScores[i] = i * 1000003 - 7;
        s.scoreLeaderboard[i] = INT32_MIN + i;
        s.scoreLeaderboardPosition[i] = INT32_MAX - i;
        s.extraIntVars[i] = -i * 65537;
        // The bits are copied unchanged. A numeric conversion would turn 0x7f800000 into a large
        // finite number instead of infinity.
        s.extraFloatVars[i] = std::bit_cast<float>(floats[i]);
        s.extraBoolVars[i] = i % 3 == 0;
    }
    return s;
}

}  // namespace savetest
