// Jan Ken Beat: rock, paper and scissors on a quickening beat.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/Format.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        // One line: what is wrong, and where the usage is.
        std::fprintf(stderr, "jankenbeat: %s (see jankenbeat --help)\n",
                     EscapeUnprintable(error).c_str());
        return 2;
    }
    return RunApp(*options);
}
