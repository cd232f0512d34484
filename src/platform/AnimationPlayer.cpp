/*
 * Moves the clock of a current state and turns it into poses and event calls. Play only selects a
 * state and rewinds it; Advance then steps time_, fires the events passed through FireEvents and
 * writes the pose through Apply, while Evaluate writes the pose alone. Event operations may call
 * back into Play, so generation_ is compared after each one, and a change abandons the rest of the
 * pass. A state has to be added before Play can select it.
 */
#include "platform/AnimationPlayer.h"

#include "platform/Graphic.h"
#include "platform/ImageElement.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

void AnimationPlayer::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                               bool loop) {
    states_[name] = {std::move(clip), loop};
    // A clip replaced here may be freed and another made at its address.
    targetsOf_ = nullptr;
}

void AnimationPlayer::Bind(const std::string& eventName, std::function<void()> op) {
    bindings_[eventName] = std::move(op);
}

const AnimationClip* AnimationPlayer::Clip(const std::string& state) const {
    auto it = states_.find(state);
    return it == states_.end() ? nullptr : it->second.clip.get();
}

std::vector<std::string> AnimationPlayer::StateNames() const {
    std::vector<std::string> names;
    for (const auto& [name, state] : states_) names.push_back(name);
    return names;
}

void AnimationPlayer::Created() { GetScene().RegisterAnimationPlayer(this); }

void AnimationPlayer::Activated() {
    if (!defaultState.empty()) {
        Play(defaultState);
        // Puts the first pose on now, so the object does not keep its old one until the next
        // Advance.
        Evaluate();
    }
}

void AnimationPlayer::Play(const std::string& state) {
    if (!states_.count(state)) {
        GetScene().GetPlatform().log.Error("Animation: no state " + state + " on " +
                                           Object().Path());
        // An unknown name leaves the current state running.
        return;
    }
    current_ = state;
    time_ = 0;
    fresh_ = true;
    // Raised on a replay of the same state too, which comparing names would miss.
    ++generation_;
}

bool AnimationPlayer::IsPlaying(const std::string& state) const {
    if (current_ != state) return false;
    auto it = states_.find(state);
    return it->second.loop || time_ < it->second.clip->length;
}

void AnimationPlayer::Evaluate() {
    auto it = states_.find(current_);
    if (it != states_.end()) Apply(*it->second.clip, time_);
}

bool AnimationPlayer::FireEvents(const AnimationClip& clip, float from, float to,
                                 bool includeFrom) {
    unsigned gen = generation_;
    for (const AnimEventKey& e : clip.events) {
        // The range leaves out from and takes in to, so an event on a step boundary fires once:
        // one at 0.2 fires in the step from 0.1 to 0.2, not in the step from 0.2 to 0.3. A fresh
        // start or a loop's wrap takes in from as well, for events at time 0.
        bool inRange = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
        if (!inRange) continue;
        auto b = bindings_.find(e.name);
        if (b == bindings_.end() || !b->second) {
            GetScene().GetPlatform().log.Error("Animation: event " + e.name + " is not bound on " +
                                               Object().Path());
            continue;
        }
        auto op = b->second;  // the operation may rebind
        op();
        // A state change or deactivation inside an event ends this pass.
        if (gen != generation_ || !IsActiveAndEnabled()) return false;
    }
    return true;
}

void AnimationPlayer::Advance(float dt) {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    // This copy keeps the clip alive if an event operation replaces the state through AddState.
    std::shared_ptr<const AnimationClip> clip = it->second.clip;
    bool loop = it->second.loop;
    float from = time_;
    float to = time_ + dt * speed;
    bool includeFrom = fresh_;
    fresh_ = false;
    if (!loop) {
        // The test for a fresh start lets a zero-length clip fire its events at 0 once before it
        // holds.
        if (from >= clip->length && !includeFrom) {
            Apply(*clip, clip->length);  // holds its last frame
            return;
        }
        if (to > clip->length) to = clip->length;
        // Stored before the events fire, so that the rewind of a Play inside one is not
        // overwritten.
        time_ = to;
        Apply(*clip, time_);  // pose first, so events see the frame they sit on
        FireEvents(*clip, from, to, includeFrom);
        return;
    }
    // A zero length would keep the wrap loop below from ending.
    float len = clip->length > 0 ? clip->length : 1;
    time_ = to;
    if (to <= len) {
        Apply(*clip, time_);
        FireEvents(*clip, from, to, includeFrom);
        return;
    }
    // One long step can pass several ends. With length 1, from 0.9 and to 2.2, events fire over
    // 0.9 to 1, then 0 to 1, then 0 to 0.2, and the pose is set once, at 0.2.
    if (!FireEvents(*clip, from, len, includeFrom)) return;
    while (time_ > len) {
        time_ -= len;
        if (!FireEvents(*clip, 0, std::min(time_, len), true)) return;
    }
    Apply(*clip, time_);
}

bool SetRectProperty(RectElement& r, AnimProperty property, float v) {
    switch (property) {
        case AnimProperty::PositionX:
            r.anchoredPosition.x = v;
            return true;
        case AnimProperty::PositionY:
            r.anchoredPosition.y = v;
            return true;
        case AnimProperty::ScaleX:
            r.localScale.x = v;
            return true;
        case AnimProperty::ScaleY:
            r.localScale.y = v;
            return true;
        case AnimProperty::Rotation:
            r.rotation = v;
            return true;
        case AnimProperty::SizeX:
            r.sizeDelta.x = v;
            return true;
        case AnimProperty::SizeY:
            r.sizeDelta.y = v;
            return true;
        default:
            return false;
    }
}

void AnimationPlayer::Apply(const AnimationClip& clip, float t) {
    // Slots are matched to tracks by index, so another clip needs a new list.
    if (targetsOf_ != &clip) {
        targetsOf_ = &clip;
        targets_.assign(clip.tracks.size(), nullptr);
    }
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimTrack& track = clip.tracks[i];
        // A reference, so an object found here is kept in its slot for later frames.
        SceneObject*& target = targets_[i];
        if (!target) target = track.path.empty() ? &Object() : Object().Find(track.path);
        if (!target) continue;
        float v = track.Sample(t);
        if (SetRectProperty(target->Rect(), track.property, v)) continue;
        switch (track.property) {
            case AnimProperty::ColourR:
            case AnimProperty::ColourG:
            case AnimProperty::ColourB:
            case AnimProperty::Alpha:
                if (auto* g = target->Get<Graphic>()) {
                    float* ch = track.property == AnimProperty::ColourR   ? &g->colour.r
                                : track.property == AnimProperty::ColourG ? &g->colour.g
                                : track.property == AnimProperty::ColourB ? &g->colour.b
                                                                          : &g->colour.a;
                    *ch = v;
                }
                break;
            case AnimProperty::FillAmount:
                if (auto* img = target->Get<ImageElement>()) img->SetFillAmount(v);
                break;
            case AnimProperty::Active:
                target->SetActive(v >= 0.5f);
                break;
            default:  // the rect's own, put on above
                break;
        }
    }
}
