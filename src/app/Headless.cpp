/*
 * Plays a scene for a set number of driver frames, feeding it scripted input and writing pictures
 * and JSON dumps on request. Each pass of RunHeadless queues the script events that are due, runs
 * one scene frame through FrameStep and then saves what was asked for at that frame number, so a
 * file shows the scene after that pass's input. Capture draws into a memory surface, and
 * BufferStream collects the encoded PNG before it is written out.
 */
#include "platform/ImageLibrary.h"
#include "app/Headless.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/Dump.h"
#include "app/FrameStep.h"
#include "look/Palette.h"
#include "platform/Assets.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/sdl/SdlRenderer.h"

namespace app {
namespace {
// An SDL stream that writes into a growing buffer, so a picture is encoded whole before any
// of it reaches the disk.
struct BufferStream {
    // The stream borrows bytes, which must outlive it, and owns only its position. The callbacks
    // capture nothing, as SDL takes plain function pointers, so both are reached through the
    // stream's own data fields.
    static SDL_RWops* Open(std::vector<unsigned char>& bytes) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &bytes;
        rw->hidden.unknown.data2 = new Sint64(0);  // the position
        rw->size = [](SDL_RWops* r) { return static_cast<Sint64>(Bytes(r).size()); };
        rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
            Sint64 base = whence == RW_SEEK_SET   ? 0
                          : whence == RW_SEEK_CUR ? Position(r)
                                                  : static_cast<Sint64>(Bytes(r).size());
            // SDL_SetError returns -1, which is also how a failed seek is reported. The position
            // is left as it was.
            if (base + offset < 0) return SDL_SetError("seek before the start");
            // A position past the end is allowed; the next write of at least one byte fills the
            // gap with zeros when it resizes the buffer.
            return Position(r) = base + offset;
        };
        // The stream is for writing only, so a read reports that it got nothing.
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* r, const void* from, size_t size, size_t count) -> size_t {
            auto& b = Bytes(r);
            const size_t n = size * count, at = static_cast<size_t>(Position(r));
            // The buffer only grows, so going back to overwrite keeps what follows: with 100 bytes
            // held, writing 10 at position 40 leaves the size at 100 and the position at 50.
            if (b.size() < at + n) b.resize(at + n);
            if (n > 0) std::memcpy(b.data() + at, from, n);
            Position(r) += static_cast<Sint64>(n);
            // SDL expects the number of items written here, not the number of bytes.
            return count;
        };
        rw->close = [](SDL_RWops* r) {
            delete static_cast<Sint64*>(r->hidden.unknown.data2);
            SDL_FreeRW(r);
            return 0;
        };
        return rw;
    }
    static std::vector<unsigned char>& Bytes(SDL_RWops* r) {
        return *static_cast<std::vector<unsigned char>*>(r->hidden.unknown.data1);
    }
    static Sint64& Position(SDL_RWops* r) { return *static_cast<Sint64*>(r->hidden.unknown.data2); }
};

// Draws the scene into an offscreen surface of the screen's size and saves it as PNG.
class Capture {
  public:
    explicit Capture(Platform& p) : platform_(p) {}
    // Torn down in the reverse order of making: the wrapper uses the SDL renderer, which in turn
    // draws into the surface.
    ~Capture() {
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool Save(const Scene& scene, const std::string& path, std::string& error) {
        int w = platform_.screen.width, h = platform_.screen.height;
        // The surface and its renderers are kept from one picture to the next and made anew when
        // the screen size has changed.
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
            renderer_->SetTarget(surface_);
            renderer_->SetDefaultFont(platform_.assets.DefaultFont());
        }
        renderer_->Clear(palette::starBlue);
        scene.Draw(*renderer_);
        // This comes before the encoding, which reads the pixels straight from the surface.
        renderer_->Present();
        std::vector<unsigned char> png;
        SDL_RWops* rw = BufferStream::Open(png);
        std::string missing;
        const ImageCalls* img = ImageLibrary(missing);
        // The last argument has SDL_image close the stream, which frees the position and the
        // stream itself; the encoded bytes stay in png.
        if (!rw || !img || img->SavePNG_RW(surface_, rw, 1) != 0) {
            error = "screenshot: could not write " + path + ": " + IMG_GetError();
            return false;
        }
        std::string why;
        if (!FileSystem::WriteOutput(path, png, why)) {
            error = "screenshot: could not write " + path + ": " + why;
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
            // Both halves of a tap are queued at once under the same pointer number, so the
            // release belongs to the press.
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
                error = "script line " + std::to_string(e.line) + ": no scene object " +
                        EscapeUnprintable(e.path);
                return false;
            }
            // An inactive object is only logged: the script goes on and the tap is still queued.
            if (!o->ActiveInHierarchy())
                p.log.Error("script line " + std::to_string(e.line) +
                            ": object is inactive: " + EscapeUnprintable(e.path));
            // Input is given a point and not the object, so a press is a tap at the object's
            // centre on the screen.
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
    // Driver frames count from 1 and go on while the game is away, so frame numbers of screenshots
    // and dumps can run ahead of the scene's own count.
    for (long f = 1; f <= frames; ++f) {
        // The frame that hides the game is the first one away. A hide of 6 frames handled in frame
        // 10 skips frames 10 to 15, and frame 16 runs again.
        if (awayFrames > 0 && --awayFrames == 0) step.SetHidden(false);
        // Script times are game time, which stands still while the window is away.
        double now = scene.Time() + 1e-9;
        // The small margin in now lets an event run on time when rounding leaves the scene's time
        // a hair short. The loop stops at the first event not yet due, so the script has to be in
        // time order, and a hide holds back the events after it until the return.
        while (awayFrames == 0 && next < script.size() && script[next].time <= now) {
            const ScriptEvent& e = script[next++];
            if (e.verb != ScriptEvent::Verb::Hide) {
                std::string error;
                if (!QueueScriptEvent(e, scene, platform, error)) {
                    std::fprintf(stderr, "jankenbeat: %s\n", EscapeUnprintable(error).c_str());
                    // A press without a target ends the run at once, while a file that cannot be
                    // written only sets the exit code and lets the remaining frames run.
                    return 2;
                }
                continue;
            }
            // Even the shortest hide lasts one frame; a count of 0 would mean that the game is not
            // away, and nothing would bring it back.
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
            const std::string text = DumpScene(scene);
            std::string why;
            if (!FileSystem::WriteOutput(
                    d.path, {reinterpret_cast<const unsigned char*>(text.data()), text.size()},
                    why)) {
                platform.log.Error("dump: could not write " + d.path + ": " + why);
                status = 2;
            }
        }
        platform.assets.DecodeNext();  // sounds are read once the game is going, one a frame
    }
    return status;
}

}  // namespace app
