// Base of every behaviour attached to a SceneObject. The scene calls the lifecycle hooks
// in the order written in src/platform/README.md; game code overrides the ones it needs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Scene;
class SceneObject;
class RectElement;
class TimedSequence;
class Wiring;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *object_; }
    Scene& GetScene() const;
    RectElement& Rect() const;

    // Enabling a component on its own: runs Activated/Deactivated when its effective state
    // (object active in the hierarchy and component enabled) changes.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Active, enabled and not standing still under a paused object: the scene steps it.
    bool IsRunning() const;

    // Frame time of the current frame in seconds (already capped by the loop).
    float DeltaTime() const;

    // Starts a timed sequence owned by this component; it is resumed once per frame after
    // the every-frame steps, and dropped when this component is deactivated.
    void StartSequence(TimedSequence sequence);
    void StopAllSequences();

    // Names the pointers the scene builder must set (Wiring::Need); the builder checks them
    // all once, before the scene starts, so they are used without a test for null.
    virtual void Needs(Wiring& /*wiring*/) const {}

  protected:
    // Once, the first time the object is active in the hierarchy.
    virtual void Created() {}
    // Each time the component becomes active and enabled / stops being so.
    virtual void Activated() {}
    virtual void Deactivated() {}
    // Once, just before the component's first every-frame step.
    virtual void FirstFrame() {}
    virtual void EveryFrame() {}
    virtual void LateEveryFrame() {}
    // The app stopped running frames (hidden, minimised, out of focus); active components
    // only, paused or not.
    virtual void AppSuspended() {}

  private:
    friend class SceneObject;
    friend class Scene;
    void Sync();  // brings created/active flags in line with the hierarchy

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool active_ = false;
    bool started_ = false;
};
