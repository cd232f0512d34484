// Drawing the scene into memory with the game's own renderer on SDL's software renderer, so
// tests can read the pixels a player would see.
#pragma once

#include <SDL.h>

#include <memory>

#include "look/Palette.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlRenderer.h"

struct Canvas {
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<SdlRenderer> renderer;
    Log log;
    Canvas(int w, int h, SdlRenderer::Options options = {},
           Uint32 format = SDL_PIXELFORMAT_RGBA32) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        sdl = SDL_CreateSoftwareRenderer(surface);
        log.SetEcho(false);
        renderer = std::make_unique<SdlRenderer>(sdl, log, format, options);
        renderer->SetTarget(surface);
    }
    ~Canvas() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    void Draw(const Scene& scene) {
        renderer->SetDefaultFont(scene.GetPlatform().assets.DefaultFont());
        renderer->Clear(palette::starBlue);
        scene.Draw(*renderer);
        renderer->Present();
    }
    const Uint32* Pixels() const { return static_cast<const Uint32*>(surface->pixels); }
};
