// Draws the scene with an SDL_Renderer. A frame's draw calls are recorded and issued by
// Present: opaque layers are copied rather than blended, what they hide is left out, and a
// layer on an opaque base that did not change since the last frame is copied from a cached
// texture. Pictures are rasterised at the size they are drawn while that size holds still
// (in half-octave steps while it animates); text is rendered once per text, pixel size and
// colour (white and tinted while its colour animates), and kept while memory allows.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Renderer.h"
#include "platform/sdl/Composite.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/RowBlit.h"

class Log;

class SdlRenderer : public Renderer {
  public:
    // What the renderer may do to draw faster; every switch off draws the way a plain
    // blended, scaled draw call per quad does (tests compare the two).
    struct Options {
        bool cullHidden = true;   // leave out what later opaque layers cover
        bool opaqueCopy = true;   // copy opaque pictures and fills instead of blending them
        bool plainFills = true;   // draw a picture of one plain colour as a fill
        bool exactSize = true;    // rasterise pictures at the size drawn once it holds still
        bool cacheLayers = true;  // copy unchanged layers on an opaque base from a texture
        // draw a scaled, tinted, flipped or turned picture or a translucent fill that held
        // still since the last frame as a one-to-one copy of its pixels, made once
        bool bakeParts = true;
        // with cached layers: draw a run of pictures that held still over what moves (a
        // button and its label over a scrolling pattern) from one picture composed of them
        bool composeStill = true;
        // write a one-to-one copy, opaque or blended by its picture's alpha, straight into the
        // target's pixels (given by SetTarget) with the same result as SDL's blit, instead of
        // through SDL's command queue and blitters
        bool straightCopies = true;
    };
    static Options Reference() { return {false, false, false, false, false, false, false, false}; }

    // format: the pixel format of the target (an offscreen surface, a software window), in
    // which pictures are kept so they copy without conversion; 0 lets SDL choose.
    SdlRenderer(SDL_Renderer* renderer, Log& log, Uint32 format = 0);
    SdlRenderer(SDL_Renderer* renderer, Log& log, Uint32 format, Options options);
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
    void PrepareQuad(const Picture* picture, const Vec2 corners[4], const Vec2 uvs[4],
                     Vec2 pixelSize, bool moving) override;
    void PrepareText(const Font* font, const std::string& line, int pxLow, int pxHigh,
                     Colour colour) override;

    void Clear(Colour colour);
    // Issues the frame's draw calls, presents, and drops cached textures not used for a while.
    void Present();
    // Issues the frame's draw calls without presenting (a capture reads the target after).
    void Flush();
    void SetDefaultFont(const Font* font) { defaultFont_ = font; }
    // Keeps rasterised pictures in directory between runs (see RasterCache); empty: none.
    void SetRasterCache(const std::string& directory) { rasterCache_ = RasterCache(directory); }
    int PicturesRasterised() const { return rasterCache_.Rasterised(); }
    // Every raster made (from its file or the disk cache) while noted: the picture's name
    // and size, and the frame it was made in (tests and traces tell which picture a frame
    // rasterised).
    struct RasterMade {
        std::string picture;
        int w = 0, h = 0;
        long frame = 0;
        bool prepared = false;  // made ahead by PrepareQuad, not by a draw
    };
    void SetNoteRasters(bool on) { noteRasters_ = on; }
    const std::vector<RasterMade>& RastersMade() const { return rastersMade_; }

    size_t CachedTextures() const { return pictureCache_.size() + textCache_.size(); }
    int TextRenders() const { return textRenders_; }
    int TextRendersAhead() const { return textRendersAhead_; }  // of those, by PrepareText
    size_t TextBytes() const { return textBytes_; }
    // Draw calls issued and layers copied from the cache in the last presented frame.
    int IssuedOps() const { return issued_; }
    int CachedLayersUsed() const { return layersUsed_; }
    // Ops of the last presented frame drawn from their baked pixels, and how many are kept.
    int BakedUsed() const { return bakedUsed_; }
    size_t BakedKept() const { return baked_.size(); }
    // The surface the renderer draws into (its offscreen surface, or its window's when that
    // is drawn by the software renderer): composed pictures and plain one-to-one copies
    // (straightCopies) are then drawn into its pixels, and pictures made from then on are
    // kept where those copies can read them. Without one, nothing is composed or copied
    // straight.
    void SetTarget(SDL_Surface* surface) {
        if (surface != target_) ownDrawing_ = -1;
        target_ = surface;
    }
    // Runs of pictures that held still over what moves, drawn in the last presented frame
    // from their composed picture (see Compose), and how many composed pictures are kept.
    int ComposedUsed() const { return composedUsed_; }
    size_t ComposedKept() const { return composed_.size(); }
    // The memory the kept composed pictures take (their pixels, runs and pictures), in bytes.
    size_t ComposedBytes() const;
    // Quads the last presented frame asked for, and how many screens their pixels add up to
    // (before anything hidden was left out or copied from a cache).
    int RequestedQuads() const { return requested_; }
    double RequestedScreens() const { return requestedScreens_; }
    // Counting what the frames blend costs a summed-area table (8 bytes a pixel) beside each
    // texture made after it is switched on; it changes nothing drawn.
    void SetCountBlended(bool on) { countBlended_ = on; }
    // The seen pixels the last presented frame blends once what later opaque quads hide is
    // left out, whether drawn directly or into a cached layer: solid ones (alpha 255 in a
    // blended picture) and translucent ones (a translucent fill counts whole). With one
    // opaque screen, the least a frame of the same look can cost.
    Coverage::Count BlendedPixels() const { return blended_; }
    // The part of those the frame blended itself, not copied from a layer kept from before.
    Coverage::Count BlendedDrawnPixels() const { return blendedDrawn_; }
    // The frame's draw calls as issued by the last Flush, hidden ones left out.
    const std::vector<DrawOp>& IssuedList() const { return issuing_; }
    // Draws one op at once (the benchmarks time a frame's ops one by one).
    void Issue(const DrawOp& op);
    // Ops of the last presented frame written straight into the target's pixels (a row of
    // tiles, one call, counts each tile).
    int StraightCopies() const { return straight_; }
    // A layer worth caching: its base and two more.
    static constexpr size_t kMinLayerOps = 3;
    // Text textures kept at most (bytes); the least recently drawn go first.
    static constexpr size_t kTextBudget = 8u << 20;

  private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t id = 0;
        int w = 0, h = 0;
        long lastUsed = 0;
        bool prepared = false;  // made ready ahead: kept kPreparedAge unused, drawn or not
        bool opaque = false;   // every pixel has alpha 255
        bool uniform = false;  // every pixel is `pixel`
        bool visible = false;  // some pixel is not wholly transparent (known when analysed)
        SDL_Color pixel{};
        std::shared_ptr<const Coverage> coverage;  // where its solid and seen pixels lie
        SDL_Rect seenBox{};                          // the box of its seen pixels, with one
    };
    // A text by font, pixel height, line and colour (0xTTRRGGBB, TT how far below opaque its
    // alpha is; white for a tinted one).
    using TextKey = std::tuple<const Font*, int, std::string, Uint32>;
    struct TextEntry {
        Cached cached;
        std::list<TextKey>::iterator lru;
    };
    // The pixel height a text was last measured at and the frame it last changed.
    struct TextSize {
        int px = 0;
        long changed = 0, seen = 0;
    };
    // The pixel height a line is rendered and measured at: its own once it held for a
    // frame; while it changes every frame (a call zooming in), the half-octave step above,
    // drawn scaled down. note: this is the frame's measuring of the line.
    int TextPixels(const Font* font, const std::string& line, int px, bool note);
    // The half-octave step at or above px that a size moving through px is rendered at.
    static int TextStep(int px);
    // The colour a text was last drawn in and the frame it last changed.
    struct TextTint {
        Uint32 rgb = 0;
        long changed = 0, seen = 0;
    };
    // A layer kept in a texture: the ops it was drawn from, so it is reused only when the
    // frame draws the same ones again.
    struct Layer {
        SDL_Texture* texture = nullptr;
        std::vector<DrawOp> cached;  // the ops the texture holds
        std::vector<DrawOp> last;    // the group's ops in the last frame
        long lastUsed = 0;
    };

    Cached* PictureTexture(const Picture* picture, Vec2 pixelSize, Vec2 drawnSize);
    Cached Rasterise(const Picture* picture, int w, int h);
    SDL_Texture* MakeTexture(SDL_Surface* surface, Cached& c, bool analyse);
    enum class Snap { None, Picture, Text };  // how a quad within a pixel of 1:1 is made 1:1
    void Record(const Cached* texture, const Vec2 corners[4], const Vec2 uvs[4], Colour colour,
                Snap snap);
    void Push(DrawOp op);
    // Whether a quad lies wholly off the target or outside the clip in force.
    bool Outside(const Vec2 corners[4]);
    TTF_Font* OpenFont(const Font* font, int pixelHeight);
    Cached* TextTexture(const Font* font, const std::string& line, int pixelHeight, Uint32 rgb);
    long TextUsedNow() const;  // the frame a text used now counts as last used in
    // Makes a text's texture from its raster (freed) and keeps it under key.
    Cached* AddText(const TextKey& key, SDL_Surface* raster);
    void DrawGroup(const std::vector<DrawOp>& ops, const draw_list::Group& group);
    // Issues op i of the frame's list, as the pieces around a card lying on it when it is an
    // opaque backdrop (left whole by culling while layers are cached).
    void IssueAround(const std::vector<DrawOp>& ops, size_t i);
    // Issues a blended one-to-one copy as a copy of its picture's solid core and blended
    // pieces around it, when that core is large; false when it is not (nothing issued).
    bool IssueAroundCore(const DrawOp& op);
    void EndFrame();
    // Writes op straight into the target surface when it is a one-to-one copy from a texture
    // whose pixels can be read, onto the screen, in a pairing of formats RowBlit does as SDL
    // does; false (nothing drawn) otherwise.
    // A row of a picture's tiles (n of them, as IssueRow finds them) goes in one pass.
    bool IssueStraight(const DrawOp* ops, size_t n);
    struct Piece {
        int x, y, w;  // where in the texture, how wide
    };
    std::vector<Piece> pieces_;
    std::vector<row_blit::Piece> rowPieces_;
    // Replaces an op that held still since the last frame, and costs SDL more than a plain
    // copy, by a one-to-one copy of its pixels baked into a texture the first time.
    void Bake(DrawOp& op);
    // Replaces a large translucent fill that was not baked (its colour changes: a fade) by a
    // blended copy of a texture filled with it in this frame, as a bake would make it.
    void FillThrough(DrawOp& op);
    // Draws key (at the origin) alone into the texture, replacing clear pixels; false when the
    // texture cannot be drawn into.
    bool DrawAlone(const DrawOp& key, SDL_Texture* into);
    // For the straight copies, the pixels of a texture SDL drew into, moved into one whose
    // pixels they can read (drawn is then gone); drawn itself without them or on failure.
    SDL_Texture* Readable(SDL_Texture* drawn);
    // A blended one-to-one copy of texture standing in for op.
    static DrawOp CopyOf(const DrawOp& op, SDL_Texture* texture, uint64_t id);
    // Pictures keep their alpha: the target's format when it has one, otherwise ARGB8888 (the
    // same layout as a window's XRGB8888, so it still blits fast). A cached layer is opaque
    // and takes the target's format as it is.
    Uint32 PictureFormat() const {
        return format_ && SDL_ISPIXELFORMAT_ALPHA(format_) ? format_
                                                           : Uint32{SDL_PIXELFORMAT_ARGB8888};
    }
    Uint32 LayerFormat() const { return format_ ? format_ : Uint32{SDL_PIXELFORMAT_ARGB8888}; }

    SDL_Renderer* renderer_;
    Log* log_;
    Uint32 format_;
    Options options_;
    const Font* defaultFont_ = nullptr;
    long frame_ = 0;
    uint64_t nextId_ = 1;
    int textRenders_ = 0, textRendersAhead_ = 0;
    size_t textBytes_ = 0;
    int issued_ = 0, layersUsed_ = 0, straight_ = 0;
    // Whether locking a streaming texture hands out its pixels as they are (-1: not yet
    // known), which the straight copies read them by.
    int locksRead_ = -1;
    // Whether the straight copies are on: a target is given and its textures can be read.
    bool Straight();
    int requested_ = 0, requestedNow_ = 0;
    double requestedScreens_ = 0, requestedPixelsNow_ = 0;
    bool countBlended_ = false;
    bool noteRasters_ = false, preparing_ = false;
    std::vector<RasterMade> rastersMade_;
    Coverage::Count blended_, blendedDrawn_;
    std::vector<Coverage::Count> blendedOf_;  // each op of the frame's list, when counted
    SDL_Rect output_{};
    std::vector<DrawOp> ops_;
    // The frame's ops as issued (culled) and the group each stands in; kept as members so
    // their storage serves every frame.
    std::vector<DrawOp> issuing_;
    std::vector<int> groupAt_;
    RasterCache rasterCache_;
    // Pictures by (picture, size): size < 0 is a half-octave bucket, otherwise w * 65536 + h.
    std::map<std::pair<const Picture*, long>, Cached> pictureCache_;
    // The sizes each picture was drawn at in the last frame and in this one: for each, how
    // many frames in a row it held, and the raster the frame's quads at it take.
    struct SizesSeen {
        long frame = -1;
        struct Size {
            long size = 0;
            int frames = 0;  // frames in a row it was drawn at, this one included
            long last = -1;  // the last frame it was drawn in
            long use = 0;    // the picture cache's key its quads take
        };
        std::vector<Size> sizes;
    };
    // The key of a raster of the picture already made that a quad of w x h can take instead
    // of a raster of its own: one within a pixel of that size (drawn one to one, the same
    // picture a pixel over), else, unless near, the step about it or one within half an
    // octave of it; 0 when there is none.
    long KeptRasterFor(const Picture* pic, Vec2 px, int w, int h, bool near) const;
    std::map<const Picture*, SizesSeen> sizesSeen_;
    std::map<std::pair<const Font*, int>, TTF_Font*> fonts_;
    std::map<TextKey, TextEntry> textCache_;
    std::list<TextKey> textLru_;  // most recent first
    std::map<std::tuple<const Font*, int, std::string>, TextTint> textTints_;
    std::map<std::pair<const Font*, std::string>, TextSize> textSizes_;
    struct Measured {
        Vec2 size;
        long seen = 0;  // the frame last asked for, plus one (0: not measured yet)
    };
    std::map<std::tuple<const Font*, int, std::string>, Measured> measured_;
    std::map<std::tuple<int, int, int, int>, Layer> layers_;
    // Baked ops by a hash of the op moved to the origin (collisions are told apart by the
    // op itself), and the hashes drawn in the last frame and in this one.
    struct Baked {
        DrawOp key;  // the op at the origin
        SDL_Texture* texture = nullptr;
        uint64_t id = 0;
        long lastUsed = 0;
    };
    std::multimap<uint64_t, Baked> baked_;
    // Pictures repeated across a row (a scrolling pattern's tiles), by the picture's texture:
    // the picture laid side by side in one wider texture, so a row of its tiles is one copy.
    struct Strip {
        SDL_Texture* texture = nullptr;
        int w = 0;
        long lastUsed = 0;
    };
    std::map<std::pair<SDL_Texture*, uint64_t>, Strip> strips_;
    // Issues ops[i] (as IssueAround does where `around`: ops is the frame's list), or the row
    // of a picture's tiles that starts there (within ops[i, end)) as one copy from the
    // picture's strip; how many ops it drew.
    size_t IssueRow(const std::vector<DrawOp>& ops, size_t i, size_t end, bool around);
    // A run of ops that held still since the last frame and touch one another, lying over
    // what moves (a button, its label and its shadow over a scrolling pattern), composed into
    // one picture in our own code (composite::Builder) and drawn by our own code into the
    // target's pixels: its solid runs copied, the rest blended as SDL blends. One call where
    // there were several, and no blending where a label lies on a solid button.
    struct Composed {
        std::vector<DrawOp> ops;  // the run's ops, to tell it is the same run
        // Its leading ops that compose exactly (up to one that blends a translucent pixel over
        // another), and their picture; null when there are none.
        size_t taken = 0;
        std::unique_ptr<composite::Run> run;
        uint64_t id = 0;
        long lastUsed = 0;
    };
    std::multimap<uint64_t, Composed> composed_;
    // The hashes of the ops that may join a run, drawn in the last frame and in this one.
    std::vector<uint64_t> stillSeen_, stillSeenNow_;
    int composedUsed_ = 0, composedNow_ = 0;
    long composedPixelsNow_ = 0;
    SDL_Surface* target_ = nullptr;
    // Whether composite::Draw blends as SDL does here (-1: not yet known).
    int ownDrawing_ = -1;
    bool OwnDrawing();
    // Replaces each run of the frame's ops that held still by one op drawing its composed
    // picture (keeping the counts of what each op blends in step).
    void Compose(std::vector<DrawOp>& ops);
    // Composes ops[from, to), which lie within box; null when it cannot be done exactly, and
    // then upTo is the first op that could not be taken in (to when drawing failed).
    std::unique_ptr<composite::Run> BuildComposed(const std::vector<DrawOp>& ops, size_t from,
                                                  size_t to, SDL_Rect box, size_t& upTo);
    std::vector<DrawOp> composing_;
    std::vector<Coverage::Count> composingBlended_;
    // Each op of the frame's list: its hash, and whether it held still (members, so their
    // storage serves every frame).
    std::vector<uint64_t> opHash_;
    std::vector<char> opStill_;
    // Textures fades are filled into, by size (w * 65536 + h), each used once a frame.
    struct Fade {
        SDL_Texture* texture = nullptr;
        long lastUsed = -1;
    };
    std::multimap<long, Fade> fades_;
    std::vector<uint64_t> bakeSeen_, bakeSeenNow_;
    int bakedUsed_ = 0, bakedNow_ = 0;
    long bakedPixelsNow_ = 0;
    std::map<std::string, bool> reported_;
    std::vector<SDL_Rect> clips_;  // enclosing clip rectangles, innermost last
};
