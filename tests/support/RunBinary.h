// Runs the real game binary through the shell, as automation does, and collects what it
// printed (standard output and error) and its exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

struct RunResult {
    int code;
    std::string output;
};

// Runs the binary with its arguments, after an optional prefix (say, "env NAME=VALUE").
inline RunResult RunBinary(const std::string& args, const std::string& prefix = "") {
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

inline std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
