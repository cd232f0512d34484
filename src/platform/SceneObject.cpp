#include "platform/SceneObject.h"

#include <cassert>

#include "platform/Scene.h"

SceneObject::SceneObject(Scene& scene, std::string name, SceneObject* parent)
    : scene_(&scene), name_(std::move(name)), parent_(parent), rect_(*this) {}

SceneObject::~SceneObject() {
    if (pausedSelf_) scene_->CountPaused(-1);
    for (auto& c : components_) scene_->Forget(c.get());
}

std::string SceneObject::Path() const {
    if (!parent_) return "";
    std::string up = parent_->Path();
    return up.empty() ? name_ : up + "/" + name_;
}

bool SceneObject::ActiveInHierarchy() const {
    // Kept until any object's active flag changes: asked for every component every frame,
    // it would otherwise walk up to the root each time.
    long now = scene_->ActivationChanges();
    if (activeKnownAt_ != now) {
        activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->ActiveInHierarchy());
        activeKnownAt_ = now;
    }
    return activeInHierarchy_;
}

bool SceneObject::PausedInHierarchy() const {
    if (!scene_->AnyPaused()) return false;
    // The nearest object that decides: a paused one, or one that runs while paused.
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o->pausedSelf_) return true;
        if (o->runsWhilePaused_) return false;
    }
    return false;
}

void SceneObject::SetPaused(bool paused) {
    if (pausedSelf_ == paused) return;
    pausedSelf_ = paused;
    scene_->CountPaused(paused ? 1 : -1);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->CountActivationChange();
    // Activating under an inactive parent changes nothing yet. Deactivating always brings the
    // subtree in line: a parent's Deactivated hook may hide a child while the parent's own
    // change is still on its way down, and that child's components must still hear of it.
    if (active && parent_ && !parent_->ActiveInHierarchy()) return;
    SyncTree();
}

void SceneObject::SyncTree() {
    // Index loops: a hook may add objects or components, or change activation again; each
    // component re-reads the hierarchy when it is reached. Inactive children are visited
    // too, for components that were active when a hook hid their object.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->Sync();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->SyncTree();
}

SceneObject& SceneObject::AddChild(std::string name, bool active) {
    assert(!Child(name) && "sibling names must be unique");
    auto child = std::make_unique<SceneObject>(*scene_, std::move(name), this);
    child->activeSelf_ = active;
    SceneObject& ref = *child;
    children_.push_back(std::move(child));
    if (active && ActiveInHierarchy() && scene_->Started()) ref.SyncTree();
    return ref;
}

SceneObject* SceneObject::Child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        at = at->Child(head);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i) {
        if (sib[i].get() == this) {
            auto self = std::move(sib[i]);
            sib.erase(sib.begin() + static_cast<long>(i));
            sib.push_back(std::move(self));
            return;
        }
    }
}

int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component* c = component.get();
    components_.push_back(std::move(component));
    c->Sync();
}
