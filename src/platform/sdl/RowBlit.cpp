/*
 * Copies and blends rectangles of 32-bit pixels row by row, giving the same pixels as SDL's own
 * blit. Matches tells whether that holds for a pair of formats: it compares the channel masks,
 * then draws a test pattern both ways and remembers the verdict. Copy, CopyPieces and Blend check
 * no formats themselves, so their result equals SDL's only for pairs Matches accepts. A blend row
 * goes through the widest vector loop the processor has, and each loop hands its leftover pixels
 * to the next narrower one. A replacing copy ANDs the pixels with the mask from Keep.
 */
#include "platform/sdl/RowBlit.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#if (defined(__x86_64__) || defined(_M_X64)) && !defined(__EMSCRIPTEN__)
// Switches on the AVX2 loop as well as the SSE2 ones; without it the plain loops do all the work.
#define JKB_ROW_BLIT_SSE2 1
#include <immintrin.h>
#endif

namespace row_blit {
namespace {

// The reference for the vector loops, which must give these very values. Both products are shifted
// down before they are added, so each loses its fraction: 255 over 255 at alpha 128 gives 127 +
// 126 = 253. The sum is at most 254, so no channel carries into the next.
inline Uint32 BlendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    // The formula would not leave the destination as it is: at alpha 0 a channel of 200 becomes
    // 200 * 255 >> 8 = 199. Full alpha would darken the source in the same way, so both ends are
    // taken out first.
    if (a == 0) return d;
    if (a == 255) return s;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        // The source's alpha is weighted by 255 rather than by itself, so the result's alpha is
        // about a + da * (255 - a) / 256.
        const Uint32 m = shift == 24 ? 255 : a;
        out |= (((sc * m) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

void BlendRowPlain(const Uint32* s, Uint32* d, int w) {
    for (int x = 0; x < w; ++x) d[x] = BlendPixel(s[x], d[x]);
}

// Starts at from, so that a vector loop can pass its own pointers and the index where it stopped.
void CopyRowMasked(const Uint32* s, Uint32* d, int w, Uint32 keep, int from) {
    for (int x = from; x < w; ++x) d[x] = s[x] & keep;
}

#ifdef JKB_ROW_BLIT_SSE2
// Four pixels at once, the way SDL's blend computes each (its 16-bit lanes, two pixels in a
// half), then the pixels with alpha 0 or 255 taken from the destination or the source.
void BlendRowSse2(const Uint32* s, Uint32* d, int w) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // 255 in lanes 3 and 7, the alpha lanes of the two pixels in a half.
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i ff = _mm_set1_epi16(0x00FF);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i a = _mm_and_si128(sp, amask);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        const __m128i solid = _mm_cmpeq_epi32(a, amask);
        const int clearBits = _mm_movemask_epi8(clear), solidBits = _mm_movemask_epi8(solid);
        // Four clear pixels leave the destination alone, which is neither read nor written; four
        // solid ones below are stored without reading it.
        if (clearBits == 0xFFFF) continue;
        if (solidBits == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sp);
            continue;
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        auto half = [&](__m128i s16, __m128i d16) {
            // 0xFF picks lane 3 four times, spreading each pixel's alpha over its four lanes.
            const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
            // ORing gives 255 in the alpha lane and leaves a in the colour lanes, as m does in
            // BlendPixel.
            const __m128i ms = _mm_or_si128(a16, alphaLane);
            // For a value of 0 to 255, XOR with 255 is 255 - a.
            const __m128i md = _mm_xor_si128(a16, ff);
            // The largest product, 255 * 255 = 65025, fits a lane only as an unsigned number,
            // hence the logical shift.
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, ms), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(d16, md), 8));
        };
        const __m128i lo = half(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        __m128i out = _mm_packus_epi16(lo, hi);
        // Mixed groups compute all four pixels, then put back the exact destination or source
        // where alpha is 0 or 255, as the formula would be off by one there.
        out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, solid), out),
                           _mm_or_si128(_mm_and_si128(clear, dp), _mm_and_si128(solid, sp)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
    }
    // At most three pixels are left.
    BlendRowPlain(s + x, d + x, w - x);
}

// Two pixels' blended bytes in 16-bit lanes (within each 128-bit half).
__attribute__((target("avx2"))) inline __m256i Half256(__m256i s16, __m256i d16) {
    const __m256i alphaLane =
        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i a16 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
    const __m256i ms = _mm256_or_si256(a16, alphaLane);
    const __m256i md = _mm256_xor_si256(a16, _mm256_set1_epi16(0x00FF));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, ms), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d16, md), 8));
}

// The same eight pixels at once.
__attribute__((target("avx2"))) void BlendRowAvx2(const Uint32* s, Uint32* d, int w) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i amask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        const __m256i a = _mm256_and_si256(sp, amask);
        const __m256i clear = _mm256_cmpeq_epi32(a, zero);
        const __m256i solid = _mm256_cmpeq_epi32(a, amask);
        const unsigned clearBits = static_cast<unsigned>(_mm256_movemask_epi8(clear));
        const unsigned solidBits = static_cast<unsigned>(_mm256_movemask_epi8(solid));
        if (clearBits == 0xFFFFFFFFu) continue;
        if (solidBits == 0xFFFFFFFFu) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sp);
            continue;
        }
        const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        // Unpacking works within each 128-bit half, so lo holds pixels 0, 1, 4, 5 and hi holds 2,
        // 3, 6, 7. The pack below also works by halves and so restores the order 0 to 7.
        const __m256i lo = Half256(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero));
        const __m256i hi = Half256(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero));
        __m256i out = _mm256_packus_epi16(lo, hi);
        out = _mm256_or_si256(
            _mm256_andnot_si256(_mm256_or_si256(clear, solid), out),
            _mm256_or_si256(_mm256_and_si256(clear, dp), _mm256_and_si256(solid, sp)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), out);
    }
    // Up to seven pixels are left: a row of 15 is drawn as 8 here, 4 with SSE2 and 3 one by one.
    BlendRowSse2(s + x, d + x, w - x);
}

void CopyRowMaskedSse2(const Uint32* s, Uint32* d, int w, Uint32 keep) {
    const __m128i k = _mm_set1_epi32(static_cast<int>(keep));
    int x = 0;
    for (; x + 4 <= w; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x)), k));
    CopyRowMasked(s, d, w, keep, x);
}

using BlendRow = void (*)(const Uint32*, Uint32*, int);
// BlendRowAvx2 may run only after this test, since its instructions fault on a processor without
// them. SSE2 needs no test, as every x86-64 processor has it.
BlendRow ChooseBlendRow() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? BlendRowAvx2 : BlendRowSse2;
}
#endif

// The pitch is in bytes, so the step is taken on a byte pointer, and in ptrdiff_t so that a large
// offset does not overflow an int.
inline const Uint32* Row(const void* p, int pitch, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p) +
                                           static_cast<ptrdiff_t>(pitch) * y);
}
inline Uint32* Row(void* p, int pitch, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(p) + static_cast<ptrdiff_t>(pitch) * y);
}

struct Masks {
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
};
// A format SDL has no masks for gets bits 0, which Supported turns down.
Masks MasksOf(Uint32 format) {
    Masks m;
    if (!SDL_PixelFormatEnumToMasks(format, &m.bits, &m.r, &m.g, &m.b, &m.a)) m.bits = 0;
    return m;
}

// Whether the two formats are 32-bit ones this file can copy between: the same colour
// channels, and for a blend the source's alpha in its top byte; a replacing copy keeps the
// source's bits where the destination has channels for them.
bool Supported(Uint32 srcFormat, Uint32 dstFormat, bool blend) {
    const Masks s = MasksOf(srcFormat), d = MasksOf(dstFormat);
    if (s.bits != 32 || d.bits != 32 || s.r != d.r || s.g != d.g || s.b != d.b) return false;
    // The destination's alpha mask is not looked at here; AgreesWithSdl settles whether the result
    // fits.
    if (blend) return s.a == 0xFF000000u;
    // A source without alpha is refused for a destination that has it, as its bits hold no alpha
    // to copy.
    return s.a == d.a || d.a == 0;
}

// Draws the check's pattern with SDL and with this file, and says whether every pixel agrees.
bool AgreesWithSdl(Uint32 srcFormat, Uint32 dstFormat, bool blend) {
    constexpr int kW = 256, kH = 24;  // every alpha along a row, varied colours down the rows
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, srcFormat);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, dstFormat);
    SDL_Surface* byUs = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, dstFormat);
    bool same = false;
    if (src && bySdl && byUs) {
        // A xorshift generator with a fixed seed, which must not be 0 or it would yield only
        // zeros; the pattern is the same in every run.
        Uint32 seed = 0x9E3779B9u;
        auto next = [&seed] {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            return seed;
        };
        for (int y = 0; y < kH; ++y) {
            Uint32* s = Row(src->pixels, src->pitch, y);
            Uint32* a = Row(bySdl->pixels, bySdl->pitch, y);
            Uint32* b = Row(byUs->pixels, byUs->pitch, y);
            for (int x = 0; x < kW; ++x) {
                // Row 0 draws black over random pixels and row 1 white over zeros, the extremes
                // random colours could miss.
                const Uint32 extremes = y < 2 ? (y == 0 ? 0u : 0x00FFFFFFu) : next() & 0x00FFFFFFu;
                s[x] = (static_cast<Uint32>(x) << 24) | extremes;
                a[x] = b[x] = y == 1 ? 0u : next();
            }
        }
        // Set in both cases, because SDL gives a new surface with alpha the blend mode, and a
        // replacing copy would otherwise blend.
        SDL_SetSurfaceBlendMode(src, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        same = SDL_BlitSurface(src, nullptr, bySdl, nullptr) == 0;
        // Odd widths and offsets too: the wide paths and the pixel-by-pixel rest must agree.
        if (blend) {
            Blend(src->pixels, src->pitch, byUs->pixels, byUs->pitch, kW, kH);
        } else {
            Copy(src->pixels, src->pitch, byUs->pixels, byUs->pitch, kW, kH,
                 Keep(srcFormat, dstFormat));
        }
        // Row by row, so that padding at a row's end is not compared; all four bytes of a pixel
        // are, even those a format leaves unused.
        for (int y = 0; same && y < kH; ++y)
            same = std::memcmp(Row(bySdl->pixels, bySdl->pitch, y),
                               Row(byUs->pixels, byUs->pitch, y), kW * 4) == 0;
    }
    if (src) SDL_FreeSurface(src);
    if (bySdl) SDL_FreeSurface(bySdl);
    if (byUs) SDL_FreeSurface(byUs);
    return same;
}
}  // namespace

// The lock is held during the check, so a pair is tried once even when threads ask together.
// AgreesWithSdl must therefore not call back into this function, as the mutex is not recursive.
bool Matches(Uint32 srcFormat, Uint32 dstFormat, bool blend) {
    struct Verdict {
        Uint32 src, dst;
        bool blend, same;
    };
    static std::mutex mutex;
    static std::vector<Verdict> verdicts;
    std::lock_guard<std::mutex> lock(mutex);
    for (const Verdict& v : verdicts)
        if (v.src == srcFormat && v.dst == dstFormat && v.blend == blend) return v.same;
    const bool same =
        Supported(srcFormat, dstFormat, blend) && AgreesWithSdl(srcFormat, dstFormat, blend);
    verdicts.push_back({srcFormat, dstFormat, blend, same});
    return same;
}

// The bits a replacing copy keeps. From ARGB8888 to a format with the same colours and no alpha it
// is 0x00FFFFFF, so 0x80112233 is stored as 0x00112233.
Uint32 Keep(Uint32 srcFormat, Uint32 dstFormat) {
    const Masks s = MasksOf(srcFormat), d = MasksOf(dstFormat);
    return s.a == d.a ? 0xFFFFFFFFu : (d.r | d.g | d.b);
}

void Copy(const void* src, int srcPitch, void* dst, int dstPitch, int w, int h, Uint32 keep) {
    const Piece piece{src, w};
    CopyPieces(&piece, 1, srcPitch, dst, dstPitch, h, keep);
}

// The pieces land side by side in the destination and share one source pitch and height. Widths of
// 10, 0 and 5 fill pixels 0 to 9 and 10 to 14; an empty piece takes no room.
void CopyPieces(const Piece* pieces, int n, int srcPitch, void* dst, int dstPitch, int h,
                Uint32 keep) {
    // Line by line, each line from its pieces in turn. Plain stores: what is drawn over the
    // copy, and the window's present, read it from the cache soon after.
    for (int y = 0; y < h; ++y) {
        Uint32* to = Row(dst, dstPitch, y);
        for (int k = 0; k < n; ++k) {
            const int w = pieces[k].w;
            if (w <= 0) continue;
            const Uint32* from = Row(pieces[k].src, srcPitch, y);
            // With every bit kept the row is a plain memcpy, so source and destination must not
            // overlap.
            if (keep == 0xFFFFFFFFu) {
                std::memcpy(to, from, static_cast<size_t>(w) * 4);
            } else {
#ifdef JKB_ROW_BLIT_SSE2
                CopyRowMaskedSse2(from, to, w, keep);
#else
                CopyRowMasked(from, to, w, keep, 0);
#endif
            }
            to += w;
        }
    }
}

void Blend(const void* src, int srcPitch, void* dst, int dstPitch, int w, int h) {
    if (w <= 0 || h <= 0) return;
#ifdef JKB_ROW_BLIT_SSE2
    // Chosen once, at the first blend; C++ makes this initialisation safe when threads arrive
    // together.
    static const BlendRow row = ChooseBlendRow();
#else
    const auto row = BlendRowPlain;
#endif
    for (int y = 0; y < h; ++y) row(Row(src, srcPitch, y), Row(dst, dstPitch, y), w);
}

}  // namespace row_blit
