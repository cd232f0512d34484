// A headless platform for tests: a fresh temporary data directory, fixed seed, the dummy
// audio driver, and a log that does not echo.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/Scene.h"

struct TempDir {
    std::string path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "jkb-test-XXXXXX").string();
        path = mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

inline PlatformOptions TestOptions(const std::string& dataDir, bool audio = true) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    PlatformOptions o;
    o.dataDirectory = dataDir;
    o.headless = true;
    o.hasSeed = true;
    o.seed = 1234;
    o.openBrowser = false;
    o.audio = audio;
    o.echoLog = false;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    return o;
}

// A platform plus an empty scene, for runtime and component tests.
struct TestWorld {
    TempDir dir;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Scene> scene;
    explicit TestWorld(bool audio = false, int w = 1080, int h = 1920) {
        PlatformOptions o = TestOptions(dir.path, audio);
        o.screenWidth = w;
        o.screenHeight = h;
        platform = std::make_unique<Platform>(o);
        scene = std::make_unique<Scene>(*platform);
    }
    SceneObject& Root() { return scene->Root(); }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene->Frame(dt);
    }
    // Taps the centre of an object as a finger would.
    void Tap(SceneObject& o, int finger = 1) {
        Vec2 p = Centre(o);
        platform->input.QueueDown(finger, p);
        platform->input.QueueUp(finger, p);
    }
    Vec2 Centre(SceneObject& o) { return scene->ScreenCentre(o); }
};
