#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Picture.h"

namespace {
SDL_Color ToSdl(Colour c) {
    auto u = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
}
// Size buckets of half an octave: bucket b rasterises at 2^(b/2) times the natural size.
int BucketFor(float scale) {
    scale = std::clamp(scale, 1.f / 64, 16.f);
    return static_cast<int>(std::ceil(std::log2(scale) * 2.f - 1e-3f));
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, Log& log) : renderer_(r), log_(&log) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, c] : pictureCache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : textCache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

Vec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::PushClip(Vec2 mn, Vec2 mx) {
    int x0 = static_cast<int>(std::floor(mn.x)), y0 = static_cast<int>(std::floor(mn.y));
    int x1 = static_cast<int>(std::ceil(mx.x)), y1 = static_cast<int>(std::ceil(mx.y));
    if (!clips_.empty()) {
        const SDL_Rect& o = clips_.back();
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w);
        y1 = std::min(y1, o.y + o.h);
    }
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clips_.push_back(r);
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

void SdlRenderer::Clear(Colour c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderClear(renderer_);
}

namespace {
// Drops entries not drawn for more than maxAge frames.
template <class Map>
void Evict(Map& cache, long frame, long maxAge) {
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastUsed > maxAge) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace

void SdlRenderer::EndFrame() {
    ++frame_;
    // Text that changes every frame (a score, a counter) must not pile up textures.
    Evict(textCache_, frame_, 120);
    Evict(pictureCache_, frame_, 600);
}

SDL_Texture* SdlRenderer::PictureTexture(const Picture* pic, Vec2 px) {
    int bucket = 0;
    if (pic->IsVector()) {
        float scale =
            std::max(px.x / std::max(pic->Width(), 1.f), px.y / std::max(pic->Height(), 1.f));
        bucket = BucketFor(scale);
    }
    auto key = std::make_pair(pic, bucket);
    auto it = pictureCache_.find(key);
    if (it != pictureCache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Surface* surface = nullptr;
    if (pic->IsVector()) {
        float s = std::pow(2.f, static_cast<float>(bucket) / 2.f);
        int w = std::clamp(static_cast<int>(std::ceil(pic->Width() * s)), 1, 4096);
        int h = std::clamp(static_cast<int>(std::ceil(pic->Height() * s)), 1, 4096);
        if (SDL_RWops* rw = SDL_RWFromFile(pic->Path().c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(pic->Path().c_str());
    }
    Cached c;
    c.lastUsed = frame_;
    if (surface) {
        c.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        c.w = surface->w;
        c.h = surface->h;
        SDL_FreeSurface(surface);
        if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    } else if (!reported_[pic->Path()]) {
        reported_[pic->Path()] = true;
        log_->Error("Renderer: could not load picture " + pic->Name() + ": " + IMG_GetError());
    }
    pictureCache_[key] = c;
    return c.texture;
}

void SdlRenderer::DrawQuad(const Picture* pic, const Vec2 corners[4], const Vec2 uvs[4],
                           Colour colour, Vec2 pixelSize) {
    if (pic && pic->IsMissing()) return;
    SDL_Texture* tex = pic ? PictureTexture(pic, pixelSize) : nullptr;
    if (pic && !tex) return;
    Submit(tex, corners, uvs, colour);
}

void SdlRenderer::Submit(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4],
                         Colour colour) {
    SDL_Color col = ToSdl(colour);
    if (col.a == 0) return;
    // Most quads are upright rectangles: those take SDL's blitters, which are much faster
    // than triangles on the software renderer (headless screenshots, machines without a GPU).
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    bool upright = same(corners[0].y, corners[1].y) && same(corners[2].y, corners[3].y) &&
                   same(corners[0].x, corners[3].x) && same(corners[1].x, corners[2].x) &&
                   same(uvs[0].y, uvs[1].y) && same(uvs[2].y, uvs[3].y) &&
                   same(uvs[0].x, uvs[3].x) && same(uvs[1].x, uvs[2].x);
    if (upright) {
        float x0 = std::min(corners[0].x, corners[1].x), x1 = std::max(corners[0].x, corners[1].x);
        float y0 = std::min(corners[0].y, corners[3].y), y1 = std::max(corners[0].y, corners[3].y);
        // Edges on whole pixels, each rounded on its own: quads that meet (the pieces of a
        // nine-slice image) share their edge exactly and leave no seam between them.
        x0 = std::round(x0), x1 = std::round(x1), y0 = std::round(y0), y1 = std::round(y1);
        if (x1 <= x0 || y1 <= y0) return;
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // Which way the picture runs across the rectangle decides the flips.
        bool flipX = (corners[1].x < corners[0].x) != (uvs[1].x < uvs[0].x);
        bool flipY = (corners[3].y < corners[0].y) != (uvs[3].y < uvs[0].y);
        float u0 = std::min(uvs[0].x, uvs[1].x), u1 = std::max(uvs[0].x, uvs[1].x);
        float v0 = std::min(uvs[0].y, uvs[3].y), v1 = std::max(uvs[0].y, uvs[3].y);
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                     static_cast<int>(std::lround((u1 - u0) * tw)),
                     static_cast<int>(std::lround((v1 - v0) * th))};
        if (src.w <= 0 || src.h <= 0) return;
        SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(texture, col.a);
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {corners[i].x, corners[i].y};
        v[i].color = col;
        v[i].tex_coord = {uvs[i].x, uvs[i].y};
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

TTF_Font* SdlRenderer::OpenFont(const Font* font, int px) {
    if (!font) font = defaultFont_;
    if (!font) return nullptr;
    auto key = std::make_pair(font, px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(font->Path().c_str(), px);
    if (!f && !reported_[font->Path()]) {
        reported_[font->Path()] = true;
        log_->Error("Renderer: could not open font " + font->Path() + ": " + TTF_GetError());
    }
    fonts_[key] = f;
    return f;
}

SdlRenderer::Cached* SdlRenderer::TextTexture(const Font* font, const std::string& line, int px) {
    if (!font) font = defaultFont_;
    auto key = std::make_tuple(font, px, line);
    auto it = textCache_.find(key);
    if (it != textCache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = OpenFont(font, px);
    if (!f) return nullptr;
    // Rendered white once and tinted at draw time, so a colour change costs nothing.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    ++textRenders_;
    Cached c;
    c.texture = SDL_CreateTextureFromSurface(renderer_, s);
    c.w = s->w;
    c.h = s->h;
    c.lastUsed = frame_;
    SDL_FreeSurface(s);
    if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    return &(textCache_[key] = c);
}

Vec2 SdlRenderer::MeasureText(const Font* font, const std::string& line, int px) {
    TTF_Font* f = OpenFont(font, px);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, line.c_str(), &w, &h);
    if (h == 0) h = px;
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::DrawText(const Font* font, const std::string& line, int px, const Vec2 corners[4],
                           Colour colour) {
    Cached* c = TextTexture(font, line, px);
    if (!c || !c->texture) return;
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Submit(c->texture, corners, uvs, colour);
}
