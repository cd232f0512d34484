// The scene: owns the object tree, keeps every created component in creation order, and
// runs one frame in the fixed order written in src/platform/README.md.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/TimedSequence.h"

class Platform;
class Renderer;
class AnimationPlayer;
class KeyButtons;
class Camera;
class Graphic;
class Picture;
class Font;

class Scene {
  public:
    explicit Scene(Platform& platform);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Platform& GetPlatform() const { return *platform_; }
    SceneObject& Root() { return *root_; }
    SceneObject* Find(std::string_view path) const;  // path from the root, without the root's name

    // The canvas: reference size 1080 x 1920, extended on one axis to the screen's shape.
    static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
    Vec2 CanvasSize() const { return root_->Rect().sizeDelta; }
    float CanvasScale() const { return canvasScale_; }  // screen pixels per canvas unit
    // Fits the canvas to a screen of the given pixel size (called by the loop on resize).
    void FitCanvas(int screenWidth, int screenHeight);
    // The bands along the top and bottom edges that a status bar, a camera hole or a gesture
    // bar may cover, in canvas units: the screen's own safe area when it was told one, else
    // 4 % of the height at the top and 3 % at the bottom on screens taller than 2:1, else
    // none. Together never more than half the canvas. Texts and controls stay between them.
    struct Insets {
        float top = 0, bottom = 0;
    };
    Insets SafeInsets() const { return safe_; }
    // Counts the fits of the canvas (a new screen size or safe area): what is laid out from
    // the canvas's size or the safe area is placed again only when this moves.
    long CanvasFits() const { return canvasFits_; }
    // The screen's safe area changed (the browser tells it): pixels, negative for not told.
    void SetSafeArea(int topPixels, int bottomPixels);
    Vec2 ScreenToCanvas(Vec2 screenPixels) const;  // screen: top-left origin, y down
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // The centre of an object's rectangle in screen pixels: where a finger taps it.
    Vec2 ScreenCentre(const SceneObject& object) const;

    // Runs Created/Activated for the whole authored tree; the builder calls it once wiring
    // is done.
    void Start();
    bool Started() const { return started_; }

    // One frame: input delivered, every-frame steps in creation order, timed sequences,
    // animation players, late steps. Drawing is separate and never changes state.
    void Frame(float deltaTime);
    void Draw(Renderer& renderer) const;
    // Asks for everything under object to be made ready for drawing (pictures rasterised
    // and texts rendered at the sizes they are drawn), shown or hidden, faded out or off the
    // screen, with every picture an image may be given (ImageElement::alsoShown) and every
    // text and size a label may take (TextLabel::alsoSays, zoomsTo), and every sound read: a
    // game page opening asks it so that its first beats draw and read nothing for the first
    // time. Done by PrepareAsked over the next frames. Asking again before the walk was made
    // asks once.
    void AskPrepare(const SceneObject& object) {
        soundsPending_ = true;
        askedAt_ = frameCount_;
        if (std::find(prepareAsked_.begin(), prepareAsked_.end(), &object) == prepareAsked_.end())
            prepareAsked_.push_back(&object);
    }
    // object is made ready on an ask of its own (an end panel once the last round is judged)
    // or as it is first drawn (a pause overlay), never as part of an ask of a page around
    // it: what the page's first beats need is then made sooner.
    void PrepareApart(const SceneObject& object) {
        if (std::find(prepareApart_.begin(), prepareApart_.end(), &object) == prepareApart_.end())
            prepareApart_.push_back(&object);
    }
    // Whatever is asked and not done yet is done in full by the next PrepareAsked (the beats
    // are about to start).
    void PrepareNow() { prepareNow_ = true; }
    // Whether anything asked is still to be done.
    bool PreparePending() const {
        return soundsPending_ || !prepareAsked_.empty() || !prepareJobs_.empty();
    }
    // Whether something asked is still being made ready, frame by frame: what is asked and
    // a loop that called PrepareAsked in the last frame.
    bool Preparing() const { return PreparePending() && preparedAt_ + 1 >= frameCount_; }
    // Whether the next PrepareAsked does all that is left (PrepareNow was asked).
    bool PreparingAll() const { return prepareNow_ && PreparePending(); }
    // Pictures' rasters and text lines listed and not made ready yet.
    size_t PrepareLeft() const { return prepareJobs_.size(); }
    // Time PrepareAsked spends in one call, unless asked to finish: a few milliseconds of a
    // frame, so the frames of a page's entry keep their pace.
    static constexpr double kPrepareBudget = 0.004;
    // Prepares what was asked through renderer, after a frame was drawn; the loop calls it
    // every frame. Spends about budgetSeconds (at least one picture, text or sound), leaving
    // the rest for the next calls, or everything after PrepareNow.
    void PrepareAsked(Renderer& renderer, double budgetSeconds = kPrepareBudget);

    float DeltaTime() const { return deltaTime_; }
    double Time() const { return time_; }  // sum of frame times since start
    long FrameCount() const { return frameCount_; }

    Camera* MainCamera() const { return mainCamera_; }
    void SetMainCamera(Camera* camera) { mainCamera_ = camera; }

    // Registration used by the runtime's own components.
    void RegisterAnimationPlayer(AnimationPlayer* player);
    void RegisterKeyButtons(KeyButtons* keys);
    void AddSequence(Component* owner, TimedSequence sequence);
    void StopSequences(Component* owner);

    // Counts changes of any object's active flag, so objects can keep their active-in-the-
    // hierarchy answer between changes (every component asks it every frame).
    long ActivationChanges() const { return activationChanges_; }
    void CountActivationChange() { ++activationChanges_; }

    // Whether any object is paused (see SceneObject::SetPaused); kept by the objects.
    bool AnyPaused() const { return pausedObjects_ > 0; }
    void CountPaused(int change) { pausedObjects_ += change; }

    // The app stopped running frames (window hidden, minimised or out of focus, browser tab
    // hidden): every active component hears it through AppSuspended, at once.
    void NotifyAppSuspended();

  private:
    // One quad's picture or one text line to make ready (see Renderer::PrepareQuad and
    // PrepareText); the walk of an asked object lists them, PrepareAsked works through them.
    struct PrepareJob {
        const Picture* picture = nullptr;  // null: a line of text
        Vec2 corners[4]{}, uvs[4]{};
        Vec2 pixelSize{};
        bool moving = false;  // the picture's raster for a size moving about this one
        const Font* font = nullptr;
        std::string line;
        int pxLow = 0, pxHigh = 0;
        Colour colour;
    };
    class PrepareList;  // the walk that lists them
    std::vector<const SceneObject*> prepareAsked_;
    std::vector<const SceneObject*> prepareApart_;
    std::deque<PrepareJob> prepareJobs_;
    bool soundsPending_ = false;
    bool prepareNow_ = false;
    long askedAt_ = -1;  // the frame of the last ask
    long preparedAt_ = -2;  // the frame of the last PrepareAsked
    friend class Component;
    friend class SceneObject;
    void OnCreated(Component* c) { components_.push_back(c); }
    // Component::IsRunning, with the common case (nothing paused) decided here.
    // Component::IsActiveAndEnabled and then not paused, with the object's kept hierarchy
    // flag read in place: asked twice for every component in every frame, the calls cost more
    // than the test.
    bool Runs(const Component* c) const {
        if (!c->enabled_ || !c->object_) return false;
        const SceneObject& o = *c->object_;
        const Scene& s = *o.scene_;
        bool active = o.activeKnownAt_ == s.activationChanges_ ? o.activeInHierarchy_
                                                               : o.ActiveInHierarchy();
        return active && s.started_ && (pausedObjects_ == 0 || !o.PausedInHierarchy());
    }
    void Forget(Component* c);
    // The cover to skip under this frame, if last frame's still hides the screen: fills path
    // with its object's chain below the root.
    const Graphic* CoverStillHiding(const Affine& rootToScreen, Vec2 screen,
                                    std::vector<const SceneObject*>& path) const;

    Platform* platform_;
    std::unique_ptr<SceneObject> root_;
    std::vector<Component*> components_;  // creation order; null once destroyed
    std::vector<AnimationPlayer*> animationPlayers_;
    std::vector<KeyButtons*> keyButtons_;
    struct RunningSequence {
        Component* owner;
        TimedSequence sequence;
        long startFrame;  // not resumed in the frame it was started in
    };
    std::vector<RunningSequence> sequences_;
    Camera* mainCamera_ = nullptr;
    float canvasScale_ = 1;
    Insets safe_;
    long canvasFits_ = 0;
    float deltaTime_ = 0;
    double time_ = 0;
    long frameCount_ = 0;
    int pausedObjects_ = 0;
    bool started_ = false;
    long activationChanges_ = 0;
    bool destroying_ = false;
    // The last opaque graphic that hid the whole screen when last drawn (an end panel's
    // backdrop): what it hides is neither walked nor drawn while it still hides it.
    mutable const Graphic* cover_ = nullptr;
    mutable long coverFound_ = 0;  // the frame count it was found at
    mutable std::vector<const SceneObject*> coverPath_;
};
