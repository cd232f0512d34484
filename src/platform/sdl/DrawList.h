// One frame's drawing as a list of SDL draw calls, recorded first and issued at the end of
// the frame, so that what later opaque layers cover can be left out and layers that did not
// change since the last frame can be copied from a cache instead of drawn again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// Where a texture's solid pixels (alpha 255) lie, so that a part of it that is wholly solid
// (a nine-slice's middle) can be copied rather than blended: each row's solid runs, kept
// once for a band of rows that have the same ones (a few bytes a band). With counts, also
// how many pixels are seen at all (alpha above 0) and how many of those are translucent,
// countable over any rectangle (summed-area tables, 8 bytes a pixel, which only counting
// what the frames blend needs).
class Coverage {
  public:
    Coverage() = default;
    explicit Coverage(const SDL_Surface* surface, bool counts = true);  // 32 bits with alpha
    struct Count {
        long solid = 0, translucent = 0;
    };
    // Nothing without counts.
    Count In(const SDL_Rect& r) const;
    // Whether every pixel of r (within the texture, not empty) is solid.
    bool Solid(const SDL_Rect& r) const;
    // Whether every pixel of r is solid and of one colour (a nine-slice's plain middle), and
    // which: such a part stretched, flipped or tinted is drawn as a fill of its colour. Only
    // stretches of at least kMinFlat equal pixels along a row are told apart.
    bool Flat(const SDL_Rect& r, SDL_Color& colour) const;
    static constexpr int kMinFlat = 16;
    // A large rectangle of solid pixels inside it (a title's banner), found once when first
    // asked: a one-to-one blended copy of the picture copies it and blends only around it.
    // Empty when none.
    SDL_Rect SolidCore() const;
    bool Empty() const { return w_ == 0; }
    bool Counts() const { return !seen_.empty(); }
    // The smallest rectangle holding every seen pixel (empty when none is).
    SDL_Rect SeenBox() const { return seenBox_; }
    int W() const { return w_; }
    int H() const { return h_; }
    // The memory it keeps, in bytes.
    size_t Bytes() const {
        return sizeof *this + bands_.capacity() * sizeof(Band) +
               runs_.capacity() * sizeof(Run) + (seen_.capacity() + translucent_.capacity()) * 4;
    }

  private:
    int w_ = 0, h_ = 0;
    // Solid pixels x0 .. x1 - 1; a row's solid stretch is cut into flat runs (at least
    // kMinFlat pixels of one colour) and the runs between them, which touch.
    struct Run {
        int x0, x1;
        bool flat;
        SDL_Color colour;  // a flat run's
        bool operator==(const Run& o) const {
            return x0 == o.x0 && x1 == o.x1 && flat == o.flat &&
                   (!flat || (colour.r == o.colour.r && colour.g == o.colour.g &&
                              colour.b == o.colour.b && colour.a == o.colour.a));
        }
    };
    size_t BandAt(int y) const;  // the band holding row y
    // The run holding pixel x of the band starting at runs_[first] (to runs_[end]), or end.
    std::vector<Run>::const_iterator RunAt(uint32_t first, uint32_t end, int x) const;
    uint32_t BandEnd(size_t band) const {
        return band + 1 < bands_.size() ? bands_[band + 1].first
                                        : static_cast<uint32_t>(runs_.size());
    }
    struct Band {
        int y0;          // its first row; it ends where the next band starts
        uint32_t first;  // its rows' runs are runs_[first] up to the next band's first
    };
    std::vector<Band> bands_;
    std::vector<Run> runs_;
    SDL_Rect seenBox_{};
    mutable bool coreFound_ = false;
    mutable SDL_Rect core_{};
    std::vector<uint32_t> seen_, translucent_;  // (w + 1) x (h + 1), row-major
};

namespace composite {
struct Run;
}

struct DrawOp {
    enum class Kind : uint8_t { Fill, Copy, Geometry };
    Kind kind = Kind::Fill;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool opaque = false;   // every pixel of dst ends up with alpha 255, whatever lies beneath
    bool clipped = false;  // clip holds
    int flip = 0;          // SDL_RendererFlip of a copy
    int angle = 0;         // a copy turned a quarter (90) or three quarters (270) clockwise
    uint64_t source = 0;   // which texture (a serial number, never reused); 0 for a fill
    SDL_Texture* texture = nullptr;
    SDL_Color colour{255, 255, 255, 255};
    SDL_Rect src{};   // copy: texture pixels
    SDL_Rect dst{};   // fill and copy: screen pixels
    SDL_Rect clip{};  // the clip rectangle in force
    SDL_Vertex v[4]{};
    // A geometry quad that is a whole picture turned by any angle is drawn as a turned copy
    // (SDL's turned copy costs it less than half its triangles): the upright rectangle about
    // the quad's centre, the turn in degrees clockwise, and the flip (src is the picture's).
    bool turnedCopy = false;
    SDL_FRect turnedDst{};
    double turn = 0;
    // A fill standing in for a picture's part of one plain colour: blended by SDL as a fill,
    // which gives the copy's very pixels (a fill blended from a texture is up to 3 levels off).
    bool flatPart = false;
    SDL_Rect bounds{};  // every pixel the op can touch (clip applied)
    const Coverage* coverage = nullptr;  // the texture's, when counted
    // A run of ops composed into one picture that this op draws at dst (no texture then).
    const composite::Run* composed = nullptr;

    // Pixels it blends that are seen: none when it replaces what lies beneath; a scaled or
    // clipped copy counts its texture's pixels in proportion, a turned quad its own area.
    // Without a coverage that counts, every pixel counts as translucent.
    Coverage::Count Blended() const;

    bool SameAs(const DrawOp& o) const;
    // Moved by whole pixels (drawing into a texture whose top-left is at offset).
    DrawOp Shifted(int dx, int dy) const;
};

// Pure bookkeeping on rectangles, kept apart from SDL's drawing so it can be tested alone.
namespace draw_list {
bool Inside(const SDL_Rect& inner, const SDL_Rect& outer);
bool Overlaps(const SDL_Rect& a, const SDL_Rect& b);
// What of r lies outside c (which overlaps it), as up to four rectangles: the full-width
// rows above and below c, then the parts of c's rows left and right of it; returns how many.
int Subtract(const SDL_Rect& r, const SDL_Rect& c, SDL_Rect out[4]);
// Whether the union of the opaque ops' rectangles at or after index from covers r.
bool Covered(const SDL_Rect& r, const std::vector<DrawOp>& ops, size_t from);
// Drops ops that later opaque ops hide completely, trims a fill or unscaled copy to the
// strip a later opaque op leaves of it when that op spans it from edge to edge, and (with
// aroundHoles) draws an opaque fill or unscaled copy as the pieces around a large later
// opaque op lying inside it. The result goes to out, cleared first, so one list's storage
// serves every frame.
void Cull(const std::vector<DrawOp>& ops, std::vector<DrawOp>& out, bool aroundHoles = true);
// The hole op i of a culled list can be drawn around: a later opaque op lying wholly inside
// it and covering at least a sixteenth of it (a panel's card on its backdrop), when op i is
// an opaque, unclipped fill or unscaled copy; null when there is none.
const SDL_Rect* HoleIn(const std::vector<DrawOp>& ops, size_t i);
// op as the up to four pieces of it around hole (a copy takes the matching part of its
// texture); returns how many.
int Around(const DrawOp& op, const SDL_Rect& hole, DrawOp pieces[4]);

// A run of ops on an opaque base: the base first, then every later op lying wholly inside
// it, up to the first op that reaches over its edge. Ops in between that lie wholly outside
// are not members; they commute with the members, so the group can be drawn in one go at
// the base's place.
struct Group {
    size_t base = 0;
    std::vector<size_t> members;  // indices into the list, base first
};
// Groups of at least minMembers ops, in the order of their bases; an op is in one at most.
std::vector<Group> FindGroups(const std::vector<DrawOp>& ops, size_t minMembers);
}  // namespace draw_list
