#include "app/Start.h"

#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"

namespace app {
namespace {
constexpr size_t kMaxScriptBytes = 64u << 20;
}  // namespace

PlatformOptions ToPlatformOptions(const AppOptions& o, FileSystem* files,
                                  const std::string& assetDirectory) {
    PlatformOptions p;
    p.files = files;
    p.dataDirectory = o.dataDir;
    p.assetDirectory = assetDirectory;
    p.headless = o.headless;
    p.hasSeed = o.hasSeed;
    p.seed = o.seed;
    p.openBrowser = !o.headless;
    p.audio = !o.noSound;
    p.screenWidth = o.width;
    p.screenHeight = o.height;
    return p;
}

bool StartGame(const AppOptions& o, Platform& platform, Scene& scene, std::string& error) {
    if (!o.logFile.empty() && !platform.log.OpenFile(o.logFile)) {
        error = "option --log: cannot open " + o.logFile;
        return false;
    }
    return BuildGameScene(scene, {o.start, o.ads}, error);
}

std::optional<std::vector<ScriptEvent>> ReadScript(const std::string& path, std::string& error) {
    FileSystem& os = FileSystem::Os();
    std::vector<unsigned char> bytes;
    FileSystem::Kind kind = os.KindOf(path, error);
    if (kind != FileSystem::Kind::File) {
        error = "option --script: cannot read " + path +
                (kind == FileSystem::Kind::Missing     ? ": no such file"
                 : kind == FileSystem::Kind::Directory ? ": it is a folder"
                 : kind == FileSystem::Kind::Other     ? ": not a regular file"
                                                       : ": " + error);
        return std::nullopt;
    }
    if (!os.Read(path, bytes, kMaxScriptBytes, error)) {
        error = "option --script: cannot read " + path + ": " + error;
        return std::nullopt;
    }
    return ParseScript(std::string(bytes.begin(), bytes.end()), error);
}

std::string RasterCacheDirectory() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/jankenbeat/rasters";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.cache/jankenbeat/rasters";
#endif
    return "";
}

}  // namespace app
