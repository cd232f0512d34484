// Draws the scene with an SDL_Renderer: pictures rasterised at the size they are drawn (and
// cached by size bucket), text rendered once per text and pixel size and tinted by colour.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Renderer.h"

class Log;

class SdlRenderer : public Renderer {
  public:
    SdlRenderer(SDL_Renderer* renderer, Log& log);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Vec2 OutputSize() const override;
    void DrawQuad(const Picture* picture, const Vec2 corners[4], const Vec2 uvs[4], Colour colour,
                  Vec2 pixelSize) override;
    Vec2 MeasureText(const Font* font, const std::string& line, int pixelHeight) override;
    void DrawText(const Font* font, const std::string& line, int pixelHeight, const Vec2 corners[4],
                  Colour colour) override;
    void PushClip(Vec2 min, Vec2 max) override;
    void PopClip() override;

    void Clear(Colour colour);
    // Drops cached textures that were not used for a while; call once per drawn frame.
    void EndFrame();
    void SetDefaultFont(const Font* font) { defaultFont_ = font; }

    size_t CachedTextures() const { return pictureCache_.size() + textCache_.size(); }
    int TextRenders() const { return textRenders_; }

  private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastUsed = 0;
    };
    SDL_Texture* PictureTexture(const Picture* picture, Vec2 pixelSize);
    void Submit(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Colour colour);
    TTF_Font* OpenFont(const Font* font, int pixelHeight);
    Cached* TextTexture(const Font* font, const std::string& line, int pixelHeight);

    SDL_Renderer* renderer_;
    Log* log_;
    const Font* defaultFont_ = nullptr;
    long frame_ = 0;
    int textRenders_ = 0;
    std::map<std::pair<const Picture*, int>, Cached> pictureCache_;
    std::map<std::pair<const Font*, int>, TTF_Font*> fonts_;
    std::map<std::tuple<const Font*, int, std::string>, Cached> textCache_;
    std::map<std::string, bool> reported_;
    std::vector<SDL_Rect> clips_;  // enclosing clip rectangles, innermost last
};
