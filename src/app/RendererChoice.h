// Which SDL renderer draws the window. A machine with a GPU keeps SDL's own choice (OpenGL
// on a Linux desktop); where that OpenGL renderer would rasterise on the CPU (Mesa's
// llvmpipe, softpipe or swrast, a machine without a GPU), SDL's software renderer draws
// straight into the window's pixels instead, which costs a fraction of the CPU. --renderer
// names another choice.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "app/Options.h"

namespace app {

// Whether an OpenGL driver's GL_RENDERER string names a rasteriser that runs on the CPU.
bool IsSoftwareOpenGl(std::string_view glRenderer);

// Whether --renderer VALUE is a choice this build can make (auto, software, or the name of
// one of SDL's render drivers); when not, error is the line to print.
bool CheckRendererChoice(const std::string& value, std::string& error);

struct GameWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string note;  // for the log: the renderer that draws and why it was chosen
};

// Opens the game's window and its renderer by o.renderer; on failure both are null (and
// nothing is left open) and error is the line to print.
GameWindow OpenGameWindow(const AppOptions& o, std::string& error);

}  // namespace app
