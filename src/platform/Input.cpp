/*
 * Queues raw events until Deliver applies them in order, updating the pointers, calling the
 * buttons and collecting the frame's keys. pointers_ and order_ hold the same ids and must change
 * together, as they do on a press and in Release. A press, a click and ReachableByFinger all find
 * their button the same way, by HitTest and then ButtonFor.
 */
#include "platform/Input.h"

#include <algorithm>

#include "platform/ButtonElement.h"
#include "platform/Graphic.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

// Key::A only fills the field; Deliver reads the key for key events alone.
void Input::QueueDown(int id, Vec2 p) { queue_.push_back({Kind::Down, id, p, Key::A}); }
void Input::QueueMove(int id, Vec2 p) { queue_.push_back({Kind::Move, id, p, Key::A}); }
void Input::QueueUp(int id, Vec2 p) { queue_.push_back({Kind::Up, id, p, Key::A}); }
void Input::QueueKey(Key key) { queue_.push_back({Kind::Key, 0, {}, key}); }
void Input::QueueReleaseAll() { queue_.push_back({Kind::ReleaseAll, 0, {}, Key::A}); }

Touch Input::GetTouch(int index) const {
    // The default Touch returned here has finger id 0, the same as the mouse, so callers must
    // check TouchCount first.
    if (index < 0 || index >= static_cast<int>(order_.size())) return {};
    int id = order_[static_cast<size_t>(index)];
    return {id, pointers_.at(id).pos};
}

namespace {
// Visits parents before children and siblings in order, and each later hit replaces best, so what
// is found last counts as topmost. An inactive object hides its whole subtree.
void HitVisit(SceneObject& o, Vec2 canvas, SceneObject*& best) {
    if (!o.ActiveSelf()) return;
    for (auto& c : o.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->IsEnabled() && g->raycastTarget && o.Rect().ContainsCanvasPoint(canvas)) {
            best = &o;
            break;
        }
    }
    // Children of a clipping rectangle can be pressed only where they are seen.
    if (o.Rect().clipChildren && !o.Rect().ContainsCanvasPoint(canvas)) return;
    for (auto& child : o.Children()) HitVisit(*child, canvas, best);
}
ButtonElement* ButtonFor(SceneObject* hit) {
    // The press goes to the nearest button at or above the element that was hit.
    for (SceneObject* o = hit; o; o = o->Parent())
        if (auto* b = o->Get<ButtonElement>(); b && b->IsActiveAndEnabled()) return b;
    return nullptr;
}
}  // namespace

SceneObject* Input::HitTest(Scene& scene, Vec2 screen) {
    SceneObject* best = nullptr;
    HitVisit(scene.Root(), scene.ScreenToCanvas(screen), best);
    return best;
}

bool Input::ReachableByFinger(Scene& scene, const ButtonElement& button) {
    if (!button.IsActiveAndEnabled() || !button.interactable) return false;
    // Anything lying over the centre makes the hit lead to another button or to none, so the
    // comparison fails.
    return ButtonFor(HitTest(scene, scene.ScreenCentre(button.Object()))) == &button;
}

void Input::Release(Scene& scene, int id, Vec2 pos, bool allowClick) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    ButtonElement* pressed = it->second.pressed;
    // The pointer is removed before the button is called, so a callback already sees it as lifted.
    pointers_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
    if (!pressed || !pressed->IsActiveAndEnabled()) return;
    if (!allowClick) {
        pressed->PointerCancel();
        return;
    }
    pressed->PointerUp();
    // PointerUp may have hidden or moved the button, so it is tested again. Sliding off before
    // lifting gives no click.
    if (allowClick && pressed->IsActiveAndEnabled() && ButtonFor(HitTest(scene, pos)) == pressed)
        pressed->Click();
}

void Input::Deliver(Scene& scene) {
    std::fill(std::begin(keysDown_), std::end(keysDown_), false);
    keyOrder_.clear();
    std::vector<Event> events;
    // Events queued by a callback during delivery land in the emptied queue and wait for the next
    // call, so the loop's vector never changes under it.
    events.swap(queue_);
    for (const Event& e : events) {
        switch (e.kind) {
            case Kind::Key:
                if (!keysDown_[static_cast<int>(e.key)]) keyOrder_.push_back(e.key);
                keysDown_[static_cast<int>(e.key)] = true;
                break;
            case Kind::Down: {
                // A second press with an id still down cancels the first one, which keeps the id
                // from standing twice in order_.
                if (pointers_.count(e.pointer)) Release(scene, e.pointer, e.pos, false);
                Pointer p;
                p.pos = e.pos;
                p.pressed = ButtonFor(HitTest(scene, e.pos));
                // Stored before PointerDown runs, so the callback finds the pointer down.
                pointers_[e.pointer] = p;
                order_.push_back(e.pointer);
                if (p.pressed) p.pressed->PointerDown();
                break;
            }
            case Kind::Move: {
                auto it = pointers_.find(e.pointer);
                if (it != pointers_.end()) it->second.pos = e.pos;
                break;
            }
            case Kind::Up:
                if (auto it = pointers_.find(e.pointer); it != pointers_.end())
                    it->second.pos = e.pos;
                Release(scene, e.pointer, e.pos, true);
                break;
            case Kind::ReleaseAll: {
                // A copy, because Release erases from order_ during the loop.
                std::vector<int> ids = order_;
                for (int id : ids) Release(scene, id, pointers_[id].pos, false);
                break;
            }
        }
    }
}
