#include "app/Headless.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/Dump.h"
#include "app/FrameStep.h"
#include "look/Palette.h"
#include "platform/Assets.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/sdl/SdlRenderer.h"

namespace app {
namespace {
bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return static_cast<bool>(f);
}

// Draws the scene into an offscreen surface of the screen's size and saves it as PNG.
class Capture {
  public:
    explicit Capture(Platform& p) : platform_(p) {}
    ~Capture() {
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool Save(const Scene& scene, const std::string& path, std::string& error) {
        int w = platform_.screen.width, h = platform_.screen.height;
        if (!surface_ || surface_->w != w || surface_->h != h) {
            renderer_.reset();
            if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
            if (surface_) SDL_FreeSurface(surface_);
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
            if (!sdlRenderer_) {
                error = std::string("screenshot: no offscreen renderer: ") + SDL_GetError();
                return false;
            }
            renderer_ =
                std::make_unique<SdlRenderer>(sdlRenderer_, platform_.log, SDL_PIXELFORMAT_RGBA32);
            renderer_->SetDefaultFont(platform_.assets.DefaultFont());
        }
        renderer_->Clear(palette::starBlue);
        scene.Draw(*renderer_);
        renderer_->Present();
        if (IMG_SavePNG(surface_, path.c_str()) != 0) {
            error = "screenshot: could not write " + path + ": " + IMG_GetError();
            return false;
        }
        return true;
    }

  private:
    Platform& platform_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

// Queues one scripted event; false, with error naming the script line, when it cannot be
// carried out (a press of an object the scene does not have).
bool QueueScriptEvent(const ScriptEvent& e, Scene& scene, Platform& p, std::string& error) {
    Input& in = p.input;
    switch (e.verb) {
        case ScriptEvent::Verb::Tap:
            in.QueueDown(1000, {e.x, e.y});
            in.QueueUp(1000, {e.x, e.y});
            break;
        case ScriptEvent::Verb::Down:
            in.QueueDown(e.finger, {e.x, e.y});
            break;
        case ScriptEvent::Verb::Move:
            in.QueueMove(e.finger, {e.x, e.y});
            break;
        case ScriptEvent::Verb::Up:
            in.QueueUp(e.finger, {e.x, e.y});
            break;
        case ScriptEvent::Verb::Key:
            in.QueueKey(e.key);
            break;
        case ScriptEvent::Verb::Hide:  // the driver's loop handles it
            break;
        case ScriptEvent::Verb::Press: {
            SceneObject* o = scene.Find(e.path);
            if (!o) {
                error = "script line " + std::to_string(e.line) + ": no scene object " + e.path;
                return false;
            }
            if (!o->ActiveInHierarchy())
                p.log.Error("script line " + std::to_string(e.line) +
                            ": object is inactive: " + e.path);
            Vec2 mid = scene.ScreenCentre(*o);
            in.QueueDown(1000, mid);
            in.QueueUp(1000, mid);
            break;
        }
    }
    return true;
}

}  // namespace

int RunHeadless(const AppOptions& o, Platform& platform, Scene& scene,
                const std::vector<ScriptEvent>& script) {
    Capture capture(platform);
    FrameStep step(platform, scene);
    const long frames = o.LastFrame();
    float dt = static_cast<float>(o.dt);
    size_t next = 0;
    long awayFrames = 0;  // frames of the driver still to pass while the window is away
    int status = 0;
    for (long f = 1; f <= frames; ++f) {
        if (awayFrames > 0 && --awayFrames == 0) step.SetHidden(false);
        // Script times are game time, which stands still while the window is away.
        double now = scene.Time() + 1e-9;
        while (awayFrames == 0 && next < script.size() && script[next].time <= now) {
            const ScriptEvent& e = script[next++];
            if (e.verb != ScriptEvent::Verb::Hide) {
                std::string error;
                if (!QueueScriptEvent(e, scene, platform, error)) {
                    std::fprintf(stderr, "jankenbeat: %s\n", error.c_str());
                    return 2;
                }
                continue;
            }
            awayFrames = std::max(1L, std::lround(e.seconds / dt));
            step.SetHidden(true);
        }
        step.Run(dt);
        for (auto& s : o.screenshots) {
            if (s.frame != f) continue;
            std::string err;
            if (!capture.Save(scene, s.path, err)) {
                platform.log.Error(err);
                status = 2;
            }
        }
        for (auto& d : o.dumps) {
            if (d.frame != f) continue;
            if (!WriteText(d.path, DumpScene(scene))) {
                platform.log.Error("dump: could not write " + d.path);
                status = 2;
            }
        }
        platform.assets.DecodeNext();  // sounds are read once the game is going, one a frame
    }
    return status;
}

}  // namespace app
