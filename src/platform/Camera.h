// The scene's orthographic camera. Its position is its object's anchored position (x, y)
// and depth (z); its view is orthographicSize world units from centre to top edge.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class Camera : public Component {
  public:
    bool orthographic = true;
    float orthographicSize = 5;

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    // Screen pixels (origin top-left, y down) to a world point at the given depth.
    Vec3 ScreenToWorld(Vec3 screen) const;
    // A world point to viewport coordinates: (0,0) bottom-left, (1,1) top-right.
    Vec2 WorldToViewport(Vec3 world) const;
    Vec2 WorldToScreen(Vec3 world) const;
    float Aspect() const;  // screen width / height

  protected:
    void Created() override;
};
