// One-to-one copies between 32-bit pixel buffers, the two SDL's software renderer spends
// most of a frame on: an opaque copy and a blend by each source pixel's alpha. They write
// exactly the pixels SDL's own blits write (each pairing of formats is checked against SDL
// once, and refused where this SDL differs), in fewer instructions: an opaque row is one
// memcpy (SDL copies rows that do not start on 16 bytes eight bytes at a time, and rows that
// do past the cache, so the blends over them read them back from memory), and a blend takes
// four or eight pixels at once without a branch per pixel (SDL's blend branches on every
// pixel's alpha, which a picture's edges and a text's glyphs make unpredictable).
#pragma once

#include <SDL.h>

namespace row_blit {

// Whether a copy (blend: blended by the source's alpha; otherwise replacing) from srcFormat
// onto dstFormat can be done here with SDL's pixels: 32-bit formats with the same colour
// channels, the source's alpha (when blended) in its top byte. Checked against SDL_BlitSurface
// on a pattern of every alpha over varied colours the first time a pairing is asked for.
bool Matches(Uint32 srcFormat, Uint32 dstFormat, bool blend);

// w x h pixels from src to dst (pitches in bytes). Copy keeps the bits of keep of each
// source pixel and clears the rest (a copy onto a format without alpha clears its top byte,
// as SDL does). Blend: alpha 0 leaves the destination, 255 copies the source, and between
// each byte becomes (s * a >> 8) + (d * (255 - a) >> 8), with 255 for a in the alpha byte.
// The bits of each source pixel a replacing copy from srcFormat onto dstFormat keeps.
Uint32 Keep(Uint32 srcFormat, Uint32 dstFormat);
void Copy(const void* src, int srcPitch, void* dst, int dstPitch, int w, int h, Uint32 keep);
// One band of h rows made of pieces laid side by side from dst: piece k's w pixels of each
// row from src (its first row's first pixel; every piece's rows are srcPitch apart), kept
// as Copy keeps them, line by line.
struct Piece {
    const void* src;
    int w;
};
void CopyPieces(const Piece* pieces, int n, int srcPitch, void* dst, int dstPitch, int h,
                Uint32 keep);
void Blend(const void* src, int srcPitch, void* dst, int dstPitch, int w, int h);

}  // namespace row_blit
