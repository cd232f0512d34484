// Jan Ken Beat: rock, paper and scissors on a quickening beat.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "jankenbeat: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    return RunApp(*options);
}
