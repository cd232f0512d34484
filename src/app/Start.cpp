#include "app/Start.h"

#include <sys/stat.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <filesystem>

#include "platform/FileSystem.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"

namespace app {
namespace {
constexpr size_t kMaxScriptBytes = 64u << 20;

// Why a log file would be one of the save folder's own files (the log appended to the save
// would destroy the player's record before it is read); empty when it is not.
std::string LogTakesASaveFile(const std::string& log, const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(dataDir, ec);
    const fs::path at = fs::weakly_canonical(log, ec);
    const std::string name = at.filename().string(), save = SaveFileName();
    if (!ec && at.parent_path() == folder && name.compare(0, save.size(), save) == 0)
        return "is in the save folder " + dataDir + " and named like the game's own files";
    // Another name for the save itself (a hard link).
    struct stat a {
    }, b{};
    const std::string savePath = dataDir + "/" + save;
    if (::stat(log.c_str(), &a) == 0 && ::stat(savePath.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
        a.st_ino == b.st_ino)
        return "is the save file " + savePath;
    return "";
}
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
    p.safeTop = o.safeTop;
    p.safeBottom = o.safeBottom;
#ifdef __EMSCRIPTEN__
    // The page asks the browser for the save's lock before the game starts; a tab that found
    // another tab of the game holding it reads the save and writes nothing.
    if (EM_ASM_INT({ return Module.jkbSaveHeldElsewhere ? 1 : 0; }) != 0)
        p.saveOwnedElsewhere = "another tab of the game has the save in " + o.dataDir;
#endif
    return p;
}

bool StartGame(const AppOptions& o, Platform& platform, Scene& scene, std::string& error) {
    if (!o.logFile.empty()) {
        const std::string clash = LogTakesASaveFile(o.logFile, platform.storage.DataDirectory());
        if (!clash.empty()) {
            error = "option --log: " + o.logFile + " " + clash;
            return false;
        }
        std::string why;
        if (!platform.log.OpenFile(o.logFile, &why)) {
            error = "option --log: cannot open " + o.logFile + " (" + why + ")";
            return false;
        }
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
