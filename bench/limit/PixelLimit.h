// The least a frame of a page can cost on a target, drawn with plain SDL calls and nothing of
// the game: one opaque copy of a whole screen, then as many pixels blended one to one as the
// page's frame blends and shows once what it hides is left out (SdlRenderer::BlendedPixels):
// its solid ones from a picture of solid pixels, its translucent ones from one of translucent
// pixels, both blended. The drawn-frame benchmarks and the bare window loop measure the game
// against it.
#pragma once

#include <SDL.h>

class PixelLimit {
  public:
    // Textures of the target's size on renderer: an opaque picture in targetFormat, and a
    // solid and a translucent one, both blended, in it too when it has alpha (ARGB8888
    // otherwise). Ready() says whether all were made.
    PixelLimit(SDL_Renderer* renderer, int w, int h, Uint32 targetFormat);
    ~PixelLimit();
    PixelLimit(const PixelLimit&) = delete;
    PixelLimit& operator=(const PixelLimit&) = delete;
    bool Ready() const { return opaque_ && solid_ && translucent_; }

    // One frame, without presenting: the opaque copy, then solid and translucent pixels
    // blended (each as whole screens, then whole rows, then the rest of a row).
    void Draw(long solid, long translucent);

  private:
    SDL_Renderer* renderer_;
    int w_, h_;
    SDL_Texture* opaque_ = nullptr;
    SDL_Texture* solid_ = nullptr;
    SDL_Texture* translucent_ = nullptr;
    void Blend(SDL_Texture* texture, long pixels);
};
