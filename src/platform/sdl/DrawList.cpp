/*
 * Compares, measures and thins out a list of draw operations. Coverage scans a surface once into
 * bands of rows that share the same solid runs, and answers from them whether a rectangle is solid
 * or of one colour; optional summed tables give pixel counts, which DrawOp::Blended turns into an
 * estimate of blending work. The draw_list functions read the list from back to front: an opaque
 * op hides what comes before it, so Cull drops, trims or splits earlier ops, and FindGroups
 * gathers ops lying on an opaque base.
 */
#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
}  // namespace

// Fields that do not matter to the op are left out, so stale values cannot make equal ops differ:
// clip counts only when clipped, src only for copies.
bool DrawOp::SameAs(const DrawOp& o) const {
    if (kind != o.kind || blend != o.blend || clipped != o.clipped || source != o.source ||
        !SameColour(colour, o.colour) || !SameRect(bounds, o.bounds))
        return false;
    if (clipped && !SameRect(clip, o.clip)) return false;
    switch (kind) {
        case Kind::Fill:
            return SameRect(dst, o.dst);
        case Kind::Copy:
            return flip == o.flip && angle == o.angle && SameRect(src, o.src) &&
                   SameRect(dst, o.dst);
        case Kind::Geometry:
            return std::memcmp(v, o.v, sizeof v) == 0;
    }
    return false;
}

// Builds the bands in one pass from top to bottom. Only fully opaque pixels enter runs;
// translucent ones count just for the seen box and, with counts, the tables.
Coverage::Coverage(const SDL_Surface* surface, bool counts) {
    if (!surface || surface->format->BytesPerPixel != 4 || !surface->format->Amask) return;
    w_ = surface->w;
    h_ = surface->h;
    const size_t stride = static_cast<size_t>(w_) + 1;
    if (counts) {
        // An extra row and column of zeros at the top and left let In subtract neighbours without
        // testing for the edge: a 3 x 2 surface takes 4 x 3 entries.
        seen_.assign(stride * (static_cast<size_t>(h_) + 1), 0);
        translucent_.assign(seen_.size(), 0);
    }
    const Uint32 amask = surface->format->Amask;
    int x0 = w_, x1 = 0, y0 = h_, y1 = 0;  // the seen box
    std::vector<Run> row;
    for (int y = 0; y < h_; ++y) {
        const auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                         static_cast<ptrdiff_t>(y) * surface->pitch);
        uint32_t seenRow = 0, translucentRow = 0;
        row.clear();
        for (int x = 0; x < w_; ++x) {
            const Uint32 a = px[x] & amask;
            if (a == amask) {
                // A stretch of one colour long enough is a flat run of its own; the solid
                // pixels around it make runs that touch it.
                int end = x + 1;
                while (end < w_ && px[end] == px[x]) ++end;
                // A one-colour stretch of at least kMinFlat pixels stands alone so that Flat can
                // find it. Noise, a long stretch and noise again make three runs, each starting
                // where the last ends.
                if (end - x >= kMinFlat) {
                    Run flat{x, end, true, {}};
                    SDL_GetRGBA(px[x], surface->format, &flat.colour.r, &flat.colour.g,
                                &flat.colour.b, &flat.colour.a);
                    row.push_back(flat);
                } else if (!row.empty() && row.back().x1 == x && !row.back().flat) {
                    row.back().x1 = end;
                } else {
                    row.push_back({x, end, false, {}});
                }
                x0 = std::min(x0, x), x1 = std::max(x1, end);
                y0 = std::min(y0, y), y1 = y + 1;
                if (counts) {
                    for (int k = x; k < end; ++k) {
                        ++seenRow;
                        size_t at =
                            (static_cast<size_t>(y) + 1) * stride + static_cast<size_t>(k) + 1;
                        seen_[at] = seen_[at - stride] + seenRow;
                        translucent_[at] = translucent_[at - stride] + translucentRow;
                    }
                }
                x = end - 1;
                continue;
            }
            if (a != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = y + 1;
            }
            if (!counts) continue;
            seenRow += a != 0;
            translucentRow += a != 0 && a != amask;
            size_t at = (static_cast<size_t>(y) + 1) * stride + static_cast<size_t>(x) + 1;
            seen_[at] = seen_[at - stride] + seenRow;
            translucent_[at] = translucent_[at - stride] + translucentRow;
        }
        // A row with the runs of the row above stays in its band.
        const size_t held = bands_.empty() ? 0 : runs_.size() - bands_.back().first;
        const bool same = !bands_.empty() && held == row.size() &&
                          std::equal(row.begin(), row.end(), runs_.end() - static_cast<long>(held));
        if (same) continue;
        // The first row always opens a band at y 0, so BandAt finds one for every row. Rows
        // without a solid pixel share a band with no runs.
        bands_.push_back({y, static_cast<uint32_t>(runs_.size())});
        runs_.insert(runs_.end(), row.begin(), row.end());
    }
    bands_.shrink_to_fit();
    runs_.shrink_to_fit();
    if (x1 > x0) seenBox_ = {x0, y0, x1 - x0, y1 - y0};
}

// Each band the rectangle crosses must hold an unbroken chain of touching runs over its width:
// with runs [0, 4) and [4, 10), the span [2, 8) starts in the first and is finished by the second.
bool Coverage::Solid(const SDL_Rect& r) const {
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > w_ || r.y + r.h > h_)
        return false;
    // The band holding the first row, then each band up to the last row.
    size_t band = BandAt(r.y);
    for (; band < bands_.size() && bands_[band].y0 < r.y + r.h; ++band) {
        const uint32_t end = BandEnd(band);
        auto run = RunAt(bands_[band].first, end, r.x);
        // The run holding r.x and the runs touching it must reach past r's right edge.
        while (run != runs_.begin() + end && run->x1 < r.x + r.w &&
               run + 1 != runs_.begin() + end && (run + 1)->x0 == run->x1)
            ++run;
        if (run == runs_.begin() + end || run->x1 < r.x + r.w) return false;
    }
    return true;
}

size_t Coverage::BandAt(int y) const {
    // The last band starting at or above y, which must not be negative: with bands at 0, 5 and 9,
    // row 6 gives index 1.
    return static_cast<size_t>(std::upper_bound(bands_.begin(), bands_.end(), y,
                                                [](int v, const Band& b) { return v < b.y0; }) -
                               bands_.begin() - 1);
}

std::vector<Coverage::Run>::const_iterator Coverage::RunAt(uint32_t first, uint32_t end,
                                                           int x) const {
    // Gives the end of the range when x falls in a gap, as x = 6 does between runs [2, 5) and [8,
    // 10).
    const auto from = runs_.begin() + first, to = runs_.begin() + end;
    auto run = std::upper_bound(from, to, x, [](int v, const Run& k) { return v < k.x0; });
    if (run == from || (run - 1)->x1 <= x) return to;
    return run - 1;
}

// One run must span the width in each band: a flat run already takes in its whole stretch, so a
// touching run cannot continue its colour. colour is written along the way and counts only when
// the result is true.
bool Coverage::Flat(const SDL_Rect& r, SDL_Color& colour) const {
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > w_ || r.y + r.h > h_)
        return false;
    size_t band = BandAt(r.y);
    bool first = true;
    for (; band < bands_.size() && bands_[band].y0 < r.y + r.h; ++band) {
        const uint32_t end = BandEnd(band);
        auto run = RunAt(bands_[band].first, end, r.x);
        if (run == runs_.begin() + end || !run->flat || run->x1 < r.x + r.w) return false;
        const SDL_Color& c = run->colour;
        if (!first && (c.r != colour.r || c.g != colour.g || c.b != colour.b || c.a != colour.a))
            return false;
        colour = c;
        first = false;
    }
    return !first;
}

// Worked out on the first call and kept in core_. Each stretch is a possible top of a rectangle,
// which then grows downwards and can only narrow.
SDL_Rect Coverage::SolidCore() const {
    if (coreFound_) return core_;
    coreFound_ = true;
    // Each band's solid stretches (touching runs joined).
    struct Stretch {
        int x0, x1;
    };
    std::vector<std::vector<Stretch>> stretches(bands_.size());
    for (size_t b = 0; b < bands_.size(); ++b)
        for (uint32_t k = bands_[b].first; k < BandEnd(b); ++k) {
            auto& row = stretches[b];
            if (!row.empty() && row.back().x1 == runs_[k].x0)
                row.back().x1 = runs_[k].x1;
            else
                row.push_back({runs_[k].x0, runs_[k].x1});
        }
    // From each band's stretches, down through the bands below while a part of it stays
    // solid: the largest such rectangle. A start that could not beat the best is not tried.
    long best = 0;
    for (size_t i = 0; i < bands_.size(); ++i) {
        const int y0 = bands_[i].y0;
        for (const Stretch& s : stretches[i]) {
            int x0 = s.x0, x1 = s.x1;
            for (size_t j = i; j < bands_.size() && x1 > x0; ++j) {
                // The current width times all rows down to the bottom is the most this start can
                // still reach, since x1 - x0 never grows.
                if (static_cast<long>(x1 - x0) * (h_ - y0) <= best) break;
                // The choice is greedy. From [0, 10) over two rows, a last band of three rows with
                // stretches [0, 3) and [4, 10) keeps [4, 10): the area goes from 20 to 6 x 5 = 30,
                // so the taller rectangle wins.
                if (j > i) {
                    // The stretch of this band that keeps the most of [x0, x1).
                    int keep0 = 0, keep1 = 0;
                    for (const Stretch& t : stretches[j]) {
                        const int a = std::max(x0, t.x0), b = std::min(x1, t.x1);
                        if (b - a > keep1 - keep0) keep0 = a, keep1 = b;
                    }
                    x0 = keep0, x1 = keep1;
                    if (x1 <= x0) break;
                }
                const int y1 = j + 1 < bands_.size() ? bands_[j + 1].y0 : h_;
                const long area = static_cast<long>(x1 - x0) * (y1 - y0);
                if (area > best) best = area, core_ = {x0, y0, x1 - x0, y1 - y0};
            }
        }
    }
    return core_;
}

// Clamps r to the surface, then takes each sum from four table corners: the parts left of x0 and
// above y0 come off, and their shared corner, taken off twice, is added back.
Coverage::Count Coverage::In(const SDL_Rect& r) const {
    int x0 = std::clamp(r.x, 0, w_), x1 = std::clamp(r.x + r.w, 0, w_);
    int y0 = std::clamp(r.y, 0, h_), y1 = std::clamp(r.y + r.h, 0, h_);
    if (x1 <= x0 || y1 <= y0 || !Counts()) return {};
    const size_t stride = static_cast<size_t>(w_) + 1;
    auto sum = [&](const std::vector<uint32_t>& t) {
        auto at = [&](int x, int y) { return static_cast<long>(t[static_cast<size_t>(y) * stride + static_cast<size_t>(x)]); };
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
    };
    long seen = sum(seen_), translucent = sum(translucent_);
    return {seen - translucent, translucent};
}

// Estimates the pixels blended, split into solid and translucent ones, by scaling the counts in
// the source rectangle to the drawn area: 1000 solid pixels in a 64 x 64 source drawn at 32 x 32
// count as 250.
Coverage::Count DrawOp::Blended() const {
    if (blend == SDL_BLENDMODE_NONE) return {};
    const double box = static_cast<double>(bounds.w) * bounds.h;
    // The pixels drawn, and the part of the texture they come from.
    double drawn = box;
    SDL_Rect from = src;
    if (kind == Kind::Geometry) {
        // The sign depends on which way the corners turn, hence fabs below. A diamond with corners
        // (0, 5), (5, 0), (10, 5), (5, 10) fills 50 of its 100-pixel box.
        double twice = 0;  // the quad's area (shoelace)
        for (int i = 0; i < 4; ++i) {
            const SDL_FPoint& a = v[i].position;
            const SDL_FPoint& b = v[(i + 1) % 4].position;
            twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        }
        drawn = std::min(box, std::fabs(twice) / 2);
    } else if (kind == Kind::Copy) {
        drawn = std::min(box, static_cast<double>(dst.w) * dst.h);
    }
    // A fill has no texture to count in, and without tables nothing is known of the pixels, so all
    // count as translucent.
    if (kind == Kind::Fill || !coverage || !coverage->Counts()) return {0, std::lround(drawn)};
    if (kind == Kind::Geometry) {
        float u0 = v[0].tex_coord.x, u1 = u0, v0 = v[0].tex_coord.y, v1 = v0;
        for (const SDL_Vertex& p : v) {
            u0 = std::min(u0, p.tex_coord.x), u1 = std::max(u1, p.tex_coord.x);
            v0 = std::min(v0, p.tex_coord.y), v1 = std::max(v1, p.tex_coord.y);
        }
        // A turned quad shows the uv box of its texture: its pixels in proportion.
        const float tw = static_cast<float>(coverage->W()), th = static_cast<float>(coverage->H());
        from = {static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                static_cast<int>(std::lround((u1 - u0) * tw)),
                static_cast<int>(std::lround((v1 - v0) * th))};
    }
    Coverage::Count c = coverage->In(from);
    double area = static_cast<double>(from.w) * from.h;
    double k = area > 0 ? drawn / area : 0;
    Coverage::Count out{std::lround(c.solid * k), std::lround(c.translucent * k)};
    // Tinted translucent, a solid pixel blends as any other.
    if (colour.a < 255) out = {0, out.solid + out.translucent};
    return out;
}

// Only positions on the target move; src and the texture coordinates stay, so the copy shows the
// same part of the texture.
DrawOp DrawOp::Shifted(int dx, int dy) const {
    DrawOp s = *this;
    s.dst.x += dx, s.dst.y += dy;
    s.clip.x += dx, s.clip.y += dy;
    s.bounds.x += dx, s.bounds.y += dy;
    s.turnedDst.x += static_cast<float>(dx);
    s.turnedDst.y += static_cast<float>(dy);
    for (SDL_Vertex& p : s.v) {
        // Exact: the result is smaller than the position and a multiple of its precision.
        p.position.x += static_cast<float>(dx);
        p.position.y += static_cast<float>(dy);
    }
    return s;
}

namespace draw_list {

bool Inside(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

bool Overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// r and c must overlap, or the side strips could get a negative height. The side strips take only
// the rows between the upper and lower ones, so no pixel is in two pieces. For r {0, 0, 10, 10}
// and c {3, 2, 4, 5} the left strip is {0, 2, 3, 5}.
int Subtract(const SDL_Rect& r, const SDL_Rect& c, SDL_Rect out[4]) {
    int n = 0;
    int top = std::max(r.y, c.y), bottom = std::min(r.y + r.h, c.y + c.h);
    if (c.y > r.y) out[n++] = {r.x, r.y, r.w, c.y - r.y};
    if (c.y + c.h < r.y + r.h) out[n++] = {r.x, c.y + c.h, r.w, r.y + r.h - (c.y + c.h)};
    if (c.x > r.x) out[n++] = {r.x, top, c.x - r.x, bottom - top};
    if (c.x + c.w < r.x + r.w) out[n++] = {c.x + c.w, top, r.x + r.w - (c.x + c.w), bottom - top};
    return n;
}

namespace {
// opaque: the indices of the opaque ops, in order; the search starts at opaque[from].
bool CoveredFrom(const SDL_Rect& r, const std::vector<DrawOp>& ops,
                 const std::vector<size_t>& opaque, size_t from, int depth) {
    if (Empty(r)) return true;
    // The first opaque op that meets r decides: those skipped do not touch r, so they cannot cover
    // its pieces either, and the search for these goes on at p + 1.
    for (size_t p = from; p < opaque.size(); ++p) {
        const DrawOp& o = ops[opaque[p]];
        if (!Overlaps(r, o.bounds)) continue;
        if (Inside(r, o.bounds)) return true;
        // The pieces left over must each be covered by what comes after; give up on a
        // pathological mosaic rather than spend more time than drawing would.
        if (depth > 6) return false;
        SDL_Rect rest[4];
        int n = Subtract(r, o.bounds, rest);
        for (int k = 0; k < n; ++k)
            if (!CoveredFrom(rest[k], ops, opaque, p + 1, depth + 1)) return false;
        return true;
    }
    return false;
}
std::vector<size_t> OpaqueOps(const std::vector<DrawOp>& ops) {
    std::vector<size_t> opaque;
    for (size_t i = 0; i < ops.size(); ++i)
        if (ops[i].opaque) opaque.push_back(i);
    return opaque;
}

// Trims op to the part of it outside the opaque rectangle c when c spans it from edge to
// edge along one axis and leaves one strip; false when no such trim applies.
bool Unscaled(const DrawOp& op) {
    // One source pixel per target pixel, so cutting n pixels from dst cuts the same n from src.
    return op.kind == DrawOp::Kind::Fill ||
           (op.kind == DrawOp::Kind::Copy && op.flip == 0 && op.angle == 0 &&
            op.src.w == op.dst.w && op.src.h == op.dst.h);
}
bool Trim(DrawOp& op, const SDL_Rect& c) {
    if (!Unscaled(op) || op.clipped) return false;
    SDL_Rect& d = op.dst;
    int top = 0, left = 0, w = d.w, h = d.h;
    bool spansX = c.x <= d.x && c.x + c.w >= d.x + d.w;
    bool spansY = c.y <= d.y && c.y + c.h >= d.y + d.h;
    // With dst {0, 0, 100, 50} and c {-5, -10, 200, 30}, c ends at y 20, so top is 20 and 30 rows
    // are left. Only one side is cut per call.
    if (spansX && c.y <= d.y && c.y + c.h > d.y) {  // covers the top
        top = c.y + c.h - d.y;
        h = d.h - top;
    } else if (spansX && c.y + c.h >= d.y + d.h && c.y < d.y + d.h) {  // covers the bottom
        h = c.y - d.y;
    } else if (spansY && c.x <= d.x && c.x + c.w > d.x) {  // covers the left
        left = c.x + c.w - d.x;
        w = d.w - left;
    } else if (spansY && c.x + c.w >= d.x + d.w && c.x < d.x + d.w) {  // covers the right
        w = c.x - d.x;
    } else {
        return false;
    }
    if (w <= 0 || h <= 0) return false;  // wholly covered: culled elsewhere
    d = {d.x + left, d.y + top, w, h};
    op.src = {op.src.x + left, op.src.y + top, w, h};
    op.bounds = d;
    return true;
}
}  // namespace

bool Covered(const SDL_Rect& r, const std::vector<DrawOp>& ops, size_t from) {
    std::vector<size_t> opaque = OpaqueOps(ops);
    auto first = std::lower_bound(opaque.begin(), opaque.end(), from);
    return CoveredFrom(r, ops, opaque, static_cast<size_t>(first - opaque.begin()), 0);
}

namespace {
// Whether o is a hole op can be drawn around (see HoleIn).
bool HoleOf(const DrawOp& op, const SDL_Rect& o) {
    // The hole must take at least a sixteenth of op's area: in a 400 x 400 op a 100 x 100 hole
    // just passes and a 99 x 100 one does not.
    return Inside(o, op.bounds) &&
           static_cast<long>(o.w) * o.h * 16 >= static_cast<long>(op.bounds.w) * op.bounds.h;
}
bool Holed(const DrawOp& op) { return op.opaque && !op.clipped && Unscaled(op); }
}  // namespace

// Takes the first later opaque op that fits, not the largest. The pointer leads into ops and holds
// only while that list is unchanged.
const SDL_Rect* HoleIn(const std::vector<DrawOp>& ops, size_t i) {
    if (!Holed(ops[i])) return nullptr;
    for (size_t p = i + 1; p < ops.size(); ++p)
        if (ops[p].opaque && HoleOf(ops[i], ops[p].bounds)) return &ops[p].bounds;
    return nullptr;
}

int Around(const DrawOp& op, const SDL_Rect& hole, DrawOp pieces[4]) {
    SDL_Rect rest[4];
    const int n = Subtract(op.bounds, hole, rest);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (Empty(rest[i])) continue;
        DrawOp& piece = pieces[k++] = op;
        piece.dst = piece.bounds = rest[i];
        if (op.kind != DrawOp::Kind::Copy) continue;
        // The piece's offset within dst is also its offset within src, which holds only for an
        // unscaled copy, as Holed demands.
        piece.src = {op.src.x + rest[i].x - op.dst.x, op.src.y + rest[i].y - op.dst.y, rest[i].w,
                     rest[i].h};
    }
    return k;
}

// Keeps the order of the ops. out must be another list than ops, as it is cleared before ops is
// read.
void Cull(const std::vector<DrawOp>& ops, std::vector<DrawOp>& out, bool aroundHoles) {
    out.clear();
    out.reserve(ops.size());
    // Only opaque ops hide anything: the scans after each op run over those alone.
    const std::vector<size_t> opaque = OpaqueOps(ops);
    size_t later = 0;  // the first opaque op after op i
    for (size_t i = 0; i < ops.size(); ++i) {
        while (later < opaque.size() && opaque[later] <= i) ++later;
        if (CoveredFrom(ops[i].bounds, ops, opaque, later, 0)) continue;
        DrawOp op = ops[i];
        for (size_t p = later; p < opaque.size(); ++p)
            if (Overlaps(op.bounds, ops[opaque[p]].bounds)) Trim(op, ops[opaque[p]].bounds);
        // An opaque fill with a large opaque op lying inside it (a panel's card on its
        // backdrop) is drawn as the pieces around that op.
        const SDL_Rect* hole = nullptr;
        for (size_t p = later; p < opaque.size() && !hole && aroundHoles && Holed(op); ++p)
            if (HoleOf(op, ops[opaque[p]].bounds)) hole = &ops[opaque[p]].bounds;
        if (!hole) {
            out.push_back(op);
            continue;
        }
        DrawOp pieces[4];
        const int n = Around(op, *hole, pieces);
        out.insert(out.end(), pieces, pieces + n);
    }
}

// Gathers, for an opaque base, the later ops lying wholly inside it. Those skipped do not touch
// the base, so drawing the members straight after it gives the same pixels.
std::vector<Group> FindGroups(const std::vector<DrawOp>& ops, size_t minMembers) {
    std::vector<Group> groups;
    std::vector<bool> taken(ops.size(), false);
    for (size_t i = 0; i < ops.size(); ++i) {
        const DrawOp& base = ops[i];
        if (taken[i] || !base.opaque || base.kind == DrawOp::Kind::Geometry) continue;
        Group g;
        g.base = i;
        g.members.push_back(i);
        for (size_t j = i + 1; j < ops.size(); ++j) {
            if (!Overlaps(ops[j].bounds, base.bounds)) continue;
            // An op that crosses the base's edge or already belongs to a group ends this one:
            // moving later members ahead of it could change what shows.
            if (taken[j] || !Inside(ops[j].bounds, base.bounds)) break;
            g.members.push_back(j);
        }
        // The base counts towards minMembers. A group that is too small marks nothing as taken, so
        // its ops can still start or join another.
        if (g.members.size() < minMembers) continue;
        for (size_t m : g.members) taken[m] = true;
        groups.push_back(std::move(g));
    }
    return groups;
}

}  // namespace draw_list
