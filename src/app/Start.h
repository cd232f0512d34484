// What the window loop, the headless driver and the browser loop share when the game starts:
// the platform's options taken from the command line, the scene built, the script read and
// the folder rasterised pictures are kept in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"
#include "platform/Platform.h"

class FileSystem;
class Scene;

namespace app {

// assetDirectory: the asset folder RunApp located and checked.
PlatformOptions ToPlatformOptions(const AppOptions& o, FileSystem* files,
                                  const std::string& assetDirectory);

// Opens the --log file and builds the game's scene, for the window and the headless driver
// alike; false, with the line to print, when either fails.
bool StartGame(const AppOptions& o, Platform& platform, Scene& scene, std::string& error);

// The --script file read and parsed; nullopt, with the line to print, when it cannot be.
std::optional<std::vector<ScriptEvent>> ReadScript(const std::string& path, std::string& error);

// Rasterised pictures are kept between runs in the user's cache folder (XDG's, an absolute
// path only), never in the save folder; a browser keeps none.
std::string RasterCacheDirectory();

}  // namespace app
