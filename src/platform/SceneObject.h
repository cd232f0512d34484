// A node of the scene tree: a name, an active flag, a layout rectangle, owned children and
// owned components. Activation changes run the components' hooks synchronously.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/RectElement.h"

class Scene;

class SceneObject {
  public:
    SceneObject(Scene& scene, std::string name, SceneObject* parent);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    std::string Path() const;  // names from the root joined by "/"
    Scene& GetScene() const { return *scene_; }
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    RectElement& Rect() { return rect_; }
    const RectElement& Rect() const { return rect_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs Created/Activated/Deactivated for every component below whose state changes,
    // before returning.
    void SetActive(bool active);

    // A paused object stands still with everything below it: its components take no
    // first-frame, every-frame or late steps, their timed sequences and animation players do
    // not advance, and their bound keys press nothing. Activation hooks still run. An object
    // that runs while paused (an overlay inside a paused page) runs with its subtree.
    void SetPaused(bool paused);
    bool PausedSelf() const { return pausedSelf_; }
    void SetRunsWhilePaused(bool runs) { runsWhilePaused_ = runs; }
    bool PausedInHierarchy() const;

    // Creates a child; its name must be unique among its siblings.
    SceneObject& AddChild(std::string name, bool active = true);
    // Finds a descendant by a relative path of names joined by "/".
    SceneObject* Find(std::string_view relativePath) const;
    SceneObject* Child(std::string_view name) const;
    // Moves this object to the last place among its siblings (drawn on top).
    void SetAsLastSibling();
    int SiblingIndex() const;

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetInParents() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->Get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void SyncTree();

    Scene* scene_;
    std::string name_;
    SceneObject* parent_;
    bool activeSelf_ = true;
    // ActiveInHierarchy as of the scene's activation-change count `activeKnownAt_`.
    mutable long activeKnownAt_ = -1;
    mutable bool activeInHierarchy_ = false;
    bool pausedSelf_ = false;
    bool runsWhilePaused_ = false;
    RectElement rect_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};
