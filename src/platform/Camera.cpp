/*
 * Converts between screen pixels, viewport fractions and world units for an orthographic view. The
 * position is stored in the object's rect, so moving either moves both.
 */
#include "platform/Camera.h"

#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

void Camera::Created() {
    // The first camera created becomes the main one; later ones do not replace it.
    if (!GetScene().MainCamera()) GetScene().SetMainCamera(this);
}

Vec3 Camera::Position() const {
    const RectElement& r = Rect();
    return {r.anchoredPosition.x, r.anchoredPosition.y, r.depth};
}

void Camera::SetPosition(Vec3 p) {
    Rect().anchoredPosition = {p.x, p.y};
    Rect().depth = p.z;
}

float Camera::Aspect() const {
    const Screen& s = GetScene().GetPlatform().screen;
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.f;
}

Vec3 Camera::ScreenToWorld(Vec3 sp) const {
    const Screen& s = GetScene().GetPlatform().screen;
    float vx = sp.x / static_cast<float>(s.width);
    // Pixel y grows downward and world y upward, hence the flip. On an 800x600 screen with size 5,
    // pixel (800, 0) lies 6.67 right of and 5 above the centre.
    float vy = 1 - sp.y / static_cast<float>(s.height);
    Vec3 c = Position();
    // The input z is an offset from the camera's own depth.
    return {c.x + (vx - 0.5f) * 2 * orthographicSize * Aspect(),
            c.y + (vy - 0.5f) * 2 * orthographicSize, c.z + sp.z};
}

Vec2 Camera::WorldToViewport(Vec3 w) const {
    Vec3 c = Position();
    return {(w.x - c.x) / (2 * orthographicSize * Aspect()) + 0.5f,
            (w.y - c.y) / (2 * orthographicSize) + 0.5f};
}

Vec2 Camera::WorldToScreen(Vec3 w) const {
    const Screen& s = GetScene().GetPlatform().screen;
    Vec2 v = WorldToViewport(w);
    return {v.x * static_cast<float>(s.width), (1 - v.y) * static_cast<float>(s.height)};
}
