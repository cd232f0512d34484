// The layout rectangle every SceneObject carries: anchors and pivot in the parent's
// rectangle, an anchored position, a size delta, local scale and rotation. Canvas units are
// reference units with the origin at the canvas's bottom-left and y growing upward.
#pragma once

#include "platform/Math.h"

class SceneObject;

class RectElement {
  public:
    explicit RectElement(SceneObject& owner) : owner_(&owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    float rotation = 0;  // degrees, counter-clockwise
    float depth = 0;     // z of the object's position, for world objects such as the camera
    // Children are drawn, and take presses, only inside this rectangle (a scrolling list).
    bool clipChildren = false;

    // Shorthands used by the scene builder.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void Stretch() {
        SetAnchors({0, 0}, {1, 1});
        sizeDelta = {0, 0};
    }

    // The rectangle's size once its anchors are resolved in the parent.
    Vec2 Size() const;
    // From this element's local space (origin at its pivot) to its parent's local space.
    Affine LocalTransform(Vec2 parentSize, Vec2 parentPivot) const;
    // From this element's local space to canvas space.
    Affine CanvasTransform() const;
    // The rectangle in local space: bottom-left corner and size.
    Vec2 LocalMin() const {
        Vec2 s = Size();
        return {-pivot.x * s.x, -pivot.y * s.y};
    }
    // The four corners in canvas space (bottom-left, bottom-right, top-right, top-left).
    void CanvasCorners(Vec2 out[4]) const;
    // Whether a canvas point lies inside the (possibly rotated and scaled) rectangle.
    bool ContainsCanvasPoint(Vec2 p) const;
    // The object this rectangle lays out.
    SceneObject& Owner() const { return *owner_; }

  private:
    SceneObject* owner_;
};
