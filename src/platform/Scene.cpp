#include "platform/Scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/AnimationPlayer.h"
#include "platform/Graphic.h"
#include "platform/ImageElement.h"
#include "platform/KeyButtons.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"

Scene::Scene(Platform& platform) : platform_(&platform) {
    root_ = std::make_unique<SceneObject>(*this, "", nullptr);
    root_->Rect().pivot = {0, 0};
    FitCanvas(platform.screen.width, platform.screen.height);
}

Scene::~Scene() {
    destroying_ = true;
    root_.reset();
}

SceneObject* Scene::Find(std::string_view path) const { return root_->Find(path); }

void Scene::FitCanvas(int w, int h) {
    if (w <= 0 || h <= 0) return;
    ++canvasFits_;
    // The whole reference canvas always fits; the other axis grows to the screen's shape.
    canvasScale_ = std::min(w / kReferenceWidth, h / kReferenceHeight);
    root_->Rect().sizeDelta = {w / canvasScale_, h / canvasScale_};
    const Screen& s = platform_->screen;
    float top = 0, bottom = 0;
    if (s.safeTop >= 0 || s.safeBottom >= 0) {
        top = static_cast<float>(std::max(s.safeTop, 0));
        bottom = static_cast<float>(std::max(s.safeBottom, 0));
    } else if (h > 2 * w) {
        top = 0.04f * static_cast<float>(h);
        bottom = 0.03f * static_cast<float>(h);
    }
    // A safe area that would leave less than half the screen is scaled down to that.
    float half = 0.5f * static_cast<float>(h);
    if (top + bottom > half) {
        float k = half / (top + bottom);
        top *= k;
        bottom *= k;
    }
    safe_ = {top / canvasScale_, bottom / canvasScale_};
}

void Scene::SetSafeArea(int topPixels, int bottomPixels) {
    platform_->screen.safeTop = topPixels;
    platform_->screen.safeBottom = bottomPixels;
    FitCanvas(platform_->screen.width, platform_->screen.height);
}

Vec2 Scene::ScreenToCanvas(Vec2 s) const {
    return {s.x / canvasScale_, CanvasSize().y - s.y / canvasScale_};
}

Vec2 Scene::CanvasToScreen(Vec2 c) const {
    return {c.x * canvasScale_, (CanvasSize().y - c.y) * canvasScale_};
}

Vec2 Scene::ScreenCentre(const SceneObject& object) const {
    Vec2 c[4];
    object.Rect().CanvasCorners(c);
    return CanvasToScreen((c[0] + c[2]) * 0.5f);
}

void Scene::Start() {
    if (started_) return;
    started_ = true;
    root_->SyncTree();
}

void Scene::Forget(Component* c) {
    if (destroying_) return;
    if (cover_ == c) cover_ = nullptr;
    std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
    if (auto* player = dynamic_cast<AnimationPlayer*>(c))
        std::replace(animationPlayers_.begin(), animationPlayers_.end(), player,
                     static_cast<AnimationPlayer*>(nullptr));
    if (auto* keys = dynamic_cast<KeyButtons*>(c))
        std::replace(keyButtons_.begin(), keyButtons_.end(), keys,
                     static_cast<KeyButtons*>(nullptr));
    StopSequences(c);
}

void Scene::RegisterAnimationPlayer(AnimationPlayer* p) { animationPlayers_.push_back(p); }
void Scene::RegisterKeyButtons(KeyButtons* k) { keyButtons_.push_back(k); }

void Scene::AddSequence(Component* owner, TimedSequence sequence) {
    // Steps before the first wait run at once, inside the call that started the sequence.
    if (!sequence.Resume(0)) return;
    sequences_.push_back({owner, std::move(sequence), frameCount_});
}

void Scene::StopSequences(Component* owner) {
    for (auto& s : sequences_)
        if (s.owner == owner) s.owner = nullptr;
}

void Scene::NotifyAppSuspended() {
    // Index loop: a hook may create components (they missed the moment and are not told).
    for (size_t i = 0, n = components_.size(); i < n; ++i)
        if (Component* c = components_[i]; c && c->IsActiveAndEnabled()) c->AppSuspended();
}

void Scene::Frame(float dt) {
    if (!started_) Start();
    ++frameCount_;
    deltaTime_ = dt;
    time_ += dt;

    // 1. Input: pointer presses, releases and clicks, keys down this frame, then the keys
    //    bound to buttons press them as taps would.
    platform_->input.Deliver(*this);
    for (size_t i = 0, n = keyButtons_.size(); i < n; ++i)
        if (KeyButtons* k = keyButtons_[i]; k && Runs(k)) k->DeliverKeys();

    // 2. Every-frame steps in creation order; a component created during this phase waits
    //    for the next frame.
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !Runs(c)) continue;
        if (!c->started_) {
            c->started_ = true;
            c->FirstFrame();
            if (!Runs(c)) continue;
        }
        c->EveryFrame();
    }

    // 3. Timed sequences, in the order they were started.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        if (!sequences_[i].owner || sequences_[i].startFrame == frameCount_) continue;
        if (AnyPaused() && sequences_[i].owner->Object().PausedInHierarchy()) continue;
        TimedSequence seq = std::move(sequences_[i].sequence);
        Component* owner = sequences_[i].owner;
        bool running = seq.Resume(dt);
        // The step may have stopped this very sequence (owner deactivated) or added others.
        if (sequences_[i].owner == owner && running)
            sequences_[i].sequence = std::move(seq);
        else
            sequences_[i].owner = nullptr;
    }
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const RunningSequence& s) { return !s.owner; }),
                     sequences_.end());

    // 4. Animation players; their events fire here.
    size_t players = animationPlayers_.size();
    for (size_t i = 0; i < players; ++i) {
        AnimationPlayer* p = animationPlayers_[i];
        if (p && Runs(p)) p->Advance(dt);
    }

    // 5. Late steps.
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && Runs(c)) c->LateEveryFrame();
    }
}

namespace {
// One drawing walk in the order things are painted. While a cover is given (an opaque
// graphic that hides the whole screen), everything painted before it is passed over: only
// the chain of objects down to it is entered, and drawing starts with the cover itself.
// The walk notes the last graphic it drew that hides the screen, for the next frame.
struct DrawWalk {
    Renderer& r;
    Vec2 screen;
    const std::vector<const SceneObject*>& path;  // the cover's chain below the root
    const Graphic* skipUntil;                     // null once drawing has started
    const Graphic* lastCover = nullptr;
    int clips = 0;

    void Visit(const SceneObject& o, const Affine& parentToScreen, Vec2 parentSize,
               Vec2 parentPivot, size_t level) {
        if (!o.ActiveSelf()) return;
        if (skipUntil && (level >= path.size() || path[level] != &o)) return;  // hidden
        Affine m = parentToScreen * o.Rect().LocalTransform(parentSize, parentPivot);
        for (auto& c : o.Components()) {
            auto* g = dynamic_cast<const Graphic*>(c.get());
            if (!g || !g->IsEnabled()) continue;
            if (skipUntil) {
                if (g != skipUntil) continue;
                skipUntil = nullptr;
            }
            if (clips == 0 && g->HidesScreen(m, screen)) lastCover = g;
            g->Draw(r, m);
        }
        Vec2 size = o.Rect().Size();
        bool clip = o.Rect().clipChildren;
        if (clip) {
            Vec2 mn = o.Rect().LocalMin();
            Vec2 c[4] = {m.Apply(mn), m.Apply({mn.x + size.x, mn.y}),
                         m.Apply({mn.x + size.x, mn.y + size.y}), m.Apply({mn.x, mn.y + size.y})};
            Vec2 lo = c[0], hi = c[0];
            for (const Vec2& p : c) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            r.PushClip(lo, hi);
            ++clips;
        }
        for (auto& child : o.Children()) Visit(*child, m, size, o.Rect().pivot, level + 1);
        if (clip) {
            r.PopClip();
            --clips;
        }
    }
};

}  // namespace

// Lists what drawing an object's images and labels would make, instead of drawing.
class Scene::PrepareList : public Renderer {
  public:
    PrepareList(Renderer& target, const std::vector<const SceneObject*>& apart)
        : target_(target), apart_(apart) {}
    Vec2 OutputSize() const override { return target_.OutputSize(); }
    void DrawQuad(const Picture* picture, const Vec2 corners[4], const Vec2 uvs[4], Colour,
                  Vec2 pixelSize) override {
        if (!picture) return;
        PrepareJob job;
        job.picture = picture;
        std::copy(corners, corners + 4, job.corners);
        std::copy(uvs, uvs + 4, job.uvs);
        job.pixelSize = pixelSize;
        Jobs().push_back(job);
        // Its raster for a size moving about this one, apart: each costs as much again, and
        // it comes after what the page's entry draws at rest.
        job.moving = true;
        later_.push_back(std::move(job));
    }
    // Where a line lands does not matter to making it ready, only its size: measuring here
    // would also tell the renderer the line was drawn at that size.
    Vec2 MeasureText(const Font*, const std::string&, int) override { return {0, 0}; }
    void DrawText(const Font* font, const std::string& line, int pixelHeight, const Vec2[4],
                  Colour colour) override {
        PrepareJob job;
        job.font = font;
        job.line = line;
        job.pxLow = job.pxHigh = pixelHeight;
        job.colour = colour;
        Jobs().push_back(std::move(job));
    }

    // Every image and label under o, active or not, with each picture and text it may show,
    // drawn opaque; except what is prepared apart. shownNow: o and everything between it and
    // the asked object are active.
    void Visit(const SceneObject& o, const Affine& parentToScreen, Vec2 parentSize,
               Vec2 parentPivot, bool shownNow = true) {
        Affine m = parentToScreen * o.Rect().LocalTransform(parentSize, parentPivot);
        for (auto& c : o.Components()) {
            if (auto* img = dynamic_cast<ImageElement*>(c.get())) Image(*img, m, shownNow);
            if (auto* label = dynamic_cast<TextLabel*>(c.get())) Label(*label, m, shownNow);
        }
        Vec2 size = o.Rect().Size();
        for (auto& child : o.Children()) {
            if (std::find(apart_.begin(), apart_.end(), child.get()) != apart_.end()) continue;
            Visit(*child, m, size, o.Rect().pivot, shownNow && child->ActiveSelf());
        }
    }
    // What was listed: first what the asked objects show as they stand (the page's entry
    // draws it first), then what they may show later, each in painting order.
    void MoveTo(std::deque<PrepareJob>& jobs) {
        for (auto* list : {&shown_, &later_})
            for (PrepareJob& job : *list) jobs.push_back(std::move(job));
        shown_.clear(), later_.clear();
    }

  private:
    std::deque<PrepareJob>& Jobs() { return shownNow_ ? shown_ : later_; }

    void Image(ImageElement& img, const Affine& m, bool shownNow) {
        const Picture* shown = img.picture;
        Colour colour = img.colour, tint = img.stateTint;
        shownNow_ = shownNow && colour.a > 0 && tint.a > 0;
        img.colour.a = 1, img.stateTint.a = 1;
        // Its pictures at its size, then at each other size it takes; only its own picture
        // at its size is what it shows as it stands.
        auto all = [&](const Affine& at) {
            img.picture = shown;
            if (shown) img.Draw(*this, at);
            shownNow_ = false;
            for (const Picture* other : img.alsoShown) {
                img.picture = other;
                if (other) img.Draw(*this, at);
            }
        };
        all(m);
        for (const float k : img.alsoScaled) all(m * Affine::Scale(k, k));
        img.picture = shown, img.colour = colour, img.stateTint = tint;
    }
    void Label(TextLabel& label, const Affine& m, bool shownNow) {
        const std::string text = label.text;
        const float size = label.fontSize;
        Colour colour = label.colour, tint = label.stateTint;
        shownNow_ = shownNow && !text.empty() && colour.a > 0 && tint.a > 0;
        label.colour.a = 1, label.stateTint.a = 1;
        Said(label, m);
        shownNow_ = false;
        for (const std::string& other : label.alsoSays) {
            label.text = other;
            if (label.alsoSaysSize > 0) label.fontSize = label.alsoSaysSize;
            Said(label, m);
        }
        label.text = text, label.fontSize = size, label.colour = colour, label.stateTint = tint;
    }
    // The label's lines at rest, each reaching up to its size zoomed in.
    void Said(const TextLabel& label, const Affine& m) {
        std::deque<PrepareJob>& jobs = Jobs();
        const size_t rest = jobs.size();
        label.Draw(*this, m);
        if (label.zoomsTo <= 1) return;
        const size_t zoomed = jobs.size();
        label.Draw(*this, m * Affine::Scale(label.zoomsTo, label.zoomsTo));
        if (jobs.size() - zoomed != zoomed - rest) return;  // a line too small at rest: both
        for (size_t i = zoomed; i < jobs.size(); ++i) jobs[rest + i - zoomed].pxHigh = jobs[i].pxLow;
        jobs.resize(zoomed);
    }

    Renderer& target_;
    const std::vector<const SceneObject*>& apart_;
    std::deque<PrepareJob> shown_, later_;
    bool shownNow_ = false;  // the picture or line being listed is shown as things stand
};

void Scene::PrepareAsked(Renderer& renderer, double budgetSeconds) {
    preparedAt_ = frameCount_;
    if (!PreparePending()) {
        prepareNow_ = false;
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const bool all = prepareNow_;
    int made = 0;  // at least one thing a call
    auto spent = [&] {
        return !all && made > 0 &&
               std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds;
    };
    // The walk lists what the objects asked for draw now; it draws nothing itself.
    if (!prepareAsked_.empty()) {
        std::vector<const SceneObject*> asked;
        asked.swap(prepareAsked_);
        PrepareList list(renderer, prepareApart_);
        float s = canvasScale_;
        Affine toScreen{s, 0, 0, -s, 0, CanvasSize().y * s};
        for (const SceneObject* object : asked) {
            // The object's parent chain gives it its place and size on the screen.
            std::vector<const SceneObject*> chain;
            for (const SceneObject* p = object->Parent(); p; p = p->Parent()) chain.push_back(p);
            if (chain.empty()) continue;  // the root itself: its children are asked instead
            const SceneObject& root = *chain.back();
            Affine m = toScreen * root.Rect().CanvasTransform();
            for (size_t i = chain.size() - 1; i-- > 0;)
                m = m * chain[i]->Rect().LocalTransform(chain[i + 1]->Rect().Size(),
                                                        chain[i + 1]->Rect().pivot);
            const SceneObject& parent = *chain.front();
            list.Visit(*object, m, parent.Rect().Size(), parent.Rect().pivot);
        }
        list.MoveTo(prepareJobs_);
    }
    // A page's first frame has just drawn much of it for the first time: the work starts
    // with the next frame.
    if (askedAt_ == frameCount_ && !all) return;
    // The sounds first (a beat's call waits on nothing), then pictures and texts in the
    // order they are painted.
    for (; soundsPending_ && !spent(); ++made) soundsPending_ = platform_->assets.DecodeNext();
    for (; !prepareJobs_.empty() && !spent(); ++made) {
        const PrepareJob& job = prepareJobs_.front();
        if (job.picture)
            renderer.PrepareQuad(job.picture, job.corners, job.uvs, job.pixelSize, job.moving);
        else
            renderer.PrepareText(job.font, job.line, job.pxLow, job.pxHigh, job.colour);
        prepareJobs_.pop_front();
    }
    if (!PreparePending()) prepareNow_ = false;
}

const Graphic* Scene::CoverStillHiding(const Affine& rootM, Vec2 screen,
                                       std::vector<const SceneObject*>& path) const {
    path.clear();
    if (!cover_ || !cover_->IsEnabled()) return nullptr;
    // Its chain up to the root: every link active, none clipping what is below it (a
    // clipped cover hides only its clip).
    const SceneObject* at = &cover_->Object();
    for (; at && at != root_.get(); at = at->Parent()) {
        if (!at->ActiveSelf() || (at != &cover_->Object() && at->Rect().clipChildren))
            return nullptr;
        path.push_back(at);
    }
    if (at != root_.get() || path.empty()) return nullptr;
    std::reverse(path.begin(), path.end());
    // The cover's transform, made in the same steps as the walk makes it.
    Affine m = rootM;
    const SceneObject* parent = root_.get();
    for (const SceneObject* o : path) {
        m = m * o->Rect().LocalTransform(parent->Rect().Size(), parent->Rect().pivot);
        parent = o;
    }
    return cover_->HidesScreen(m, screen) ? cover_ : nullptr;
}

void Scene::Draw(Renderer& renderer) const {
    // Canvas (y up) to screen pixels (y down).
    float s = canvasScale_;
    Affine toScreen{s, 0, 0, -s, 0, CanvasSize().y * s};
    const SceneObject& root = *root_;
    if (!root.ActiveSelf()) return;
    Affine rootM = toScreen * root.Rect().CanvasTransform();
    Vec2 screen = renderer.OutputSize();
    // A cover is trusted from the frame after it was found, so that every drawing of one
    // frame (a window and a capture of it) is given the same quads.
    const Graphic* skip =
        coverFound_ < frameCount_ ? CoverStillHiding(rootM, screen, coverPath_) : nullptr;
    DrawWalk walk{renderer, screen, coverPath_, skip};
    for (auto& child : root.Children())
        walk.Visit(*child, rootM, root.Rect().Size(), root.Rect().pivot, 0);
    if (walk.lastCover != cover_) {
        cover_ = walk.lastCover;
        coverFound_ = frameCount_;
    }
}
