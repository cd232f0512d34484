#include "platform/sdl/DrawList.h"

#include <algorithm>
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

DrawOp DrawOp::Shifted(int dx, int dy) const {
    DrawOp s = *this;
    s.dst.x += dx, s.dst.y += dy;
    s.clip.x += dx, s.clip.y += dy;
    s.bounds.x += dx, s.bounds.y += dy;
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

namespace {
// What of r lies outside c, as up to four rectangles.
int Subtract(const SDL_Rect& r, const SDL_Rect& c, SDL_Rect out[4]) {
    int n = 0;
    int top = std::max(r.y, c.y), bottom = std::min(r.y + r.h, c.y + c.h);
    if (c.y > r.y) out[n++] = {r.x, r.y, r.w, c.y - r.y};
    if (c.y + c.h < r.y + r.h) out[n++] = {r.x, c.y + c.h, r.w, r.y + r.h - (c.y + c.h)};
    if (c.x > r.x) out[n++] = {r.x, top, c.x - r.x, bottom - top};
    if (c.x + c.w < r.x + r.w) out[n++] = {c.x + c.w, top, r.x + r.w - (c.x + c.w), bottom - top};
    return n;
}
// opaque: the indices of the opaque ops, in order; the search starts at opaque[from].
bool CoveredFrom(const SDL_Rect& r, const std::vector<DrawOp>& ops,
                 const std::vector<size_t>& opaque, size_t from, int depth) {
    if (Empty(r)) return true;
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
bool Trim(DrawOp& op, const SDL_Rect& c) {
    bool unscaled = op.kind == DrawOp::Kind::Fill ||
                    (op.kind == DrawOp::Kind::Copy && op.flip == 0 && op.angle == 0 &&
                     op.src.w == op.dst.w && op.src.h == op.dst.h);
    if (!unscaled || op.clipped) return false;
    SDL_Rect& d = op.dst;
    int top = 0, left = 0, w = d.w, h = d.h;
    bool spansX = c.x <= d.x && c.x + c.w >= d.x + d.w;
    bool spansY = c.y <= d.y && c.y + c.h >= d.y + d.h;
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

void Cull(const std::vector<DrawOp>& ops, std::vector<DrawOp>& out) {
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
        out.push_back(op);
    }
}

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
            if (taken[j] || !Inside(ops[j].bounds, base.bounds)) break;
            g.members.push_back(j);
        }
        if (g.members.size() < minMembers) continue;
        for (size_t m : g.members) taken[m] = true;
        groups.push_back(std::move(g));
    }
    return groups;
}

}  // namespace draw_list
