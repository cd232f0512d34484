// A data folder of the benchmark's own, made fresh under the system's temporary folder and
// removed with everything in it when it goes. Each run gets its own, so two benchmark runs
// at once on one machine never share (or delete) each other's save folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

struct BenchDir {
    BenchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "jkb-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : ".";
    }
    ~BenchDir() {
        if (path == ".") return;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    std::string path;
};
