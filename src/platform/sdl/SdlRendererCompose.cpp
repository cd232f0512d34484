// The renderer's composed pictures: runs of ops that held still over what moves, drawn from
// one picture composed of them (see SdlRenderer::Composed and composite::Builder).
#include <algorithm>

#include "platform/sdl/Composite.h"
#include "platform/sdl/SdlRenderer.h"

namespace {
// A run's composed picture is at most this large (a quarter of a phone's screen or so): a
// larger run is mostly what a cached layer on an opaque base takes.
constexpr long kMaxComposedPixels = 1L << 17;
// Composed at most in one frame (a larger run is still composed when it comes first).
constexpr int kComposesPerFrame = 8;
constexpr long kComposedPixelsPerFrame = 1L << 17;
// An op a composed picture can stand for: a one-to-one, untinted, unturned copy, blended or
// opaque, or an opaque fill. (A scaled, tinted or turned picture that holds still is baked into
// such a copy first.)
bool Composable(const DrawOp& op) {
    if (op.kind == DrawOp::Kind::Fill) return op.blend == SDL_BLENDMODE_NONE && op.opaque;
    if (op.kind != DrawOp::Kind::Copy || !op.texture || op.flip != 0 || op.angle != 0 ||
        op.src.w != op.dst.w || op.src.h != op.dst.h || op.colour.r != 255 ||
        op.colour.g != 255 || op.colour.b != 255 || op.colour.a != 255)
        return false;
    return op.blend == SDL_BLENDMODE_BLEND || (op.blend == SDL_BLENDMODE_NONE && op.opaque);
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}
uint64_t Pack(const SDL_Rect& r) {
    return (static_cast<uint64_t>(static_cast<uint16_t>(r.x)) << 48) |
           (static_cast<uint64_t>(static_cast<uint16_t>(r.y)) << 32) |
           (static_cast<uint64_t>(static_cast<uint16_t>(r.w)) << 16) |
           static_cast<uint64_t>(static_cast<uint16_t>(r.h));
}
// A hash of what SameAs compares for a fill or a copy.
uint64_t HashOfCopy(const DrawOp& op) {
    uint64_t h = Mix(0, static_cast<uint64_t>(op.kind) | static_cast<uint64_t>(op.blend) << 8 |
                            static_cast<uint64_t>(op.clipped) << 16 |
                            static_cast<uint64_t>(op.colour.r) << 24 |
                            static_cast<uint64_t>(op.colour.g) << 32 |
                            static_cast<uint64_t>(op.colour.b) << 40 |
                            static_cast<uint64_t>(op.colour.a) << 48);
    h = Mix(h, op.source);
    h = Mix(h, Pack(op.src));
    h = Mix(h, Pack(op.dst));
    h = Mix(h, Pack(op.bounds));
    if (op.clipped) h = Mix(h, Pack(op.clip));
    return h;
}
long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u{};
    SDL_UnionRect(&a, &b, &u);
    return u;
}
// Whether b overlaps a or shares an edge with it (a button's pieces meet edge to edge).
bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
    const SDL_Rect grown{a.x - 1, a.y - 1, a.w + 2, a.h + 2};
    return draw_list::Overlaps(grown, b);
}
}  // namespace

void SdlRenderer::Compose(std::vector<DrawOp>& ops) {
    const size_t n = ops.size();
    // Which ops may join a run: those that can be composed and were drawn the same in the
    // last frame.
    opHash_.assign(n, 0);
    std::vector<char>& still = opStill_;
    still.assign(n, 0);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        if (!Composable(ops[i])) continue;
        opHash_[i] = HashOfCopy(ops[i]);
        stillSeenNow_.push_back(opHash_[i]);
        still[i] = std::binary_search(stillSeen_.begin(), stillSeen_.end(), opHash_[i]);
        any = any || still[i];
    }
    if (!any) return;
    const bool counted = blendedOf_.size() == n;
    std::vector<DrawOp>& out = composing_;
    std::vector<Coverage::Count>& outBlended = composingBlended_;
    out.clear();
    outBlended.clear();
    auto keep = [&](size_t i) {
        out.push_back(ops[i]);
        if (counted) outBlended.push_back(blendedOf_[i]);
    };
    for (size_t i = 0; i < n;) {
        if (!still[i]) {
            keep(i++);
            continue;
        }
        // The run: still ops, each touching what the run holds so far, drawn one after
        // another (nothing between them to keep in order with).
        SDL_Rect box = ops[i].bounds;
        bool blends = ops[i].blend == SDL_BLENDMODE_BLEND;
        uint64_t key = Mix(0, opHash_[i]);
        size_t end = i + 1;
        for (; end < n && still[end] && Touch(box, ops[end].bounds); ++end) {
            const SDL_Rect grown = Union(box, ops[end].bounds);
            if (Area(grown) > kMaxComposedPixels) break;
            box = grown;
            blends = blends || ops[end].blend == SDL_BLENDMODE_BLEND;
            key = Mix(key, opHash_[end]);
        }
        // A run lying on a still opaque op, or on its own first op when that is opaque, is
        // left to the layer kept on that op (a panel's card and what lies on it become one
        // copy there).
        const SDL_Rect& first = ops[i].bounds;
        bool onStillBase = ops[i].opaque && end - i >= kMinLayerOps && box.x == first.x &&
                           box.y == first.y && box.w == first.w && box.h == first.h;
        for (size_t j = 0; j < i && !onStillBase; ++j)
            onStillBase = still[j] && ops[j].opaque && draw_list::Inside(box, ops[j].bounds);
        // A picture alone is copied straight as fast, without a second copy of its pixels.
        if (!blends || onStillBase || end - i < 2 || Area(box) > kMaxComposedPixels) {
            for (; i < end; ++i) keep(i);
            continue;
        }
        Composed* found = nullptr;
        for (auto [it, last] = composed_.equal_range(key); it != last && !found; ++it) {
            const std::vector<DrawOp>& m = it->second.ops;
            bool same = m.size() == end - i;
            for (size_t k = 0; same && k < m.size(); ++k) same = m[k].SameAs(ops[i + k]);
            if (same) found = &it->second;
        }
        if (!found && composedNow_ < kComposesPerFrame &&
            (composedNow_ == 0 || composedPixelsNow_ + Area(box) <= kComposedPixelsPerFrame)) {
            ++composedNow_;
            composedPixelsNow_ += Area(box);
            Composed c;
            c.ops.assign(ops.begin() + static_cast<long>(i), ops.begin() + static_cast<long>(end));
            size_t upTo = end;
            c.run = BuildComposed(ops, i, end, box, upTo);
            // Else its leading ops, up to the one that could not be taken in, when there are
            // two or more of them and they blend.
            bool prefixBlends = false;
            if (!c.run && upTo < end && upTo - i >= 2)
                for (size_t k = i; k < upTo; ++k)
                    prefixBlends = prefixBlends || ops[k].blend == SDL_BLENDMODE_BLEND;
            if (prefixBlends) {
                SDL_Rect part = ops[i].bounds;
                for (size_t k = i + 1; k < upTo; ++k) part = Union(part, ops[k].bounds);
                size_t again = upTo;
                c.run = BuildComposed(ops, i, upTo, part, again);
            }
            c.taken = c.run ? c.run->members.size() : 0;
            c.id = nextId_++;
            found = &composed_.emplace(key, std::move(c))->second;
        }
        if (found) found->lastUsed = frame_;
        if (!found || !found->run) {
            // The next run starts after this op (it may compose from there).
            keep(i++);
            continue;
        }
        const size_t taken = found->taken;
        if (taken < end - i) end = i + taken;
        box = found->run->box;
        ++composedUsed_;
        const composite::Run& run = *found->run;
        DrawOp op;
        op.kind = DrawOp::Kind::Copy;
        op.blend = SDL_BLENDMODE_BLEND;
        op.source = found->id;
        op.composed = &run;
        op.src = {0, 0, box.w, box.h};
        op.dst = op.bounds = box;
        out.push_back(op);
        if (counted) {
            // The frame still draws what its members blend (copying some of it in runs): it
            // counts as theirs, and as kept only when a layer keeps it.
            Coverage::Count c;
            for (size_t k = i; k < end; ++k) {
                c.solid += blendedOf_[k].solid;
                c.translucent += blendedOf_[k].translucent;
            }
            outBlended.push_back(c);
        }
        i = end;
    }
    ops.swap(out);
    if (counted) blendedOf_.swap(outBlended);
}

size_t SdlRenderer::ComposedBytes() const {
    size_t bytes = 0;
    for (const auto& [key, c] : composed_) {
        bytes += sizeof c + c.ops.capacity() * sizeof(DrawOp);
        if (!c.run) continue;
        const composite::Picture& p = c.run->picture;
        bytes += sizeof *c.run + c.run->members.capacity() * sizeof(DrawOp) +
                 p.pixels.capacity() * sizeof(Uint32) + p.runs.capacity() * sizeof(p.runs[0]) +
                 p.rowStart.capacity() * sizeof(uint32_t);
    }
    return bytes;
}

bool SdlRenderer::OwnDrawing() {
    if (ownDrawing_ < 0)
        ownDrawing_ = target_ && format_ && target_->format->format == format_ &&
                      row_blit::Matches(PictureFormat(), format_, true);
    return ownDrawing_ > 0;
}

std::unique_ptr<composite::Run> SdlRenderer::BuildComposed(const std::vector<DrawOp>& ops,
                                                           size_t from, size_t to, SDL_Rect box,
                                                           size_t& upTo) {
    const int w = box.w, h = box.h;
    const Uint32 format = PictureFormat();
    const int issued = issued_;
    composite::Builder builder(w, h);
    SDL_Texture* scratch = nullptr;
    upTo = to;
    std::vector<Uint32> pixels;
    bool ok = true;
    // Each blended member alone: its pixels as they would reach the screen, alpha and all.
    for (size_t k = from; k < to && ok; ++k) {
        const DrawOp m = ops[k].Shifted(-box.x, -box.y);
        if (m.blend == SDL_BLENDMODE_NONE) {
            builder.AddSolid(m.bounds);
            continue;
        }
        if (!scratch) {
            scratch = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
            ok = scratch && SDL_SetRenderTarget(renderer_, scratch) == 0;
            if (!ok) break;
        }
        // A one-to-one copy replacing what it covers writes every pixel of its bounds.
        DrawOp replace = m;
        replace.blend = SDL_BLENDMODE_NONE;
        Issue(replace);
        pixels.resize(static_cast<size_t>(m.bounds.w) * static_cast<size_t>(m.bounds.h));
        ok = SDL_RenderReadPixels(renderer_, &m.bounds, format, pixels.data(), m.bounds.w * 4) == 0;
        Uint32 own = 0;
        SDL_QueryTexture(m.texture, &own, nullptr, nullptr, nullptr);
        if (ok && !builder.AddBlended(m.bounds, pixels.data(), m.bounds.w, own == format)) {
            upTo = k;
            ok = false;
        }
    }
    if (scratch) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(scratch);
    }
    // Where a pixel is solid, the members drawn in turn on an opaque ground in the target's
    // own format give what the screen gets, whatever lies beneath.
    std::vector<Uint32> inTurn;
    if (ok && builder.AnySolid()) {
        SDL_Texture* ground = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
        ok = ground && SDL_SetRenderTarget(renderer_, ground) == 0;
        if (ok) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            for (size_t k = from; k < to; ++k) Issue(ops[k].Shifted(-box.x, -box.y));
            SDL_RenderSetClipRect(renderer_, nullptr);
            inTurn.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            ok = SDL_RenderReadPixels(renderer_, nullptr, format_, inTurn.data(), w * 4) == 0;
            SDL_SetRenderTarget(renderer_, nullptr);
        }
        if (ground) SDL_DestroyTexture(ground);
    }
    issued_ = issued;
    if (!ok) return nullptr;
    auto run = std::make_unique<composite::Run>();
    run->picture = builder.Finish(inTurn.empty() ? nullptr : inTurn.data());
    if (run->picture.w != w) return nullptr;
    run->members.assign(ops.begin() + static_cast<long>(from), ops.begin() + static_cast<long>(to));
    run->box = box;
    return run;
}
