// Runs the real game binary through the shell, as automation does: what it printed
// (standard output and error) and its exit code.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "support/RunCommand.h"

using RunResult = CommandResult;

// Runs the binary with its arguments, after an optional prefix (say, "env NAME=VALUE").
inline RunResult RunBinary(const std::string& args, const std::string& prefix = "") {
    return RunCommand(prefix + " " + std::string(JKB_BINARY) + " " + args + " 2>&1");
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// How many lines of a run's output contain part.
inline int LinesWith(const std::string& text, const std::string& part) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
}
