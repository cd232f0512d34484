#include "app/RendererChoice.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cctype>
#include <optional>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace app {
namespace {
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

SDL_Window* NewWindow(const AppOptions& o, Uint32 extraFlags) {
    return SDL_CreateWindow("Jan Ken Beat", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            o.width, o.height, kWindowFlags | extraFlags);
}

// The index of SDL's render driver of that name, -1 when this build has none.
int DriverIndex(std::string_view name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

std::string DriverNames() {
    std::string names;
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
        names += (names.empty() ? "" : ", ") + std::string(info.name);
    }
    return names;
}

// SDL's software renderer drawing into the window's own pixels: without the hint SDL would
// hand each frame to an OpenGL texture, which on a machine without a GPU costs more than
// the drawing.
SDL_Renderer* SoftwareToWindow(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, DriverIndex("software"), SDL_RENDERER_SOFTWARE);
}

std::string NameOf(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    return info.name ? info.name : "?";
}

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
// Whether the X server the window is on could give OpenGL a GPU at all: a GPU's OpenGL
// renders directly, through DRI3 or DRI2 (Mesa's drivers) or NVIDIA's own GLX. Without any
// of them OpenGL can only rasterise on the CPU, which is then known without loading Mesa
// (on a machine without a GPU that costs more CPU and memory than the rest of the start).
// nullopt: not an X window, or X cannot be asked.
std::optional<bool> XServerMayHaveGpu(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    // SDL has libX11 loaded already; the game does not link it itself.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return std::nullopt;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    std::optional<bool> gpu;
    if (query) {
        gpu = false;
        for (const char* direct : {"DRI3", "DRI2", "NV-GLX"}) {
            int opcode = 0, event = 0, error = 0;
            if (query(info.info.x11.display, direct, &opcode, &event, &error)) gpu = true;
        }
    }
    dlclose(x11);
    return gpu;
}

// GL_RENDERER of an OpenGL context made on the window for the question and dropped again;
// empty when no context can be made.
std::string OpenGlRendererOf(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return "";
    using GetString = const unsigned char*(SDLCALL*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    std::string name = text ? reinterpret_cast<const char*>(text) : "";
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    return name;
}

// The automatic choice on a Linux desktop, where SDL would draw with OpenGL: OpenGL where it
// runs on a GPU, the software renderer straight to the window where it does not.
GameWindow ChooseByOpenGl(const AppOptions& o) {
    GameWindow g;
    g.window = NewWindow(o, 0);
    if (g.window && XServerMayHaveGpu(g.window) == false) {
        g.renderer = SoftwareToWindow(g.window);
        g.note = "straight to the window: the X server offers no direct rendering (DRI3, DRI2 "
                 "or NVIDIA's), so OpenGL would draw on the CPU";
        return g;
    }
    // The question needs a window made for OpenGL.
    if (g.window) SDL_DestroyWindow(g.window);
    g.window = NewWindow(o, SDL_WINDOW_OPENGL);
    if (!g.window) {  // no OpenGL on this display at all (say, an X server without GLX)
        std::string why = SDL_GetError();
        g.window = NewWindow(o, 0);
        if (g.window) g.renderer = SoftwareToWindow(g.window);
        g.note = "straight to the window: no OpenGL on this display (" + why + ")";
        return g;
    }
    std::string gl = OpenGlRendererOf(g.window);
    if (gl.empty() || IsSoftwareOpenGl(gl)) {
        g.renderer = SoftwareToWindow(g.window);
        g.note = gl.empty() ? "straight to the window: no OpenGL context (" +
                                  std::string(SDL_GetError()) + ")"
                            : "straight to the window: the OpenGL renderer is " + gl +
                                  ", which draws on the CPU";
        return g;
    }
    g.renderer =
        SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    g.note = "on " + gl;
    return g;
}
#endif
}  // namespace

bool IsSoftwareOpenGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                            "gdi generic", "apple software renderer"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

bool CheckRendererChoice(const std::string& value, std::string& error) {
    if (value == "auto" || value == "software" || DriverIndex(value) >= 0) return true;
    error = "option --renderer: expected auto, software or one of this build's renderers (" +
            DriverNames() + "): " + value;
    return false;
}

GameWindow OpenGameWindow(const AppOptions& o, std::string& error) {
    // SDL batches draw calls only for a renderer it picked itself unless told to; the game
    // never draws around SDL, so the renderer a choice names batches too.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    GameWindow g;
    const char* driverHint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (o.renderer == "software") {
        g.window = NewWindow(o, 0);
        if (g.window) g.renderer = SoftwareToWindow(g.window);
        g.note = "straight to the window, as --renderer asks";
    } else if (o.renderer != "auto") {
        g.window = NewWindow(o, 0);
        if (g.window)
            g.renderer = SDL_CreateRenderer(g.window, DriverIndex(o.renderer),
                                            SDL_RENDERER_PRESENTVSYNC);
        g.note = "as --renderer asks";
    } else if (driverHint && *driverHint) {
        // The player named SDL's driver in its own variable (SDL_RENDER_DRIVER): SDL's way.
        g.window = NewWindow(o, 0);
        if (g.window)
            g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_PRESENTVSYNC);
        g.note = std::string("as SDL_RENDER_DRIVER asks (") + driverHint + ")";
    } else {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
        if (DriverIndex("opengl") >= 0) g = ChooseByOpenGl(o);
#endif
        if (!g.window) g.window = NewWindow(o, 0);
        if (g.window && !g.renderer) {
            g.renderer = SDL_CreateRenderer(g.window, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!g.renderer) {
#ifdef __EMSCRIPTEN__
                // A browser without WebGL: SDL's 2D-canvas path copies the window's surface,
                // which has a pixel per CSS pixel, into the canvas, and a high-DPI canvas
                // (three device pixels a point) would show it in its top-left third while
                // taps are read over the whole screen. The canvas gets a pixel per point
                // instead, which the page stretches over the screen (and which is a ninth
                // of the pixels for the CPU to draw).
                SDL_DestroyWindow(g.window);
                g.window = SDL_CreateWindow("Jan Ken Beat", SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                            SDL_WINDOW_RESIZABLE);
                if (!g.window) {
                    error = std::string("could not open a window: ") + SDL_GetError();
                    return {};
                }
#endif
                g.renderer = SoftwareToWindow(g.window);
                g.note = "straight to the window: no other renderer could be made";
            }
        }
    }
    if (!g.window) {
        error = std::string("could not open a window: ") + SDL_GetError();
        return {};
    }
    if (!g.renderer) {
        error = "could not create the " + (o.renderer == "auto" ? std::string() : o.renderer + " ") +
                "renderer: " + SDL_GetError();
        SDL_DestroyWindow(g.window);
        return {};
    }
    g.note = "Drawing with SDL's " + NameOf(g.renderer) + " renderer" +
             (g.note.empty() ? "" : " " + g.note);
    return g;
}

}  // namespace app
