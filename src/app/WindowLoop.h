// The window loop: the window titled "Jan Ken Beat" with the game's icon, its renderer, and
// the windowed game stepped until it ends (in a browser, handed to the browser loop).
#pragma once

#include <string>

#include "app/Options.h"

class FileSystem;

namespace app {

// The process exit code: 1 when no display or window can be had, else the game's own.
int RunWindowed(const AppOptions& o, FileSystem* files, const std::string& assetDirectory);

}  // namespace app
