/*
 * Turns changes in the enabled flag and the object's hierarchy state into lifecycle hooks. Sync
 * compares the wanted state with the stored flags and calls a hook only where they differ, so
 * extra calls change nothing. Until the scene has started it returns at once.
 */
#include "platform/Component.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

Scene& Component::GetScene() const { return object_->GetScene(); }
RectElement& Component::Rect() const { return object_->Rect(); }
float Component::DeltaTime() const { return GetScene().DeltaTime(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->ActiveInHierarchy() && object_->GetScene().Started();
}

bool Component::IsRunning() const { return IsActiveAndEnabled() && !object_->PausedInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Sync();
}

void Component::Sync() {
    if (!object_ || !object_->GetScene().Started()) return;
    bool inHierarchy = object_->ActiveInHierarchy();
    if (inHierarchy && !created_) {
        created_ = true;
        object_->GetScene().OnCreated(this);
        Created();
    }
    // Asked again, because Created may have disabled the component or deactivated its object.
    bool want = enabled_ && object_->ActiveInHierarchy();
    if (want && !active_) {
        // Set before the hook, so a Sync reached from inside Activated does not run it a second
        // time.
        active_ = true;
        Activated();
    } else if (!want && active_) {
        active_ = false;
        // Sequences belong to an active owner; they end when it stops being active.
        GetScene().StopSequences(this);
        Deactivated();
    }
}

void Component::StartSequence(TimedSequence sequence) {
    if (!IsActiveAndEnabled()) return;  // an inactive owner cannot run a sequence
    GetScene().AddSequence(this, std::move(sequence));
}

void Component::StopAllSequences() { GetScene().StopSequences(this); }
