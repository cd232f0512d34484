/*
 * Turns anchors, pivots and size deltas into sizes and transforms. Both are worked out by climbing
 * the parent chain on each call, with nothing stored, so a changed ancestor takes effect at once.
 * Corners and hit tests build on both.
 */
#include "platform/RectElement.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

Vec2 RectElement::Size() const {
    const SceneObject* parent = owner_->Parent();
    if (!parent) return sizeDelta;  // the root's size delta is the canvas size
    Vec2 ps = parent->Rect().Size();
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Affine RectElement::LocalTransform(Vec2 ps, Vec2 pp) const {
    Vec2 pmin{-pp.x * ps.x, -pp.y * ps.y};
    Vec2 amin{pmin.x + anchorMin.x * ps.x, pmin.y + anchorMin.y * ps.y};
    Vec2 amax{pmin.x + anchorMax.x * ps.x, pmin.y + anchorMax.y * ps.y};
    // In a parent 200 wide with pivot 0.5, anchors 0 to 1 and own pivot 0.25 give x = -100 + 200 *
    // 0.25 = -50.
    Vec2 ref{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
    Vec2 at = ref + anchoredPosition;
    return Affine::Translate(at) * Affine::Rotate(rotation) *
           Affine::Scale(localScale.x, localScale.y);
}

Affine RectElement::CanvasTransform() const {
    const SceneObject* parent = owner_->Parent();
    // Keeps the root's bottom-left corner at the canvas origin whatever its pivot; its rotation
    // and scale are not applied.
    if (!parent) return Affine::Translate({pivot.x * sizeDelta.x, pivot.y * sizeDelta.y});
    const RectElement& pr = parent->Rect();
    return pr.CanvasTransform() * LocalTransform(pr.Size(), pr.pivot);
}

void RectElement::CanvasCorners(Vec2 out[4]) const {
    Affine t = CanvasTransform();
    Vec2 mn = LocalMin(), s = Size();
    out[0] = t.Apply(mn);
    out[1] = t.Apply({mn.x + s.x, mn.y});
    out[2] = t.Apply({mn.x + s.x, mn.y + s.y});
    out[3] = t.Apply({mn.x, mn.y + s.y});
}

bool RectElement::ContainsCanvasPoint(Vec2 p) const {
    Affine inv = CanvasTransform().Inverse();
    // With these four terms zero, every point would map to one local spot, so none counts as
    // inside.
    if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return false;
    Vec2 l = inv.Apply(p);
    Vec2 mn = LocalMin(), s = Size();
    return l.x >= mn.x && l.x <= mn.x + s.x && l.y >= mn.y && l.y <= mn.y + s.y;
}
