#include "platform/ImageLibrary.h"
#include "platform/sdl/SdlRenderer.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/ContentHash.h"
#include "platform/FileStream.h"
#include "platform/FontFacts.h"
#include "platform/FontLibrary.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/sdl/RowBlit.h"

namespace {
SDL_Color ToSdl(Colour c) {
    auto u = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
}
// A picture's pixel under a tint, as SDL's blitters modulate it.
SDL_Color Modulated(SDL_Color p, SDL_Color m) {
    auto mod = [](Uint8 a, Uint8 b) { return static_cast<Uint8>(a * b / 255); };
    return {mod(p.r, m.r), mod(p.g, m.g), mod(p.b, m.b), mod(p.a, m.a)};
}
// Size buckets of half an octave: bucket b rasterises at 2^(b/2) times the natural size.
int BucketFor(float scale) {
    scale = std::clamp(scale, 1.f / 64, 16.f);
    return static_cast<int>(std::ceil(std::log2(scale) * 2.f - 1e-3f));
}
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return {a.x, a.y, 0, 0};
    return r;
}
long SizeKey(int w, int h) { return static_cast<long>(w) * 65536 + h; }
constexpr long kPictureAge = 600;   // frames a picture texture is kept unused
// Frames a picture's size holds before it is rasterised at it (a tenth of a second): a size
// held only a moment on the way is drawn from a raster already made.
constexpr int kHeldFrames = 6;
// A blended copy whose solid part is at least this large copies that part (see
// IssueAroundCore): smaller ones cost more in calls than they save.
constexpr long kMinCorePixels = 4096;
// A picture held smaller than this on its longer side (a heart shrunk away) keeps drawing
// from a raster already made when there is one: no eye tells the two apart.
constexpr int kMinHeldRaster = 12;
// Frames a picture made ready ahead of its first draw is kept unused: a tutorial read or a
// pause before a game's first beats must not lose it.
constexpr long kPreparedAge = 3600;
constexpr long kTextAge = 3600;     // frames a text texture is kept unused, within the budget
constexpr long kPreparedTextAge = 18000;  // the same for a text made ready ahead
constexpr long kLayerAge = 120;     // frames a cached layer is kept unused
constexpr long kMeasuredAge = 120;  // frames a text's measure is kept unasked
constexpr long kBakedAge = 60;      // frames a baked op is kept unused
constexpr long kSweepEvery = 16;    // frames between looks for what outlived its age
// Baked at most in one frame, so that no frame takes them all: ops, and pixels (a larger
// op is still baked when it comes first).
constexpr int kBakesPerFrame = 24;
constexpr long kBakedPixelsPerFrame = 1L << 17;
constexpr long kMinBakedPixels = 64;  // smaller ops cost more to look up than to draw
// A translucent fill at least this large that changes (a fade) is filled into a texture and
// blended from it: SDL blends a fill at about twice the cost of a one-to-one blended copy.
constexpr long kMinFadePixels = 1L << 14;

// A hash of everything SameAs compares.
uint64_t HashOf(const DrawOp& op) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    int fields[] = {static_cast<int>(op.kind), static_cast<int>(op.blend), op.clipped, op.flip,
                    op.angle, op.colour.r, op.colour.g, op.colour.b, op.colour.a};
    mix(fields, sizeof fields);
    mix(&op.source, sizeof op.source);
    mix(&op.src, sizeof op.src);
    mix(&op.dst, sizeof op.dst);
    mix(&op.bounds, sizeof op.bounds);
    if (op.clipped) mix(&op.clip, sizeof op.clip);
    if (op.kind == DrawOp::Kind::Geometry) mix(op.v, sizeof op.v);
    return h;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, Log& log, Uint32 format)
    : SdlRenderer(r, log, format, Options{}) {}

SdlRenderer::SdlRenderer(SDL_Renderer* r, Log& log, Uint32 format, Options options)
    : renderer_(r), log_(&log), format_(format), options_(options) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, c] : pictureCache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, e] : textCache_)
        if (e.cached.texture) SDL_DestroyTexture(e.cached.texture);
    for (auto& [k, l] : layers_)
        if (l.texture) SDL_DestroyTexture(l.texture);
    for (auto& [k, b] : baked_)
        if (b.texture) SDL_DestroyTexture(b.texture);
    for (auto& [k, st] : strips_)
        if (st.texture) SDL_DestroyTexture(st.texture);
    for (auto& [k, f] : fades_)
        if (f.texture) SDL_DestroyTexture(f.texture);
    if (const FontCalls* ttf = FontLibraryIfLoaded())
        for (auto& [k, f] : fonts_)
            if (f) ttf->CloseFont(f);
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
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

void SdlRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void SdlRenderer::Clear(Colour c) {
    // Clearing is an opaque fill of the whole target, ignoring any clip.
    ops_.clear();
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.blend = SDL_BLENDMODE_NONE;
    op.opaque = true;
    op.colour = ToSdl(c);
    op.colour.a = 255;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    op.dst = op.bounds = {0, 0, w, h};
    ops_.push_back(op);
}

namespace {
// Drops entries not drawn for more than maxAge frames.
template <class Map, class Get>
void Evict(Map& cache, long frame, long maxAge, Get cached) {
    for (auto it = cache.begin(); it != cache.end();) {
        auto& c = cached(it->second);
        if (frame - c.lastUsed > maxAge) {
            if (c.texture) SDL_DestroyTexture(c.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace

void SdlRenderer::EndFrame() {
    ++frame_;
    bakeSeen_.swap(bakeSeenNow_);
    bakeSeenNow_.clear();
    std::sort(bakeSeen_.begin(), bakeSeen_.end());
    stillSeen_.swap(stillSeenNow_);
    stillSeenNow_.clear();
    std::sort(stillSeen_.begin(), stillSeen_.end());
    // What has gone unused for its age is dropped in a sweep every few frames, not looked
    // for in every cache every frame (a round keeps hundreds of texts and measures): an entry
    // stays at most that many frames longer.
    if (frame_ % kSweepEvery == 0) {
        Evict(pictureCache_, frame_, kPictureAge, [](Cached& c) -> Cached& { return c; });
        Evict(layers_, frame_, kLayerAge, [](Layer& l) -> Layer& { return l; });
        Evict(baked_, frame_, kBakedAge, [](Baked& b) -> Baked& { return b; });
        Evict(strips_, frame_, kBakedAge, [](Strip& s) -> Strip& { return s; });
        Evict(fades_, frame_, kBakedAge, [](Fade& f) -> Fade& { return f; });
        for (auto it = composed_.begin(); it != composed_.end();)
            it = frame_ - it->second.lastUsed > kBakedAge ? composed_.erase(it) : std::next(it);
        // Text: the texts a page shows again and again stay; a text that changes every frame
        // (a counter) only pushes out the least recently drawn ones once the budget is full.
        for (auto it = textCache_.begin(); it != textCache_.end();) {
            Cached& c = it->second.cached;
            if (frame_ - c.lastUsed > kTextAge) {
                textBytes_ -= static_cast<size_t>(c.w) * c.h * 4;
                if (c.texture) SDL_DestroyTexture(c.texture);
                textLru_.erase(it->second.lru);
                it = textCache_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textTints_.begin(); it != textTints_.end();)
            it = frame_ - it->second.seen > kTextAge ? textTints_.erase(it) : std::next(it);
        for (auto it = textSizes_.begin(); it != textSizes_.end();)
            it = frame_ - it->second.seen > kTextAge ? textSizes_.erase(it) : std::next(it);
        // A counter measures a new line every frame: measures not asked for a while go.
        for (auto it = measured_.begin(); it != measured_.end();)
            it = frame_ + 1 - it->second.seen > kMeasuredAge ? measured_.erase(it) : std::next(it);
    }
    while (textBytes_ > kTextBudget && textLru_.size() > 1) {
        auto it = textCache_.find(textLru_.back());
        Cached& c = it->second.cached;
        textBytes_ -= static_cast<size_t>(c.w) * c.h * 4;
        if (c.texture) SDL_DestroyTexture(c.texture);
        textCache_.erase(it);
        textLru_.pop_back();
    }
}

SDL_Texture* SdlRenderer::MakeTexture(SDL_Surface* surface, Cached& c, bool analyse) {
    c.w = surface->w;
    c.h = surface->h;
    SDL_Surface* converted = nullptr;
    if (analyse) {
        // In the target's format (so it copies without conversion), 32 bits per pixel, and
        // read once to learn whether it is opaque or one plain colour. A raster from the
        // cache comes in that format already and is read as it is.
        SDL_Surface* analysed = surface;
        if (surface->format->format != PictureFormat())
            analysed = converted = SDL_ConvertSurfaceFormat(surface, PictureFormat(), 0);
        if (analysed && analysed->format->BytesPerPixel == 4 && analysed->format->Amask) {
            surface = analysed;
            SDL_LockSurface(surface);
            Uint32 amask = surface->format->Amask;
            const auto* row0 = static_cast<const Uint32*>(surface->pixels);
            Uint32 first = row0[0];
            bool opaque = true, uniform = true, visible = false;
            for (int y = 0; y < surface->h && (opaque || uniform || !visible); ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < surface->w; ++x) {
                    opaque = opaque && (row[x] & amask) == amask;
                    uniform = uniform && row[x] == first;
                    visible = visible || (row[x] & amask) != 0;
                }
            }
            c.visible = visible;
            SDL_UnlockSurface(surface);
            c.opaque = opaque;
            c.uniform = uniform;
            SDL_GetRGBA(first, surface->format, &c.pixel.r, &c.pixel.g, &c.pixel.b, &c.pixel.a);
        }
    }
    // A picture with both solid and other pixels keeps where the solid ones lie: a part of it
    // that is wholly solid (a nine-slice's middle) is then copied rather than blended. The
    // tables that count its seen pixels are kept only while frames are counted.
    if (countBlended_ || (analyse && !c.opaque && !c.uniform && c.visible)) {
        c.coverage = std::make_shared<const Coverage>(surface, countBlended_);
        c.seenBox = c.coverage->SeenBox();
    }
    // An opaque picture on a target without alpha (a window) takes the target's own format:
    // SDL then copies it as it is instead of converting every pixel.
    SDL_Surface* own = nullptr;
    if (c.opaque && format_ && !SDL_ISPIXELFORMAT_ALPHA(format_) &&
        surface->format->format != format_ && (own = SDL_ConvertSurfaceFormat(surface, format_, 0)))
        surface = own;
    if (Straight() && surface->format->BytesPerPixel == 4 &&
        !SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
        // A streaming texture, whose pixels a lock hands to the straight copies.
        c.texture = SDL_CreateTexture(renderer_, surface->format->format,
                                      SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        if (c.texture && SDL_UpdateTexture(c.texture, nullptr, surface->pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(c.texture);
            c.texture = nullptr;
        }
    }
    if (!c.texture) c.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (own) SDL_FreeSurface(own);
    if (converted) SDL_FreeSurface(converted);
    c.id = nextId_++;
    if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    return c.texture;
}

SdlRenderer::Cached SdlRenderer::Rasterise(const Picture* pic, int w, int h) {
    SDL_Surface* surface = nullptr;
    bool analyse = options_.opaqueCopy || options_.cullHidden || options_.plainFills;
    if (pic->IsVector() && analyse) {
        surface = rasterCache_.Load(pic->Path(), w, h, PictureFormat());
    } else if (std::string missing; const ImageCalls* img = ImageLibrary(missing)) {
        if (pic->IsVector()) {
            if (SDL_RWops* rw = OpenFileStream(pic->Path())) {
                surface = img->LoadSizedSVG_RW(rw, w, h);
                SDL_RWclose(rw);
            }
        } else if (SDL_RWops* rw = OpenFileStream(pic->Path())) {
            surface = img->Load_RW(rw, 1);
        }
    }
    Cached c;
    c.lastUsed = frame_;
    if (noteRasters_) rastersMade_.push_back({pic->Name(), w, h, frame_, preparing_});
    if (surface) {
        MakeTexture(surface, c, analyse);
        SDL_FreeSurface(surface);
    } else if (!reported_[pic->Path()]) {
        reported_[pic->Path()] = true;
        log_->Error("Renderer: could not load picture " + pic->Name() + ": " + IMG_GetError());
    }
    return c;
}

// The half-octave step a vector picture drawn at px takes while its size moves: its key in
// the picture cache, and its raster's size in w and h.
static long StepFor(const Picture* pic, Vec2 px, int& w, int& h) {
    float scale =
        std::max(px.x / std::max(pic->Width(), 1.f), px.y / std::max(pic->Height(), 1.f));
    int bucket = BucketFor(scale);
    float s = std::pow(2.f, static_cast<float>(bucket) / 2.f);
    w = std::clamp(static_cast<int>(std::ceil(pic->Width() * s)), 1, 4096);
    h = std::clamp(static_cast<int>(std::ceil(pic->Height() * s)), 1, 4096);
    return -1000 + bucket;
}

long SdlRenderer::KeptRasterFor(const Picture* pic, Vec2 px, int w, int h, bool near) const {
    long best = 0;
    double bestRatio = std::sqrt(2.0) * 4;  // half an octave up (any size down scores less)
    for (auto it = pictureCache_.lower_bound({pic, std::numeric_limits<long>::min()});
         it != pictureCache_.end() && it->first.first == pic; ++it) {
        const Cached& c = it->second;
        if (!c.texture) continue;
        if (std::abs(c.w - w) <= 1 && std::abs(c.h - h) <= 1) return it->first.second;
        // Drawn smaller from the closest larger one (a heart shrinking away), else larger
        // from the closest up to half an octave smaller.
        const double ratio = c.w >= w ? 1 - static_cast<double>(w) / std::max(c.w, 1)
                                      : static_cast<double>(w) / std::max(c.w, 1) * 4;
        if (ratio <= bestRatio) best = it->first.second, bestRatio = ratio;
    }
    if (near) return 0;
    int sw = 0, sh = 0;
    const long step = StepFor(pic, px, sw, sh);
    if (pictureCache_.count({pic, step})) return step;
    return best;
}

SdlRenderer::Cached* SdlRenderer::PictureTexture(const Picture* pic, Vec2 px, Vec2 drawn) {
    long key = 0;
    int w = 0, h = 0;
    if (pic->IsVector()) {
        bool exact = false;
        if (options_.exactSize) {
            w = std::clamp(static_cast<int>(std::lround(drawn.x)), 1, 4096);
            h = std::clamp(static_cast<int>(std::lround(drawn.y)), 1, 4096);
            const long size = SizeKey(w, h);
            // A size that held for kHeldFrames (or a picture appearing that has no raster
            // yet) is worth a raster of its own; a size that moves, or holds only a moment
            // on the way (an eased scale passing a pixel every other frame), takes a raster
            // already made: one a pixel off, the step, or one near it, and only without any
            // the step is rasterised. Every quad of the picture at one size in one frame (a
            // nine-slice's pieces) goes the way the first went.
            SizesSeen& seen = sizesSeen_[pic];
            if (seen.frame != frame_) {
                std::erase_if(seen.sizes,
                              [&](const SizesSeen::Size& s) { return s.last < frame_ - 1; });
                seen.frame = frame_;
            }
            auto at = std::find_if(seen.sizes.begin(), seen.sizes.end(),
                                   [&](const SizesSeen::Size& s) { return s.size == size; });
            if (at != seen.sizes.end() && at->last == frame_) {
                key = at->use;
            } else {
                const bool appearing = seen.sizes.empty();
                if (at == seen.sizes.end()) at = seen.sizes.insert(seen.sizes.end(), {size, 0, -1, 0});
                at->frames = at->last == frame_ - 1 ? at->frames + 1 : 1;
                at->last = frame_;
                if (pictureCache_.count({pic, size}))
                    key = size;
                else if (!(key = KeptRasterFor(pic, px, w, h, true)) && at->frames >= kHeldFrames &&
                         std::max(w, h) >= kMinHeldRaster)
                    key = size;
                // A picture appearing with no raster near its size is rasterised at it.
                if (!key && !(key = KeptRasterFor(pic, px, w, h, false)) && appearing) key = size;
                if (!key) key = StepFor(pic, px, w, h);
                at->use = key;
            }
            exact = true;  // the key is chosen: a raster kept under it or one to make
        }
        if (!exact) key = StepFor(pic, px, w, h);
    }
    auto it = pictureCache_.find({pic, key});
    if (it != pictureCache_.end()) {
        // A raster made ready for a page stays as long as one not drawn yet: a hand not
        // thrown for ten seconds is still there for its next throw.
        it->second.lastUsed =
            it->second.prepared ? frame_ + kPreparedAge - kPictureAge : frame_;
        return &it->second;
    }
    return &(pictureCache_[{pic, key}] = Rasterise(pic, w, h));
}

bool SdlRenderer::Outside(const Vec2 c[4]) {
    if (!output_.w) SDL_GetRendererOutputSize(renderer_, &output_.w, &output_.h);
    float lx = c[0].x, hx = lx, ly = c[0].y, hy = ly;
    for (int i = 1; i < 4; ++i) {
        lx = std::min(lx, c[i].x), hx = std::max(hx, c[i].x);
        ly = std::min(ly, c[i].y), hy = std::max(hy, c[i].y);
    }
    int x0 = static_cast<int>(std::floor(lx)) - 1, y0 = static_cast<int>(std::floor(ly)) - 1;
    SDL_Rect box{x0, y0, static_cast<int>(std::ceil(hx)) + 1 - x0,
                 static_cast<int>(std::ceil(hy)) + 1 - y0};
    SDL_Rect visible = clips_.empty() ? output_ : Intersect(output_, clips_.back());
    return !draw_list::Overlaps(box, visible);
}

// The whole picture's size on screen: the quad's own size when it shows all of it (rounded
// as the quad's edges are), otherwise the size the element gives.
static Vec2 DrawnSize(const Vec2 corners[4], const Vec2 uvs[4], Vec2 pixelSize) {
    Vec2 drawn = pixelSize;
    float du = std::fabs(uvs[1].x - uvs[0].x), dv = std::fabs(uvs[3].y - uvs[0].y);
    if (std::fabs(du - 1) < 1e-4f && std::fabs(dv - 1) < 1e-4f) {
        // The quad's edges, not its extents on the screen's axes: a turned picture is as
        // large as it was upright.
        Vec2 e1 = corners[1] - corners[0], e3 = corners[3] - corners[0];
        if (std::fabs(e1.y) < 0.01f && std::fabs(e3.x) < 0.01f)
            drawn = {std::fabs(std::round(corners[1].x) - std::round(corners[0].x)),
                     std::fabs(std::round(corners[3].y) - std::round(corners[0].y))};
        else if (std::fabs(e1.x) < 0.01f && std::fabs(e3.y) < 0.01f)
            drawn = {std::fabs(std::round(corners[1].y) - std::round(corners[0].y)),
                     std::fabs(std::round(corners[3].x) - std::round(corners[0].x))};
        else
            drawn = {std::round(std::hypot(e1.x, e1.y)), std::round(std::hypot(e3.x, e3.y))};
        if (drawn.x < 1 || drawn.y < 1) drawn = pixelSize;
    }
    return drawn;
}

void SdlRenderer::PrepareQuad(const Picture* pic, const Vec2 corners[4], const Vec2 uvs[4],
                              Vec2 pixelSize, bool moving) {
    if (!pic || pic->KnownMissing()) return;
    // The raster a first draw of a picture appearing at this size would make (see
    // PictureTexture), and the step a size moving about it is drawn from.
    auto prepare = [&](long key, int w, int h) {
        auto it = pictureCache_.find({pic, key});
        if (it == pictureCache_.end()) {
            preparing_ = true;
            it = pictureCache_.emplace(std::make_pair(pic, key), Rasterise(pic, w, h)).first;
            preparing_ = false;
        }
        it->second.prepared = true;
        it->second.lastUsed = std::max(it->second.lastUsed, frame_ + kPreparedAge - kPictureAge);
    };
    if (!pic->IsVector()) return moving ? void() : prepare(0, 0, 0);
    int w = 0, h = 0;
    if (options_.exactSize) {
        Vec2 drawn = DrawnSize(corners, uvs, pixelSize);
        w = std::clamp(static_cast<int>(std::lround(drawn.x)), 1, 4096);
        h = std::clamp(static_cast<int>(std::lround(drawn.y)), 1, 4096);
        if (!moving) return prepare(SizeKey(w, h), w, h);
    }
    // The step its size takes when it pops or swells a little about that size (without
    // exact sizes, every draw's).
    if (moving || !options_.exactSize) {
        long step = StepFor(pic, pixelSize, w, h);
        prepare(step, w, h);
    }
}

void SdlRenderer::DrawQuad(const Picture* pic, const Vec2 corners[4], const Vec2 uvs[4],
                           Colour colour, Vec2 pixelSize) {
    if (pic && pic->KnownMissing()) return;
    // Off the target or outside the clip (a banner waiting below the screen): nothing to
    // rasterise.
    if (ToSdl(colour).a == 0 || Outside(corners)) return;
    Cached* tex = nullptr;
    if (pic) {
        Vec2 drawn = DrawnSize(corners, uvs, pixelSize);
        tex = PictureTexture(pic, pixelSize, drawn);
        if (!tex->texture) return;
        // Pixels seen settle that the picture draws something; otherwise it is asked.
        if (tex->visible)
            pic->NoteVisible();
        else if (pic->IsMissing())
            return;
    }
    Record(tex, corners, uvs, colour, options_.exactSize ? Snap::Picture : Snap::None);
}

void SdlRenderer::Push(DrawOp op) {
    if (!output_.w) SDL_GetRendererOutputSize(renderer_, &output_.w, &output_.h);
    if (!clips_.empty()) {
        op.clipped = true;
        op.clip = clips_.back();
        op.bounds = Intersect(op.bounds, op.clip);
    }
    if (output_.w) op.bounds = Intersect(op.bounds, output_);
    if (op.bounds.w <= 0 || op.bounds.h <= 0) return;
    ++requestedNow_;
    requestedPixelsNow_ += static_cast<double>(op.bounds.w) * op.bounds.h;
    ops_.push_back(op);
}

void SdlRenderer::Record(const Cached* tex, const Vec2 corners[4], const Vec2 uvs[4], Colour colour,
                         Snap snap) {
    SDL_Color col = ToSdl(colour);
    if (col.a == 0) return;
    DrawOp op;
    op.colour = col;
    // A picture of one plain colour (a cover, a blocker) is a fill of that colour.
    if (tex && tex->uniform && options_.plainFills) {
        op.colour = Modulated(tex->pixel, col);
        if (op.colour.a == 0) return;
        tex = nullptr;
    }
    // Most quads are upright rectangles: those take SDL's blitters, which are much faster
    // than triangles on the software renderer (headless screenshots, machines without a GPU).
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    bool uvUpright = same(uvs[0].y, uvs[1].y) && same(uvs[2].y, uvs[3].y) &&
                     same(uvs[0].x, uvs[3].x) && same(uvs[1].x, uvs[2].x);
    bool upright = uvUpright && same(corners[0].y, corners[1].y) &&
                   same(corners[2].y, corners[3].y) && same(corners[0].x, corners[3].x) &&
                   same(corners[1].x, corners[2].x);
    // The quad's rectangle with each edge rounded to a whole pixel on its own: quads that
    // meet (the pieces of a nine-slice image) share their edge exactly and leave no seam.
    // xa, xb and ya, yb are the corners whose x and y span it; false when nothing is left.
    auto pixelRect = [&](int xa, int xb, int ya, int yb) {
        float x0 = std::round(std::min(corners[xa].x, corners[xb].x));
        float x1 = std::round(std::max(corners[xa].x, corners[xb].x));
        float y0 = std::round(std::min(corners[ya].y, corners[yb].y));
        float y1 = std::round(std::max(corners[ya].y, corners[yb].y));
        if (x1 <= x0 || y1 <= y0) return false;
        op.dst = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                  static_cast<int>(y1 - y0)};
        op.bounds = op.dst;
        return true;
    };
    // The texture's pixels the uvs pick out; false when none.
    auto sourceRect = [&](SDL_Rect& src) {
        int tw = tex->w, th = tex->h;
        float u0 = std::min(uvs[0].x, uvs[1].x), u1 = std::max(uvs[0].x, uvs[1].x);
        float v0 = std::min(uvs[0].y, uvs[3].y), v1 = std::max(uvs[0].y, uvs[3].y);
        src = {static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
               static_cast<int>(std::lround((u1 - u0) * tw)),
               static_cast<int>(std::lround((v1 - v0) * th))};
        return src.w > 0 && src.h > 0;
    };
    auto pushCopy = [&](bool flipX, bool flipY) {
        // A part of one plain colour (a card's middle) stretched, flipped, turned or tinted
        // is a fill of that colour, with the same pixels: SDL stretches, flips and tints a
        // copy pixel by pixel, at about three times the cost of a blended fill.
        SDL_Color flat{};
        const bool plainCopy = !flipX && !flipY && op.angle == 0 && op.src.w == op.dst.w &&
                               op.src.h == op.dst.h && col.r == 255 && col.g == 255 &&
                               col.b == 255 && col.a == 255;
        if (options_.plainFills && !plainCopy && tex->coverage &&
            tex->coverage->Flat(op.src, flat)) {
            op.kind = DrawOp::Kind::Fill;
            op.flatPart = true;
            op.angle = 0;
            op.colour = Modulated(flat, col);
            op.opaque = op.colour.a == 255;
            op.blend = op.opaque && options_.opaqueCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            Push(op);
            return;
        }
        op.kind = DrawOp::Kind::Copy;
        op.texture = tex->texture;
        op.source = tex->id;
        op.coverage = tex->coverage.get();
        op.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        op.opaque = col.a == 255 && (tex->opaque || (tex->coverage && options_.opaqueCopy &&
                                                     tex->coverage->Solid(op.src)));
        op.blend = op.opaque && options_.opaqueCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        Push(op);
    };
    if (upright) {
        if (!pixelRect(0, 1, 0, 3)) return;
        if (!tex) {
            op.kind = DrawOp::Kind::Fill;
            op.opaque = op.colour.a == 255;
            op.blend = op.opaque && options_.opaqueCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            Push(op);
            return;
        }
        // Which way the picture runs across the rectangle decides the flips.
        bool flipX = (corners[1].x < corners[0].x) != (uvs[1].x < uvs[0].x);
        bool flipY = (corners[3].y < corners[0].y) != (uvs[3].y < uvs[0].y);
        if (!sourceRect(op.src)) return;
        if (snap != Snap::None) {
            // Within a pixel of the drawn size: take the texture's pixels one to one (SDL's
            // unscaled blitters) instead of stretching them by a pixel.
            // Text keeps every pixel of its line: the quad takes the text's size. A picture
            // takes as many of its pixels as the quad is wide (the same picture a pixel over).
            bool text = snap == Snap::Text;
            auto align = [text](int& s, int& sl, int& dl, int texLen) {
                if (std::abs(sl - dl) > 1) return;
                if (!text && dl <= texLen) {
                    sl = dl;
                    s = std::clamp(s, 0, texLen - sl);
                } else {
                    dl = sl;
                }
            };
            align(op.src.x, op.src.w, op.dst.w, tex->w);
            align(op.src.y, op.src.h, op.dst.h, tex->h);
            op.bounds = op.dst;
        }
        // One to one and unflipped, the clear margin around what the picture shows is left
        // out (a logo's box): clear pixels blend to nothing.
        if (tex->coverage && !flipX && !flipY && op.src.w == op.dst.w && op.src.h == op.dst.h) {
            SDL_Rect seen = Intersect(op.src, tex->seenBox);
            if (seen.w <= 0 || seen.h <= 0) return;
            op.dst = op.bounds = {op.dst.x + seen.x - op.src.x, op.dst.y + seen.y - op.src.y,
                                  seen.w, seen.h};
            op.src = seen;
        }
        pushCopy(flipX, flipY);
        return;
    }
    // A picture turned by a quarter (the time attack's middle hand) lies on the screen's axes
    // too, but SDL's software renderer draws two triangles that form such a rectangle as an
    // upright copy and loses the turn: take a turned copy instead.
    bool quarter = tex && uvUpright && same(corners[0].x, corners[1].x) &&
                   same(corners[2].x, corners[3].x) && same(corners[0].y, corners[3].y) &&
                   same(corners[1].y, corners[2].y);
    if (quarter) {
        if (!pixelRect(0, 3, 0, 1)) return;
        // The picture's x axis runs down the screen for a clockwise quarter, up for three.
        op.angle = corners[1].y > corners[0].y ? 90 : 270;
        // Its y axis (up in the quad, down in the picture) after turning back.
        float upY = op.angle == 90 ? -(corners[3].x - corners[0].x) : corners[3].x - corners[0].x;
        if (!sourceRect(op.src)) return;
        pushCopy(uvs[1].x < uvs[0].x, (upY < 0) == (uvs[3].y > uvs[0].y));
        return;
    }
    op.kind = DrawOp::Kind::Geometry;
    op.texture = tex ? tex->texture : nullptr;
    op.source = tex ? tex->id : 0;
    op.coverage = tex ? tex->coverage.get() : nullptr;
    float lx = corners[0].x, hx = lx, ly = corners[0].y, hy = ly;
    for (int i = 0; i < 4; ++i) {
        op.v[i].position = {corners[i].x, corners[i].y};
        op.v[i].color = op.colour;
        op.v[i].tex_coord = {uvs[i].x, uvs[i].y};
        lx = std::min(lx, corners[i].x), hx = std::max(hx, corners[i].x);
        ly = std::min(ly, corners[i].y), hy = std::max(hy, corners[i].y);
    }
    int bx = static_cast<int>(std::floor(lx)) - 1, by = static_cast<int>(std::floor(ly)) - 1;
    op.bounds = {bx, by, static_cast<int>(std::ceil(hx)) + 1 - bx,
                 static_cast<int>(std::ceil(hy)) + 1 - by};
    // A picture's rectangle turned by any angle: a turned copy.
    Vec2 e1 = corners[1] - corners[0], e3 = corners[3] - corners[0];
    float l1 = std::hypot(e1.x, e1.y), l3 = std::hypot(e3.x, e3.y);
    if (tex && uvUpright && options_.bakeParts && l1 >= 1 && l3 >= 1 &&
        std::fabs(e1.x * e3.x + e1.y * e3.y) < 0.01f * l1 * l3 && sourceRect(op.src)) {
        // The picture's x axis and its down axis on the screen.
        float su = uvs[1].x < uvs[0].x ? -1.f : 1.f, sv = uvs[0].y < uvs[3].y ? -1.f : 1.f;
        Vec2 across = e1 * su, down = (corners[0] - corners[3]) * sv;
        double angle = std::atan2(across.y, across.x);
        // Upright, down runs along (-sin, cos); the other way round it is flipped.
        bool flipY = -std::sin(angle) * down.x + std::cos(angle) * down.y < 0;
        Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        op.turnedCopy = true;
        op.turn = angle * 180.0 / 3.14159265358979323846;
        op.flip = flipY ? SDL_FLIP_VERTICAL : 0;
        op.turnedDst = {centre.x - l1 / 2, centre.y - l3 / 2, l1, l3};
    }
    Push(op);
}

TTF_Font* SdlRenderer::OpenFont(const Font* font, int px) {
    if (!font) font = defaultFont_;
    if (!font) return nullptr;
    auto key = std::make_pair(font, px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string why;
    const FontCalls* ttf = FontLibrary(why);
    SDL_RWops* rw = ttf ? OpenFileStream(font->Path()) : nullptr;
    TTF_Font* f = rw ? ttf->OpenFontRW(rw, 1, px) : nullptr;
    if (!f && !reported_[font->Path()]) {
        reported_[font->Path()] = true;
        log_->Error("Renderer: could not open font " + font->Path() + ": " + TTF_GetError());
    }
    fonts_[key] = f;
    return f;
}

SdlRenderer::Cached* SdlRenderer::TextTexture(const Font* font, const std::string& line, int px,
                                              Uint32 rgb) {
    if (!font) font = defaultFont_;
    auto key = std::make_tuple(font, px, line, rgb);
    auto it = textCache_.find(key);
    if (it != textCache_.end()) {
        it->second.cached.lastUsed = std::max(it->second.cached.lastUsed, TextUsedNow());
        textLru_.splice(textLru_.begin(), textLru_, it->second.lru);
        return &it->second.cached;
    }
    // A text drawn by the first frame is kept on disk with the rasters, under a key made of
    // the font's content, the size, the colour and the text, so the next start draws it
    // without SDL_ttf; a changed font or text is another key.
    uint64_t diskKey = 0;
    if (font && rasterCache_.Enabled())
        if (uint64_t fontHash = FontFacts::Shared().HashOf(font->Path())) {
            const int32_t head[3] = {px, static_cast<int32_t>(rgb),
                                     static_cast<int32_t>(line.size())};
            diskKey = ContentHash(line.data(), line.size(), ContentHash(head, sizeof head, fontHash));
            // A line is no higher than a few times its size, nor wider than that a character:
            // a damaged entry costs no more than a true one.
            const long high = std::min(4L * px + 16, 1L << 14);
            const long wide = std::min(high * static_cast<long>(line.size() + 1), 1L << 14);
            SDL_Surface* kept = rasterCache_.LoadKept(diskKey, static_cast<int>(wide),
                                                      static_cast<int>(high), SDL_PIXELFORMAT_ARGB8888);
            if (kept) return AddText(key, kept);
        }
    TTF_Font* f = OpenFont(font, px);
    const FontCalls* ttf = FontLibraryIfLoaded();
    if (!f || !ttf) return nullptr;
    // In its colour: a tinted copy costs SDL several times a plain blend.
    SDL_Surface* s = ttf->RenderUTF8_Blended(
        f, line.c_str(),
        SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                  static_cast<Uint8>(rgb), static_cast<Uint8>(255 - (rgb >> 24))});
    if (!s) return nullptr;
    if (diskKey && frame_ == 0 && s->format->format == SDL_PIXELFORMAT_ARGB8888)
        rasterCache_.Keep(diskKey, s);
    ++textRenders_;
    textRendersAhead_ += preparing_;
    return AddText(key, s);
}

long SdlRenderer::TextUsedNow() const {
    // A text made ready ahead (a score the game reaches minutes in) is kept five minutes
    // unused, within the budget: a long stage or endless game still finds it.
    return preparing_ ? frame_ + kPreparedTextAge - kTextAge : frame_;
}

SdlRenderer::Cached* SdlRenderer::AddText(const TextKey& key, SDL_Surface* s) {
    TextEntry e;
    e.cached.lastUsed = TextUsedNow();
    MakeTexture(s, e.cached, false);
    SDL_FreeSurface(s);
    textBytes_ += static_cast<size_t>(e.cached.w) * e.cached.h * 4;
    textLru_.push_front(key);
    e.lru = textLru_.begin();
    return &(textCache_[key] = e).cached;
}

int SdlRenderer::TextPixels(const Font* font, const std::string& line, int px, bool note) {
    if (!options_.exactSize) return px;
    auto key = std::make_pair(font ? font : defaultFont_, line);
    auto it = textSizes_.find(key);
    if (it == textSizes_.end()) {
        if (note) textSizes_[key] = {px, -kTextAge, frame_};
        return px;
    }
    TextSize& size = it->second;
    if (note) {
        if (size.px != px) size.changed = frame_;
        size.px = px;
        size.seen = frame_;
    }
    return frame_ - size.changed >= 2 ? px : TextStep(px);
}

int SdlRenderer::TextStep(int px) {
    if (px < 8) return px;
    int step = static_cast<int>(std::ceil(2 * std::log2(static_cast<double>(px)) - 1e-9));
    return std::clamp(static_cast<int>(std::lround(std::pow(2.0, step / 2.0))), px, 4096);
}

void SdlRenderer::PrepareText(const Font* font, const std::string& line, int pxLow, int pxHigh,
                              Colour colour) {
    if (line.empty() || pxLow < 1) return;
    if (pxHigh < pxLow) std::swap(pxLow, pxHigh);
    pxHigh = std::min(pxHigh, 4096);
    // As DrawText first renders it: in its own colour, at its own size (a line first seen,
    // or held still) and, while the size moves, at the step above each size passed.
    SDL_Color col = ToSdl(colour);
    Uint32 rgb = static_cast<Uint32>(col.r) << 16 | static_cast<Uint32>(col.g) << 8 | col.b;
    std::vector<int> sizes = {pxLow, pxHigh};
    if (options_.exactSize && pxHigh > pxLow)
        for (int px = pxLow; px <= pxHigh; ++px) sizes.push_back(TextStep(px));
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    preparing_ = true;
    for (int px : sizes) TextTexture(font, line, px, rgb);
    preparing_ = false;
}

Vec2 SdlRenderer::MeasureText(const Font* font, const std::string& line, int px) {
    // A size that moves every frame is measured at its step and scaled, so no font is
    // opened at every size a zoom passes through.
    const int at = TextPixels(font, line, px, true);
    // Measured once per text and height: shaping a line again every frame costs more than
    // drawing it.
    Measured& m = measured_[{font ? font : defaultFont_, at, line}];
    if (m.seen == 0) {
        // A start's measures are kept with the font's facts, so a warm start lays out its
        // first frame without SDL_ttf.
        const Font* used = font ? font : defaultFont_;
        const std::string path = used ? used->Path() : std::string();
        FontFacts& facts = FontFacts::Shared();
        int w = 0, h = 0;
        if (!used || !facts.Measure(path, at, line, w, h)) {
            TTF_Font* f = OpenFont(font, at);
            if (f && FontLibraryIfLoaded()->SizeUTF8(f, line.c_str(), &w, &h) == 0)
                facts.NoteMeasure(path, at, line, w, h);
        }
        if (h == 0) h = at;
        m.size = {static_cast<float>(w), static_cast<float>(h)};
    }
    m.seen = frame_ + 1;
    const float k = static_cast<float>(px) / static_cast<float>(at);
    return m.size * k;
}

void SdlRenderer::DrawText(const Font* font, const std::string& line, int px, const Vec2 corners[4],
                           Colour colour) {
    if (Outside(corners)) return;
    // A text is rendered in its colour once that colour held for a frame; while it animates
    // (a caption fading from blue to white) the white one is tinted, so no frame renders it.
    SDL_Color col = ToSdl(colour);
    Uint32 rgb = static_cast<Uint32>(col.r) << 16 | static_cast<Uint32>(col.g) << 8 | col.b;
    TextTint& tint = textTints_[{font ? font : defaultFont_, px, line}];
    if (tint.seen == 0) {
        tint.rgb = rgb;
        tint.changed = -kTextAge;
    } else if (tint.rgb != rgb) {
        tint.rgb = rgb;
        tint.changed = frame_;
    }
    tint.seen = frame_;
    bool steady = frame_ - tint.changed >= 2;
    const int at = TextPixels(font, line, px, false);
    Uint32 key = steady ? rgb : 0xFFFFFFu;
    if (steady) colour = {1, 1, 1, colour.a};
    // A translucent text in a steady colour (a prompt fading in and out) is rendered with
    // its alpha, in 32 steps: SDL blends a copy under an alpha tint several times slower
    // than a plain one. The key's top byte holds how far below opaque the alpha is.
    if (steady && col.a < 255 && options_.bakeParts) {
        const long step = std::lround(col.a * 31.0 / 255.0);
        if (step == 0) return;  // under 1/62: nothing a player sees
        key |= static_cast<Uint32>(255 - step * 255 / 31) << 24;
        colour = Colour::White();
    }
    Cached* c = TextTexture(font, line, at, key);
    if (!c || !c->texture) return;
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Text is rendered at the pixel size it is drawn at (a zooming one a step above).
    Record(c, corners, uvs, colour, options_.exactSize && at == px ? Snap::Text : Snap::None);
}

bool SdlRenderer::Straight() {
#ifdef __EMSCRIPTEN__
    return false;  // the browser's canvas fallback is left to SDL
#else
    if (!target_ || !options_.straightCopies) return false;
    if (locksRead_ < 0) {
        // The straight copies read textures' pixels through a lock, which SDL's software
        // renderer hands out as they are (another renderer may hand out a blank buffer).
        locksRead_ = 0;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, 4, 1);
        const Uint32 pattern[4] = {0x80123456u, 0xFF654321u, 0x00ABCDEFu, 0x7FFEDCBAu};
        void* pixels = nullptr;
        int pitch = 0;
        if (t && SDL_UpdateTexture(t, nullptr, pattern, sizeof pattern) == 0 &&
            SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
            locksRead_ = std::memcmp(pixels, pattern, sizeof pattern) == 0;
            SDL_UnlockTexture(t);
        }
        if (t) SDL_DestroyTexture(t);
    }
    return locksRead_ == 1;
#endif
}

bool SdlRenderer::IssueStraight(const DrawOp* ops, size_t n) {
    const DrawOp& op = ops[0];
    if (op.kind != DrawOp::Kind::Copy || !op.texture ||
        op.flip != 0 || op.angle != 0 || op.turnedCopy || op.src.w != op.dst.w ||
        op.src.h != op.dst.h || op.colour.r != 255 || op.colour.g != 255 || op.colour.b != 255 ||
        op.colour.a != 255 || (op.blend != SDL_BLENDMODE_NONE && op.blend != SDL_BLENDMODE_BLEND) ||
        (n > 1 && (op.blend != SDL_BLENDMODE_NONE || op.clipped)) ||
        SDL_GetRenderTarget(renderer_) || !Straight())
        return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(op.texture, &format, &access, &tw, &th) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    SDL_Surface* target = target_;
    const bool blend = op.blend == SDL_BLENDMODE_BLEND;
    if (!target || !row_blit::Matches(format, target->format->format, blend)) return false;
    // As SDL's blit clips: the source to its texture, the destination to the clip and the
    // target, each moving the other with it.
    auto cut = [](SDL_Rect& a, SDL_Rect& b, const SDL_Rect& within) {
        SDL_Rect kept{};
        if (!SDL_IntersectRect(&a, &within, &kept)) return false;
        b = {b.x + kept.x - a.x, b.y + kept.y - a.y, kept.w, kept.h};
        a = kept;
        return true;
    };
    const SDL_Rect texture{0, 0, tw, th}, screen{0, 0, target->w, target->h};
    // The pieces of a row lie side by side on one band of rows (IssueRow's run), so what is
    // left of each after clipping still does, on the same band.
    pieces_.clear();
    SDL_Rect band{};
    for (size_t k = 0; k < n; ++k) {
        SDL_Rect src = ops[k].src, dst = ops[k].dst;
        if (!cut(src, dst, texture) || !cut(dst, src, screen) ||
            (ops[k].clipped && !cut(dst, src, ops[k].clip)))
            continue;  // nothing of it shows
        if (!pieces_.empty() && (dst.y != band.y || dst.h != band.h || dst.x != band.x + band.w))
            return false;  // not one band after all: SDL draws it
        if (pieces_.empty()) band = dst;
        else band.w += dst.w;
        pieces_.push_back({src.x, src.y, dst.w});
    }
    ++issued_;
    straight_ += static_cast<int>(n);
    if (pieces_.empty()) return true;
    // What SDL holds queued is drawn first, as it lies beneath.
    SDL_RenderFlush(renderer_);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(op.texture, nullptr, &pixels, &pitch) != 0) {
        --issued_;
        straight_ -= static_cast<int>(n);
        return false;
    }
    const bool lockTarget = SDL_MUSTLOCK(target);
    if (lockTarget) SDL_LockSurface(target);
    void* at = static_cast<Uint8*>(target->pixels) + static_cast<ptrdiff_t>(band.y) * target->pitch +
               static_cast<ptrdiff_t>(band.x) * 4;
    auto from = [&](const Piece& p) {
        return static_cast<const Uint8*>(pixels) + static_cast<ptrdiff_t>(p.y) * pitch +
               static_cast<ptrdiff_t>(p.x) * 4;
    };
    if (blend) {
        row_blit::Blend(from(pieces_[0]), pitch, at, target->pitch, band.w, band.h);
    } else {
        rowPieces_.clear();
        for (const Piece& p : pieces_) rowPieces_.push_back({from(p), p.w});
        row_blit::CopyPieces(rowPieces_.data(), static_cast<int>(rowPieces_.size()), pitch, at,
                             target->pitch, band.h, row_blit::Keep(format, target->format->format));
    }
    if (lockTarget) SDL_UnlockSurface(target);
    SDL_UnlockTexture(op.texture);
    return true;
}

void SdlRenderer::Issue(const DrawOp& op) {
    if (op.composed) {
        const composite::Run& run = *op.composed;
        // Into the target's pixels, once SDL has drawn what came before.
        if (target_ && !SDL_GetRenderTarget(renderer_) && SDL_RenderFlush(renderer_) == 0 &&
            composite::Draw(run.picture, target_, op.dst.x, op.dst.y)) {
            ++issued_;
            return;
        }
        // Into a texture (a cached layer), or where the target cannot take it: its members,
        // moved as it was.
        for (const DrawOp& m : run.members) Issue(m.Shifted(op.dst.x - run.box.x, op.dst.y - run.box.y));
        return;
    }
    if (IssueAroundCore(op) || IssueStraight(&op, 1)) return;
    SDL_RenderSetClipRect(renderer_, op.clipped ? &op.clip : nullptr);
    ++issued_;
    switch (op.kind) {
        case DrawOp::Kind::Fill: {
            SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            SDL_SetRenderDrawColor(renderer_, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
            SDL_FRect dst{static_cast<float>(op.dst.x), static_cast<float>(op.dst.y),
                          static_cast<float>(op.dst.w), static_cast<float>(op.dst.h)};
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        case DrawOp::Kind::Copy: {
            SDL_SetTextureColorMod(op.texture, op.colour.r, op.colour.g, op.colour.b);
            SDL_SetTextureAlphaMod(op.texture, op.colour.a);
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_FRect dst{static_cast<float>(op.dst.x), static_cast<float>(op.dst.y),
                          static_cast<float>(op.dst.w), static_cast<float>(op.dst.h)};
            if (op.angle) {
                // SDL turns the upright rectangle about its centre onto the one covered.
                dst = {op.dst.x + (op.dst.w - op.dst.h) / 2.f,
                       op.dst.y + (op.dst.h - op.dst.w) / 2.f, static_cast<float>(op.dst.h),
                       static_cast<float>(op.dst.w)};
            }
            SDL_RenderCopyExF(renderer_, op.texture, &op.src, &dst, op.angle, nullptr,
                              static_cast<SDL_RendererFlip>(op.flip));
            return;
        }
        case DrawOp::Kind::Geometry: {
            if (op.turnedCopy) {
                SDL_SetTextureColorMod(op.texture, op.colour.r, op.colour.g, op.colour.b);
                SDL_SetTextureAlphaMod(op.texture, op.colour.a);
                SDL_SetTextureBlendMode(op.texture, op.blend);
                SDL_RenderCopyExF(renderer_, op.texture, &op.src, &op.turnedDst, op.turn, nullptr,
                                  static_cast<SDL_RendererFlip>(op.flip));
                return;
            }
            // The tint is in the vertices' colour.
            if (op.texture) {
                SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(op.texture, 255);
                SDL_SetTextureBlendMode(op.texture, op.blend);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            }
            static const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, op.texture, op.v, 4, indices, 6);
            return;
        }
    }
}

bool SdlRenderer::IssueAroundCore(const DrawOp& op) {
    // A blended one-to-one copy of a picture with a large solid part (a title's banner):
    // that part is copied and only the pieces around it blended. Blending a solid pixel
    // gives the pixel itself, so the frame is the same; a copy of it costs a small part of
    // a blend (SDL's or our own straight one).
    if (!options_.opaqueCopy || op.kind != DrawOp::Kind::Copy || op.turnedCopy ||
        op.blend != SDL_BLENDMODE_BLEND || !op.coverage || op.flip ||
        op.angle || op.src.w != op.dst.w || op.src.h != op.dst.h || op.colour.r != 255 ||
        op.colour.g != 255 || op.colour.b != 255 || op.colour.a != 255)
        return false;
    if (static_cast<long>(op.bounds.w) * op.bounds.h < kMinCorePixels) return false;
    SDL_Rect core = op.coverage->SolidCore();
    core = Intersect(core, op.src);
    SDL_Rect hole{core.x - op.src.x + op.dst.x, core.y - op.src.y + op.dst.y, core.w, core.h};
    hole = Intersect(hole, op.bounds);
    // A core that is a small part of the copy (a title's letters) saves less than its calls.
    const long holeArea = static_cast<long>(hole.w) * hole.h;
    if (holeArea < kMinCorePixels || holeArea * 4 < static_cast<long>(op.bounds.w) * op.bounds.h)
        return false;
    DrawOp solid = op;
    solid.blend = SDL_BLENDMODE_NONE;
    solid.dst = solid.bounds = hole;
    solid.src = {op.src.x + hole.x - op.dst.x, op.src.y + hole.y - op.dst.y, hole.w, hole.h};
    solid.coverage = nullptr;  // issued as it is
    Issue(solid);
    DrawOp pieces[4];
    const int n = draw_list::Around(op, hole, pieces);
    for (int k = 0; k < n; ++k) {
        pieces[k].coverage = nullptr;
        Issue(pieces[k]);
    }
    return true;
}

void SdlRenderer::IssueAround(const std::vector<DrawOp>& ops, size_t i) {
    const SDL_Rect* hole =
        options_.cullHidden && options_.cacheLayers ? draw_list::HoleIn(ops, i) : nullptr;
    if (!hole) return Issue(ops[i]);
    DrawOp pieces[4];
    const int n = draw_list::Around(ops[i], *hole, pieces);
    for (int k = 0; k < n; ++k) Issue(pieces[k]);
}

void SdlRenderer::DrawGroup(const std::vector<DrawOp>& ops, const draw_list::Group& g) {
    const SDL_Rect r = ops[g.base].bounds;
    Layer& layer = layers_[{r.x, r.y, r.w, r.h}];
    layer.lastUsed = frame_;
    std::vector<DrawOp> members;
    members.reserve(g.members.size());
    for (size_t m : g.members) members.push_back(ops[m]);
    auto prefix = [&](const std::vector<DrawOp>& other) {
        size_t n = 0;
        while (n < other.size() && n < members.size() && members[n].SameAs(other[n])) ++n;
        return n;
    };
    size_t held = layer.cached.size();
    bool reuse = held > 0 && prefix(layer.cached) == held;
    // A layer kept while its panel was still coming in takes in what has held still on it
    // since: more of its ops the same as in the last frame draw it again, longer.
    const size_t still = prefix(layer.last);
    if (reuse && still > held) reuse = false;
    bool rebuilt = false;
    if (!reuse) {
        // The ops that held still since the last frame are drawn into the layer once; a
        // layer that changes every frame is drawn directly.
        layer.cached.clear();
        if (still >= 2) {
            int access = SDL_TEXTUREACCESS_TARGET;
            if (layer.texture) SDL_QueryTexture(layer.texture, nullptr, &access, nullptr, nullptr);
            if (layer.texture && access != SDL_TEXTUREACCESS_TARGET) {  // made readable before
                SDL_DestroyTexture(layer.texture);
                layer.texture = nullptr;
            }
            if (!layer.texture)
                layer.texture =
                    SDL_CreateTexture(renderer_, LayerFormat(), SDL_TEXTUREACCESS_TARGET, r.w, r.h);
            if (layer.texture && SDL_SetRenderTarget(renderer_, layer.texture) == 0) {
                for (size_t i = 0; i < still; ++i) Issue(members[i].Shifted(-r.x, -r.y));
                SDL_SetRenderTarget(renderer_, nullptr);
                layer.texture = Readable(layer.texture);
                layer.cached.assign(members.begin(), members.begin() + static_cast<long>(still));
                held = still;
                reuse = rebuilt = true;
            }
        }
    }
    size_t from = 0;
    // What a kept layer copied this frame holds is not blended again.
    for (size_t i = 0; reuse && !rebuilt && i < held && i < blendedOf_.size(); ++i) {
        blendedDrawn_.solid -= blendedOf_[g.members[i]].solid;
        blendedDrawn_.translucent -= blendedOf_[g.members[i]].translucent;
    }
    if (reuse) {
        DrawOp copy;
        copy.kind = DrawOp::Kind::Copy;
        copy.blend = SDL_BLENDMODE_NONE;
        copy.opaque = true;
        copy.texture = layer.texture;
        copy.src = {0, 0, r.w, r.h};
        copy.dst = copy.bounds = r;
        Issue(copy);
        ++layersUsed_;
        from = held;
    }
    if (from == 0) IssueAround(ops, g.base);
    for (size_t i = std::max<size_t>(from, 1); i < members.size();)
        i += IssueRow(members, i, members.size(), false);
    layer.last = std::move(members);
}

void SdlRenderer::Bake(DrawOp& op) {
    const bool plainCopy = op.kind == DrawOp::Kind::Copy && op.flip == 0 && op.angle == 0 &&
                           op.src.w == op.dst.w && op.src.h == op.dst.h &&
                           op.colour.r == 255 && op.colour.g == 255 && op.colour.b == 255 &&
                           op.colour.a == 255;
    const SDL_Rect b = op.bounds;
    if (plainCopy || static_cast<long>(b.w) * b.h < kMinBakedPixels) return;
    DrawOp key = op.Shifted(-b.x, -b.y);
    // An opaque fill costs SDL more than copying as many pixels: it copies from a screen of
    // its colour, which serves every opaque fill of that colour.
    if (op.kind == DrawOp::Kind::Fill && op.blend == SDL_BLENDMODE_NONE) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (b.x < 0 || b.y < 0 || b.x + b.w > w || b.y + b.h > h) return;
        key.dst = key.bounds = {0, 0, w, h};
        key.clipped = false;
    }
    const uint64_t hash = HashOf(key);
    bakeSeenNow_.push_back(hash);
    Baked* found = nullptr;
    for (auto [it, end] = baked_.equal_range(hash); it != end && !found; ++it)
        if (it->second.key.SameAs(key)) found = &it->second;
    if (!found) {
        // Baked once it held still for a frame, a few a frame.
        const long pixels = static_cast<long>(key.bounds.w) * key.bounds.h;
        if (!std::binary_search(bakeSeen_.begin(), bakeSeen_.end(), hash) ||
            bakedNow_ >= kBakesPerFrame ||
            (bakedNow_ > 0 && bakedPixelsNow_ + pixels > kBakedPixelsPerFrame))
            return;
        bakedPixelsNow_ += pixels;
        // An opaque op's pixels keep the target's own format (copied without conversion).
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, op.opaque ? LayerFormat() : PictureFormat(),
                              SDL_TEXTUREACCESS_TARGET, key.bounds.w, key.bounds.h);
        if (!t) return;
        if (!DrawAlone(key, t)) {
            SDL_DestroyTexture(t);
            return;
        }
        t = Readable(t);
        ++bakedNow_;
        found = &baked_.emplace(hash, Baked{key, t, nextId_++, frame_})->second;
    }
    found->lastUsed = frame_;
    ++bakedUsed_;
    op = CopyOf(op, found->texture, found->id);
}

SDL_Texture* SdlRenderer::Readable(SDL_Texture* drawn) {
    if (!Straight()) return drawn;
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (SDL_QueryTexture(drawn, &format, nullptr, &w, &h) != 0) return drawn;
    SDL_GetTextureBlendMode(drawn, &mode);
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return drawn;
    void* pixels = nullptr;
    int pitch = 0;
    bool read = false;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        read = SDL_SetRenderTarget(renderer_, drawn) == 0 &&
               SDL_RenderReadPixels(renderer_, nullptr, format, pixels, pitch) == 0;
        SDL_UnlockTexture(t);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    if (!read) {
        SDL_DestroyTexture(t);
        return drawn;
    }
    SDL_SetTextureBlendMode(t, mode);
    SDL_DestroyTexture(drawn);
    return t;
}

bool SdlRenderer::DrawAlone(const DrawOp& key, SDL_Texture* into) {
    if (SDL_SetRenderTarget(renderer_, into) != 0) return false;
    // Its pixels as they would reach the screen, alpha and all, on clear ones.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    DrawOp replace = key;
    replace.blend = SDL_BLENDMODE_NONE;
    Issue(replace);
    --issued_;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(into, SDL_BLENDMODE_BLEND);
    return true;
}

DrawOp SdlRenderer::CopyOf(const DrawOp& op, SDL_Texture* texture, uint64_t id) {
    DrawOp copy;
    copy.kind = DrawOp::Kind::Copy;
    copy.opaque = op.opaque;
    copy.blend = op.blend;
    copy.texture = texture;
    copy.source = id;
    copy.src = {0, 0, op.bounds.w, op.bounds.h};
    copy.dst = copy.bounds = op.bounds;
    return copy;
}

void SdlRenderer::FillThrough(DrawOp& op) {
    const SDL_Rect b = op.bounds;
    if (op.kind != DrawOp::Kind::Fill || op.blend != SDL_BLENDMODE_BLEND || op.flatPart ||
        static_cast<long>(b.w) * b.h < kMinFadePixels)
        return;
    // A texture of its size not yet filled in this frame.
    Fade* fade = nullptr;
    for (auto [it, end] = fades_.equal_range(SizeKey(b.w, b.h)); it != end && !fade; ++it)
        if (it->second.lastUsed != frame_) fade = &it->second;
    if (!fade) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, PictureFormat(), SDL_TEXTUREACCESS_TARGET, b.w, b.h);
        if (!t) return;
        fade = &fades_.emplace(SizeKey(b.w, b.h), Fade{t, frame_})->second;
    }
    if (!DrawAlone(op.Shifted(-b.x, -b.y), fade->texture)) return;
    fade->lastUsed = frame_;
    // Its pixels are new in every frame: a new source, so no cached layer takes it as held.
    op = CopyOf(op, fade->texture, nextId_++);
}

void SdlRenderer::Flush() {
    issued_ = layersUsed_ = straight_ = 0;
    requested_ = requestedNow_;
    requestedScreens_ =
        output_.w > 0 ? requestedPixelsNow_ / (static_cast<double>(output_.w) * output_.h) : 0;
    requestedNow_ = 0;
    requestedPixelsNow_ = 0;
    std::vector<DrawOp>& ops = issuing_;
    // With layers cached, an opaque backdrop is kept whole until it is known whether it is
    // a layer's base (a panel that holds still is then one copy); otherwise it is drawn
    // around the card lying on it.
    if (options_.cullHidden)
        draw_list::Cull(ops_, ops, !options_.cacheLayers);
    else
        ops.swap(ops_);
    ops_.clear();
    output_ = {};
    blended_ = {};
    blendedOf_.clear();
    for (const DrawOp& op : ops) {
        if (!countBlended_) break;
        Coverage::Count c = op.Blended();
        blended_.solid += c.solid;
        blended_.translucent += c.translucent;
        blendedOf_.push_back(c);
    }
    blendedDrawn_ = blended_;
    std::vector<draw_list::Group> groups;
    bakedUsed_ = bakedNow_ = 0;
    bakedPixelsNow_ = 0;
    if (options_.bakeParts)
        for (DrawOp& op : ops) {
            Bake(op);
            FillThrough(op);
        }
    composedUsed_ = composedNow_ = 0;
    composedPixelsNow_ = 0;
    if (options_.cacheLayers && options_.composeStill && OwnDrawing()) Compose(ops);
    if (options_.cacheLayers) groups = draw_list::FindGroups(ops, kMinLayerOps);
    std::vector<int>& groupAt = groupAt_;  // base: its group; other members: -2
    groupAt.assign(ops.size(), -1);
    for (size_t k = 0; k < groups.size(); ++k)
        for (size_t m : groups[k].members)
            groupAt[m] = m == groups[k].base ? static_cast<int>(k) : -2;
    for (size_t i = 0; i < ops.size();) {
        if (groupAt[i] == -1) {
            size_t end = i + 1;
            while (end < ops.size() && groupAt[end] == -1) ++end;
            i += IssueRow(ops, i, end, true);
            continue;
        }
        if (groupAt[i] >= 0) DrawGroup(ops, groups[static_cast<size_t>(groupAt[i])]);
        ++i;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

namespace {
// A plain one-to-one opaque copy, as the tiles of a repeated picture are drawn.
bool PlainOpaqueCopy(const DrawOp& op) {
    return op.kind == DrawOp::Kind::Copy && op.texture && op.blend == SDL_BLENDMODE_NONE &&
           !op.clipped && op.flip == 0 && op.angle == 0 && !op.turnedCopy &&
           op.src.w == op.dst.w && op.src.h == op.dst.h && op.colour.r == 255 &&
           op.colour.g == 255 && op.colour.b == 255 && op.colour.a == 255;
}
}  // namespace

size_t SdlRenderer::IssueRow(const std::vector<DrawOp>& ops, size_t i, size_t end, bool around) {
    // SDL copies a row of pixels as one run: a screen-wide copy costs it about half as much
    // per pixel as the same pixels copied tile by tile. A row of a picture's tiles, each
    // starting where the last one ended on the screen and in the picture (the picture's
    // right edge, then its left), is therefore drawn as one copy from the picture laid side
    // by side: the same pixels, in one run per row.
    const DrawOp& first = ops[i];
    int tw = 0, th = 0;
    Uint32 format = 0;
    size_t n = 1;
    if (options_.opaqueCopy && PlainOpaqueCopy(first) &&
        SDL_QueryTexture(first.texture, &format, nullptr, &tw, &th) == 0) {
        for (; i + n < end; ++n) {
            const DrawOp& a = ops[i + n - 1];
            const DrawOp& b = ops[i + n];
            if (!PlainOpaqueCopy(b) || b.texture != first.texture || b.source != first.source ||
                b.src.y != first.src.y || b.src.h != first.src.h || b.dst.y != first.dst.y ||
                b.dst.h != first.dst.h || b.dst.x != a.dst.x + a.dst.w ||
                a.src.x + a.src.w != tw || b.src.x != 0)
                break;
        }
    }
    if (n < 2) {
        if (around)
            IssueAround(ops, i);
        else
            Issue(first);
        return 1;
    }
    // Written straight into the target, the row is one pass along each line of the screen,
    // read from its tiles in turn, with no strip.
    if (IssueStraight(&ops[i], n)) return n;
    const DrawOp& last = ops[i + n - 1];
    const int width = last.dst.x + last.dst.w - first.dst.x;
    const int need = first.src.x + width;
    Strip& strip = strips_[{first.texture, first.source}];
    strip.lastUsed = frame_;
    if (strip.w < need) {
        if (strip.texture) SDL_DestroyTexture(strip.texture);
        strip = {};
        strip.lastUsed = frame_;
        const int w = (need + tw - 1) / tw * tw;
        SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, th);
        if (t && SDL_SetRenderTarget(renderer_, t) == 0) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetTextureBlendMode(first.texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(first.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(first.texture, 255);
            for (int x = 0; x < w; x += tw) {
                SDL_Rect at{x, 0, tw, th};
                SDL_RenderCopy(renderer_, first.texture, nullptr, &at);
            }
            SDL_SetRenderTarget(renderer_, nullptr);
            strip.texture = t;
            strip.w = w;
        } else if (t) {
            SDL_DestroyTexture(t);
        }
    }
    if (!strip.texture) {  // no strip could be made: tile by tile
        for (size_t k = 0; k < n; ++k) Issue(ops[i + k]);
        return n;
    }
    DrawOp row = first;
    row.texture = strip.texture;
    row.src.w = row.dst.w = width;
    Issue(row);
    return n;
}

void SdlRenderer::Present() {
    Flush();
    SDL_RenderPresent(renderer_);
    EndFrame();
}
