// Pictures that hold still over a moving background (a menu's buttons and their labels over
// the scrolling pattern) composed into one picture in our own code, and drawn by our own
// code straight into the target's pixels: its solid runs copied row by row, its translucent
// pixels blended as SDL's blitter blends them (row_blit), so the screen gets the pixels
// drawing each picture in turn gives. Pure pixel work, kept apart from the renderer so it
// can be tested alone.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/DrawList.h"

namespace composite {

// A composed picture: per row, runs of pixels that replace what lies beneath and runs that
// are blended over it (straight alpha in the top byte, 1 to 254); what lies in no run is
// left as it is.
struct Picture {
    int w = 0, h = 0;
    std::vector<Uint32> pixels;  // w x h, row-major
    struct Run {
        uint16_t x, n;
        bool blend;
    };
    std::vector<Run> runs;
    std::vector<uint32_t> rowStart;  // row y's runs are runs[rowStart[y]] up to rowStart[y + 1]
};

// A run of the frame's ops composed into one picture: drawn at box by our own code on the
// target, or as its members where it is drawn into a texture (a cached layer).
struct Run {
    std::vector<DrawOp> members;
    SDL_Rect box{};
    Picture picture;
};

// Builds the composed pixels of a run of pictures, member by member, in drawing order. At
// each pixel it follows what the members drawn so far leave there: nothing; one member's
// translucent pixel (blending it then is the very blend drawing the member made); or a
// solid pixel with perhaps more blended over it, which no longer depends on what lies beneath,
// so it is read from the members drawn in turn on any opaque ground. Two translucent pixels
// with nothing solid beneath are not one blend of any pixel: such a run is not composed.
class Builder {
  public:
    Builder(int w, int h);
    // A member whose every pixel in r is solid (an opaque picture or fill).
    void AddSolid(const SDL_Rect& r);
    // A blended member's pixels over r as it draws them alone (straight alpha in the top
    // byte; row-major, pitch in pixels). lone: whether one of its pixels left alone may stand
    // for it (its picture has the composed picture's format). False when the run cannot be
    // composed exactly.
    bool AddBlended(const SDL_Rect& r, const Uint32* pixels, int pitch, bool lone);
    // Whether any pixel is solid (the members drawn in turn are then needed).
    bool AnySolid() const { return anySolid_; }
    // The composed picture; drawnInTurn: the members drawn in order on an opaque ground, in
    // the target's format (may be null when no pixel is solid).
    Picture Finish(const Uint32* drawnInTurn) const;

  private:
    enum : uint8_t { kClear, kLone, kSolid };
    int w_, h_;
    bool anySolid_ = false;
    std::vector<uint8_t> state_;
    std::vector<Uint32> lone_;
};

// Draws the picture into the target's pixels with its top-left at (x, y): its replacing runs
// copied as they are, its blended runs by row_blit::Blend (SDL's blend, where
// row_blit::Matches says so for the picture's and the target's formats); false (nothing
// drawn) when it does not lie within the target or the target cannot be locked.
bool Draw(const Picture& picture, SDL_Surface* target, int x, int y);

}  // namespace composite
